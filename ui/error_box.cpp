#include "ui/error_box.h"

namespace pg::ui {
namespace {
ErrorPresenter& Presenter() {
    static ErrorPresenter p;
    return p;
}
} // namespace

void SetErrorPresenter(ErrorPresenter presenter) {
    Presenter() = std::move(presenter);
}

std::string SystemErrorText(DWORD code) {
    char buf[8192];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, 0, buf, sizeof buf, nullptr);
    if (n >= sizeof buf)
        n = 0;
    // The system's texts end with a line break that a message box would show as a blank line.
    while (n > 0 && (buf[n - 1] == '\r' || buf[n - 1] == '\n'))
        --n;
    return std::string(buf, buf + n);
}

void ShowErrorText(HWND owner, const std::string& text) {
    if (Presenter()) {
        Presenter()(owner, text);
        return;
    }
    MessageBoxA(owner, text.c_str(), "Error", MB_ICONERROR | MB_OK);
}

} // namespace pg::ui
