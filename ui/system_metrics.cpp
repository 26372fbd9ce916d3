#include "ui/system_metrics.h"

#include "ui/app.h"
#include "ui/library.h"

namespace pg::ui {

int ScaledSystemMetric(int index, int dpi) {
    return MulDiv(GetSystemMetrics(index), dpi, ScreenDpi());
}

int SystemMetric(int index, int dpi) {
    using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
    static const auto forDpi =
        SystemProc<GetSystemMetricsForDpiFn>("user32.dll", "GetSystemMetricsForDpi");
    if (forDpi && dpi > 0)
        return forDpi(index, static_cast<UINT>(dpi));
    return ScaledSystemMetric(index, dpi > 0 ? dpi : ScreenDpi());
}

} // namespace pg::ui
