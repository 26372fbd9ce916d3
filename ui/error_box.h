#pragma once
// The one way the program tells the user about a failure: a box owned by the
// main window, captioned "Error", with the error icon and an OK button. Tests
// replace the presenter to record what would have been shown.
#include <windows.h>

#include <functional>
#include <string>

namespace pg::ui {

// Shows (or records) one error box; returns when it has been closed.
using ErrorPresenter = std::function<void(HWND owner, const std::string& text)>;

// Installs a presenter; an empty one restores the real MessageBoxA.
void SetErrorPresenter(ErrorPresenter presenter);

// The system's text for a Windows error code (FormatMessageA, inserts ignored).
std::string SystemErrorText(DWORD code);

void ShowErrorText(HWND owner, const std::string& text);
inline void ShowErrorCode(HWND owner, DWORD code) {
    ShowErrorText(owner, SystemErrorText(code));
}

} // namespace pg::ui
