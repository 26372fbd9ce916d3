#pragma once
// Where the text columns of an adapter panel stand. The columns were placed
// for Tahoma 8; in a font whose texts are wider each column moves right by
// as much as the widest lines of the columns before it grew, and the
// detailed view is wider by the growth of all of them, so that the columns
// keep the room they had.
#include "core/common/layout_metrics.h"
#include "core/text/panel_lines.h"

#include <array>
#include <vector>

namespace pg {

// How much wider (pixels at the window's resolution) each column's widest
// line is in the panel's font than in the design's; never less than 0.
struct ColumnGrowth {
    std::array<int, 4> byColumn{}; // by PanelColumn
    int Of(PanelColumn c) const { return byColumn[static_cast<size_t>(c)]; }
    int Total() const { return byColumn[0] + byColumn[1] + byColumn[2] + byColumn[3]; }
    bool operator==(const ColumnGrowth&) const = default;
};

// The left edge of `column`'s lines in a panel of a window whose client area
// is `clientWidth` wide (already widened by the growth).
int PanelColumnLeft(PanelColumn column, int clientWidth, const LayoutMetrics& m, bool detailed,
                    const ColumnGrowth& growth);

// The widest texts the lines of `column` show in the detailed view (their
// descriptions' `widest`). The columns' room is measured by them.
std::vector<const char*> WidestTexts(PanelColumn column);

} // namespace pg
