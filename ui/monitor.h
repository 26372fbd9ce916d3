#pragma once
// The monitor a window or rectangle is on (the nearest one when it is on
// none), with its whole rectangle and its work area (the monitor less the
// taskbar and other docked bars).
#include "core/common/placement.h"

#include <windows.h>

namespace pg::ui {

MONITORINFO MonitorInfoOf(HWND window);
MONITORINFO MonitorInfoOf(const RECT& rect);

Rect ToRect(const RECT& r);
RECT ToRECT(const Rect& r);

} // namespace pg::ui
