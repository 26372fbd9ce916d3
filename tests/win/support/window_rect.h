#pragma once
// A child window's rectangle in the client coordinates of one of its
// ancestors (or of any window).
#include <windows.h>

namespace pg::test {

inline RECT RectIn(HWND child, HWND ancestor) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, ancestor, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace pg::test
