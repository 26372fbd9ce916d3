/*
 * Computes each column's left edge from quarters of the ungrown width, then adds the growth of the
 * columns before it. The last column's growth moves no column; it only counts in the total taken
 * off the width.
 */
#include "core/layout/panel_columns.h"

namespace pg {
namespace {

constexpr int kSimpleRatesShift = 15;

} // namespace

int PanelColumnLeft(PanelColumn column, int clientWidth, const LayoutMetrics& m, bool detailed,
                    const ColumnGrowth& growth) {
    // The design's places in the width the window had without the growth.
    const int cw = clientWidth - growth.Total();
    const int addresses = growth.Of(PanelColumn::Addresses);
    const int link = addresses + growth.Of(PanelColumn::Link);
    const int rates = link + growth.Of(PanelColumn::Rates);
    switch (column) {
    case PanelColumn::Addresses:
        return m.HorzMargin;
    case PanelColumn::Link:
        return cw / 4 - m.ColumnShift + m.HorzMargin + addresses;
    case PanelColumn::Rates:
        return cw / 2 - m.ColumnShift + m.HorzMargin - (detailed ? 0 : kSimpleRatesShift) + link;
    case PanelColumn::Totals:
        // The two quotients round down separately: for 403 they give 201 + 100 = 301, where three
        // quarters taken at once would give 302.
        return cw / 2 + cw / 4 + m.HorzMargin + rates;
    }
    return m.HorzMargin;
}

std::vector<const char*> WidestTexts(PanelColumn column) {
    std::vector<const char*> texts;
    for (const LineDescription& line : PanelLines())
        if (line.column == column && line.widest)
            texts.push_back(line.widest);
    // Empty when no line of the column has a widest text.
    return texts;
}

} // namespace pg
