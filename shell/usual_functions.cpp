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
