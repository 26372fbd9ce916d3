/*
 * Fills the window's lengths from fixed 96-dpi design values, each rounded on its own by
 * ScaleByDpi.
 */
#include "core/common/layout_metrics.h"

#include "core/common/dpi.h"

namespace pg {

LayoutMetrics ComputeLayoutMetrics(int dpi) {
    LayoutMetrics m;
    m.HorzMargin = ScaleByDpi(10, dpi);
    m.VertMargin = ScaleByDpi(10, dpi);
    m.LineSpacing = ScaleByDpi(5, dpi);
    m.SimpleViewMinWidth = ScaleByDpi(450, dpi);
    // Doubled after rounding: at 97 dpi 450 becomes 455 and this 910, while scaling 900 directly
    // would give 909.
    m.DetailedViewMinWidth = 2 * m.SimpleViewMinWidth;
    m.ColumnShift = ScaleByDpi(50, dpi);
    m.RadioButtonGap = ScaleByDpi(190, dpi);
    m.RadioButtonExtra = ScaleByDpi(23, dpi);
    return m;
}

} // namespace pg
