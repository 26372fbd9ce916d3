#pragma once
// What a test reads of any window: its text and its class name.
#include <windows.h>

#include <string>
#include <vector>

namespace pg::test {

// Through WM_GETTEXT, which every class answers (also another process's).
inline std::string WindowText(HWND h) {
    char buf[1024] = {};
    SendMessageA(h, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
    return buf;
}

inline std::string ClassOf(HWND h) {
    char buf[128] = {};
    GetClassNameA(h, buf, sizeof buf);
    return buf;
}

// The first of `windows` whose text is `text`; null when there is none.
inline HWND WithText(const std::vector<HWND>& windows, const std::string& text) {
    for (HWND w : windows)
        if (WindowText(w) == text)
            return w;
    return nullptr;
}

} // namespace pg::test
