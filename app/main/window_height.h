#pragma once
// The height cap of the main window: it never reaches under a horizontal
// taskbar on its monitor, and never beyond the monitor's work area (which
// also leaves out docked bars of other programs).
#include <windows.h>

#include <algorithm>

namespace pg {

// `taskbar` is empty when there is no taskbar. A taskbar wider than high on
// the monitor takes its height away; a vertical one takes no height.
inline int MaxWindowHeight(const RECT& monitor, const RECT& workArea, const RECT& taskbar) {
    int available = monitor.bottom - monitor.top;
    RECT overlap{};
    if (IntersectRect(&overlap, &monitor, &taskbar) &&
        overlap.right - overlap.left > overlap.bottom - overlap.top)
        available -= overlap.bottom - overlap.top;
    return std::min<int>(available, workArea.bottom - workArea.top);
}

} // namespace pg
