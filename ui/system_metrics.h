#pragma once
// System metrics (scroll bar width, edge, small icon side ...) at a window's
// own resolution: GetSystemMetrics answers for the primary screen only, so a
// window on a screen of another scale would make the wrong room.
#include <windows.h>

namespace pg::ui {

// GetSystemMetrics(index) as it would read on a screen of `dpi` pixels per
// inch: GetSystemMetricsForDpi where Windows has it (10 1607 on), else the
// system's value scaled from ScreenDpi() (ScaledSystemMetric).
int SystemMetric(int index, int dpi);

// The system's value scaled from ScreenDpi() to `dpi`; what SystemMetric
// answers where GetSystemMetricsForDpi is missing.
int ScaledSystemMetric(int index, int dpi);

} // namespace pg::ui
