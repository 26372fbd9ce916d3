#pragma once
// The monitor a window or rectangle is on (the nearest one when it is on
// none), with its whole rectangle and its work area (the monitor less the
// taskbar and other docked bars).
#include "core/common/placement.h"

#include <windows.h>

namespace pg::ui {

MONITORINFO MonitorInfoOf(HWND window);
MONITORINFO MonitorInfoOf(const RECT& rect);
MONITORINFO MonitorInfoOf(HMONITOR monitor);

// The monitor a window of `owner` opens on: the owner's (the nearest one
// when it is on none), the primary one without an owner.
HMONITOR MonitorForOwner(HWND owner);

// Pixels per inch of a monitor as Windows 8.1 and later tell a program aware
// of each monitor's resolution; the system's (ScreenDpi) where it cannot tell.
int MonitorDpi(HMONITOR monitor);
// Tests: a function answering in place of the system (null restores it).
using MonitorDpiSource = int (*)(HMONITOR monitor);
void SetMonitorDpiSource(MonitorDpiSource source);

// The window's rectangle on the screen; while it is minimised, the normal one
// it comes back to (its placement's, which is in work-area coordinates,
// moved to the screen's).
RECT NormalWindowRect(HWND window);

Rect ToRect(const RECT& r);
RECT ToRECT(const Rect& r);

} // namespace pg::ui
