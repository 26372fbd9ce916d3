#include "core/layout/panel_columns.h"

#include <gtest/gtest.h>

namespace pg {
namespace {

constexpr PanelColumn kColumns[] = {PanelColumn::Addresses, PanelColumn::Link, PanelColumn::Rates,
                                    PanelColumn::Totals};

// Each column's room (from its left edge to the next column's) in a window
// whose client area is `width` plus the growth.
std::array<int, 3> Rooms(int width, int dpi, const ColumnGrowth& g) {
    const LayoutMetrics m = ComputeLayoutMetrics(dpi);
    std::array<int, 3> rooms{};
    for (size_t i = 0; i < 3; ++i)
        rooms[i] = PanelColumnLeft(kColumns[i + 1], width + g.Total(), m, true, g) -
                   PanelColumnLeft(kColumns[i], width + g.Total(), m, true, g);
    return rooms;
}

// A wider font gives every column its room in the design's font plus its own
// lines' growth, at any resolution and in any window width; no growth keeps
// the design's places.
TEST(PanelColumns, EachColumnKeepsItsRoomPlusItsGrowth) {
    const ColumnGrowth cases[] = {{{0, 0, 0, 0}}, {{13, 21, 34, 8}}, {{0, 40, 0, 5}}};
    for (int dpi : {96, 120, 144})
        for (int width : {ComputeLayoutMetrics(dpi).DetailedViewMinWidth, 1200})
            for (const ColumnGrowth& g : cases) {
                const std::array<int, 3> design = Rooms(width, dpi, {});
                const std::array<int, 3> grown = Rooms(width, dpi, g);
                for (size_t i = 0; i < 3; ++i)
                    EXPECT_EQ(grown[i], design[i] + g.byColumn[i])
                        << "column " << i << " at " << dpi << " dpi, width " << width;
            }
}

TEST(PanelColumns, DesignPlacesAtNinetySixDpi) {
    const LayoutMetrics m = ComputeLayoutMetrics(96);
    const int lefts[] = {10, 187, 415, 692};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(PanelColumnLeft(kColumns[i], 910, m, true, {}), lefts[i]) << i;
    // The simple view's rates stand a little further left.
    EXPECT_EQ(PanelColumnLeft(PanelColumn::Rates, 455, m, false, {}), 227 - 50 + 10 - 15);
}

} // namespace
} // namespace pg
