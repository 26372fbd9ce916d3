#pragma once
// The hand-over from a second start to the running instance.
#include <windows.h>

namespace pg::shell {

inline constexpr char ActivateMessageName[] = "Dorezevad - activate previous instance";

// The registered number of the activation message (0 before RegisterActivateMessage).
extern UINT ActivateMessage;

void RegisterActivateMessage();
// Finds the top-level window of the class and notifies it with
// ActivateMessage, without waiting for it to be handled.
void ActivatePreviousInstance(const char* className);

} // namespace pg::shell

namespace pg::shell {

// The screen rectangle of the taskbar window (class "Shell_TrayWnd"); false,
// with `r` untouched, when there is none.
bool GetTaskbarRect(RECT& r);

} // namespace pg::shell
