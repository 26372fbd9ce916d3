/*
 * Passes a notification icon call to the replaceable hook if one is set, otherwise to the real
 * shell.
 */
#include "shell/shell_notify.h"

#include <utility>

namespace pg::shell {
namespace {
ShellNotifyHook& Hook() {
    // Built on first use, so a hook can be set even during static initialization.
    static ShellNotifyHook hook;
    return hook;
}
} // namespace

void SetShellNotifyHook(ShellNotifyHook hook) {
    Hook() = std::move(hook);
}

BOOL ShellNotify(DWORD message, NOTIFYICONDATAA& data) {
    if (Hook())
        return Hook()(message, data);
    return RealShellNotify(message, data);
}

} // namespace pg::shell
