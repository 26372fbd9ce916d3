// Puts an icon into the notification area, so that the session's taskbar
// shows and takes its strip off the work area of the processes started
// afterwards (under Wine a running process keeps the work area it began
// with). Prints "ready" once the taskbar stands, then runs until it is ended
// by its process id, or for five minutes at most.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <cstdio>

namespace {

bool TaskbarStands() {
    HWND bar = FindWindowA("Shell_TrayWnd", nullptr);
    RECT r{};
    return bar && GetWindowRect(bar, &r) && r.bottom > r.top;
}

void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
        Sleep(20);
    }
}

} // namespace

int main() {
    HWND owner = CreateWindowExA(0, "STATIC", "taskbar icon", WS_POPUP, 0, 0, 0, 0, nullptr,
                                 nullptr, nullptr, nullptr);
    NOTIFYICONDATAA icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = owner;
    icon.uID = 1;
    icon.uFlags = NIF_ICON | NIF_TIP;
    icon.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    lstrcpynA(icon.szTip, "taskbar icon", sizeof icon.szTip);
    if (!owner || !Shell_NotifyIconA(NIM_ADD, &icon)) {
        std::puts("no notification area");
        return 1;
    }
    for (int i = 0; i < 250 && !TaskbarStands(); ++i)
        PumpFor(40);
    if (!TaskbarStands()) {
        std::puts("no taskbar");
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    PumpFor(300000);
    Shell_NotifyIconA(NIM_DELETE, &icon);
    return 0;
}
