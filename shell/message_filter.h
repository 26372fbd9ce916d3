#pragma once
// A program started elevated gets no window message from a lower integrity
// level unless it lets that message through: Explorer's "TaskbarCreated",
// the cue to add the notification icon again after Explorer restarts, would
// never arrive. Tests can see each request (the filter itself cannot be made
// real under Wine, which has no integrity levels), with the action asked for.
#include <windows.h>

#include <functional>

namespace pg::shell {

using MessageFilterHook = std::function<BOOL(HWND window, UINT message, DWORD action)>;

// Installs a hook in place of the system's filter call; an empty one restores it.
void SetMessageFilterHook(MessageFilterHook hook);

// Lets `message` reach `window` from any integrity level:
// ChangeWindowMessageFilterEx with MSGFLT_ALLOW (Windows 7 on), else the
// process-wide ChangeWindowMessageFilter (Windows Vista), both found at run
// time. False where neither exists (older Windows filters nothing) or the
// system refused.
bool AllowMessageFromLowerLevels(HWND window, UINT message);

} // namespace pg::shell
