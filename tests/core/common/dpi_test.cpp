/*
 * Checks how lengths designed at 96 dots per inch scale to other resolutions, first for single
 * values and then for the set of layout lengths derived from them. A length becomes base * dpi /
 * 96, and exact halves go to the even neighbour.
 */
#include "core/common/dpi.h"
#include "core/common/layout_metrics.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaleByDpi, RoundsHalvesToTheEvenNeighbour) {
    // 50 at 120 dpi is 50 * 120 / 96 = 62.5, halfway between 62 and 63, and gives the even 62; 190
    // gives 237.5 and so 238.
    struct Case {
        int base, dpi, scaled;
    } cases[] = {
        {10, 96, 10},    {10, 120, 12},   // 12.5
        {50, 120, 62},   {190, 120, 238}, // 62.5 down, 237.5 up
        {5, 144, 8},     {23, 144, 34},   // 7.5 up, 34.5 down
        {23, 120, 29},   {5, 120, 6},     // 28.75, 6.25: plain nearest
        {450, 168, 788}, {1, 48, 0},      // 787.5 up, 0.5 down
        {3, 48, 2},      {0, 144, 0},     // 1.5 up
        {-10, 120, -12}, {-3, 48, -2},    // halves of negatives to even too
        {500, 120, 625}, {19, 120, 24},   // a window's minimum width; 23.75
        {19, 144, 28},   {21, 144, 32},   // 28.5 down, 31.5 up
        {1, 144, 2},     {3, 144, 4},     // 1.5 up, 4.5 down
        {500, 72, 375},                   // below the design's resolution
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::ScaleByDpi(c.base, c.dpi), c.scaled) << c.base << " at " << c.dpi;
}

TEST(LayoutMetrics, MatchTheDesignAtCommonResolutions) {
    struct Case {
        int dpi;
        // The order must match that of got below. At 120 dpi the simple width is 562.5, rounded to
        // 562, and the detailed width is its double, 1124; scaling 900 directly would give 1125.
        int expected[8];
    } cases[] = {
        {96, {10, 10, 5, 450, 900, 50, 190, 23}},
        {120, {12, 12, 6, 562, 1124, 62, 238, 29}},
        {144, {15, 15, 8, 675, 1350, 75, 285, 34}},
    };
    for (const auto& c : cases) {
        const pg::LayoutMetrics m = pg::ComputeLayoutMetrics(c.dpi);
        const int got[8] = {m.HorzMargin,         m.VertMargin,           m.LineSpacing,
                            m.SimpleViewMinWidth, m.DetailedViewMinWidth, m.ColumnShift,
                            m.RadioButtonGap,     m.RadioButtonExtra};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(got[i], c.expected[i]) << "dpi " << c.dpi << " length " << i;
    }
}

TEST(LayoutMetrics, DetailedWidthIsTwiceTheRoundedSimpleWidth) {
    // At 97 dpi the simple width is 454.6875 -> 455; scaling 900 directly would give 909.
    const pg::LayoutMetrics m = pg::ComputeLayoutMetrics(97);
    // Checked on its own because the doubled width depends on this value being rounded first.
    EXPECT_EQ(m.SimpleViewMinWidth, 455);
    EXPECT_EQ(m.DetailedViewMinWidth, 910);
}

} // namespace
