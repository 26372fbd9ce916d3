#include "ui/monitor.h"

#include "ui/app.h"
#include "ui/library.h"

namespace pg::ui {

namespace {
// Wraps the one shared function pointer, null until SetMonitorDpiSource sets it.
MonitorDpiSource& DpiSource() {
    static MonitorDpiSource source = nullptr;
    return source;
}
} // namespace

MONITORINFO MonitorInfoOf(HMONITOR monitor) {
    // Starts zeroed, so a failed call leaves empty rectangles.
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoA(monitor, &mi);
    return mi;
}

MONITORINFO MonitorInfoOf(HWND window) {
    return MonitorInfoOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

MONITORINFO MonitorInfoOf(const RECT& rect) {
    return MonitorInfoOf(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST));
}

HMONITOR MonitorForOwner(HWND owner) {
    return owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                 : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

int MonitorDpi(HMONITOR monitor) {
    if (DpiSource())
        return DpiSource()(monitor);
    // shcore's, from Windows 8.1 on; 0 asks for the effective resolution.
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // Looked up once, at the first call that gets here. When the function is absent or fails, the
    // system's resolution below is used.
    static const auto getDpi = SystemProc<GetDpiForMonitorFn>("shcore.dll", "GetDpiForMonitor");
    UINT x = 0, y = 0;
    if (monitor && getDpi && SUCCEEDED(getDpi(monitor, 0, &x, &y)) && y > 0)
        return static_cast<int>(y);
    return ScreenDpi();
}

void SetMonitorDpiSource(MonitorDpiSource source) {
    DpiSource() = source;
}

Rect ToRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

RECT ToRECT(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

RECT NormalWindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    if (!IsIconic(window))
        return r;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!GetWindowPlacement(window, &wp))
        return r;
    const MONITORINFO mi = MonitorInfoOf(wp.rcNormalPosition);
    return ToRECT(
        PlacementOnScreen(ToRect(wp.rcNormalPosition), ToRect(mi.rcMonitor), ToRect(mi.rcWork)));
}

} // namespace pg::ui
