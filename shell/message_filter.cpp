#include "shell/message_filter.h"

#include "ui/library.h"

#include <utility>

namespace pg::shell {
namespace {

MessageFilterHook& Hook() {
    static MessageFilterHook hook;
    return hook;
}

BOOL RealAllow(HWND window, UINT message) {
    constexpr DWORD kAllow = 1; // MSGFLT_ALLOW, and MSGFLT_ADD of the older call
    using FilterEx = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
    if (const auto filterEx = ui::SystemProc<FilterEx>("user32.dll", "ChangeWindowMessageFilterEx"))
        return filterEx(window, message, kAllow, nullptr);
    using Filter = BOOL(WINAPI*)(UINT, DWORD);
    if (const auto filter = ui::SystemProc<Filter>("user32.dll", "ChangeWindowMessageFilter"))
        return filter(message, kAllow);
    return FALSE;
}

} // namespace

void SetMessageFilterHook(MessageFilterHook hook) {
    Hook() = std::move(hook);
}

bool AllowMessageFromLowerLevels(HWND window, UINT message) {
    return (Hook() ? Hook()(window, message) : RealAllow(window, message)) != FALSE;
}

} // namespace pg::shell
