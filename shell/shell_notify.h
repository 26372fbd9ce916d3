#pragma once
// Every Shell_NotifyIconA call of the program goes through here, so that
// tests can see each call and the record it carried (and still pass it on
// to the real shell when they want to).
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <functional>

namespace pg::shell {

using ShellNotifyHook = std::function<BOOL(DWORD message, NOTIFYICONDATAA& data)>;

// Installs a hook; an empty one restores the real shell call.
void SetShellNotifyHook(ShellNotifyHook hook);

BOOL ShellNotify(DWORD message, NOTIFYICONDATAA& data);
inline BOOL RealShellNotify(DWORD message, NOTIFYICONDATAA& data) {
    return Shell_NotifyIconA(message, &data);
}

} // namespace pg::shell
