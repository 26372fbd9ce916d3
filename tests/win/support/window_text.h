#pragma once
// What a test reads of any window: its text and its class name.
#include <windows.h>

#include <string>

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

} // namespace pg::test
