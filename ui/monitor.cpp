#include "ui/monitor.h"

namespace pg::ui {

namespace {
MONITORINFO InfoOf(HMONITOR monitor) {
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoA(monitor, &mi);
    return mi;
}
} // namespace

MONITORINFO MonitorInfoOf(HWND window) {
    return InfoOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

MONITORINFO MonitorInfoOf(const RECT& rect) {
    return InfoOf(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST));
}

Rect ToRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

RECT ToRECT(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace pg::ui
