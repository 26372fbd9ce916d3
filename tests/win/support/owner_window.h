#pragma once
// A plain visible top-level window to own a dialog, destroyed with the object.
#include <windows.h>

namespace pg::test {

struct OwnerWindow {
    OwnerWindow() {
        h = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                            200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~OwnerWindow() { DestroyWindow(h); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    HWND h;
};

} // namespace pg::test
