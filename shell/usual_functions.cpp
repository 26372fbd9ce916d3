#include "shell/usual_functions.h"

namespace pg::shell {

UINT ActivateMessage = 0;

void RegisterActivateMessage() {
    ActivateMessage = RegisterWindowMessageA(ActivateMessageName);
}

void ActivatePreviousInstance(const char* className) {
    HWND target = FindWindowA(className, nullptr);
    // With no window found the notification reaches nobody; with no
    // registered number there is nothing worth sending.
    if (target && ActivateMessage)
        SendNotifyMessageA(target, ActivateMessage, 0, 0);
}

} // namespace pg::shell

namespace pg::shell {

bool GetTaskbarRect(RECT& r) {
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    return taskbar && GetWindowRect(taskbar, &r);
}

} // namespace pg::shell
