#pragma once
// The main window's eight resolution-dependent lengths, computed once when
// the window is created.

namespace pg {

struct LayoutMetrics {
    int HorzMargin = 0;
    int VertMargin = 0;
    int LineSpacing = 0;
    int SimpleViewMinWidth = 0;
    int DetailedViewMinWidth = 0;
    int ColumnShift = 0;
    int RadioButtonGap = 0;
    int RadioButtonExtra = 0;

    bool operator==(const LayoutMetrics&) const = default;
};

// Each length scaled from its 96-dpi design value; the detailed view's
// minimum is exactly twice the scaled simple one, so the two views line up.
LayoutMetrics ComputeLayoutMetrics(int dpi);

} // namespace pg
