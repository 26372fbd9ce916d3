/*
 * Each request goes to the installed hook if there is one, otherwise to user32.dll, whose two
 * filter calls are looked up at run time so the program still loads without them.
 */
#include "shell/message_filter.h"

#include "ui/library.h"

#include <utility>

namespace pg::shell {
namespace {

// Built on first use, so a hook can be installed even during another file's static initialisation.
MessageFilterHook& Hook() {
    static MessageFilterHook hook;
    return hook;
}

BOOL SystemFilter(HWND window, UINT message, DWORD action) {
    using FilterEx = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
    if (const auto filterEx = ui::SystemProc<FilterEx>("user32.dll", "ChangeWindowMessageFilterEx"))
        return filterEx(window, message, action, nullptr);
    using Filter = BOOL(WINAPI*)(UINT, DWORD);
    if (const auto filter = ui::SystemProc<Filter>("user32.dll", "ChangeWindowMessageFilter"))
        return filter(message, action);
    return FALSE;
}

} // namespace

void SetMessageFilterHook(MessageFilterHook hook) {
    Hook() = std::move(hook);
}

bool AllowMessageFromLowerLevels(HWND window, UINT message) {
    constexpr DWORD kAllow = 1; // MSGFLT_ALLOW, and MSGFLT_ADD of the older call
    return (Hook() ? Hook()(window, message, kAllow) : SystemFilter(window, message, kAllow)) !=
           FALSE;
}

} // namespace pg::shell
