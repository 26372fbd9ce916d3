/*
 * Draws a graph's scale labels through a pen object that sets the DC's font, colours and
 * background mode once, so each text needs only a position, and restores them when destroyed.
 */
#include "ui/graph_labels.h"

#include "ui/theme.h"

namespace pg::ui {

GraphLabelPen::GraphLabelPen(HDC dc, HGDIOBJ font)
    : dc_(dc), font_(dc, font), oldText_(SetTextColor(dc, ColorRefOf(CurrentTheme().Graph.Labels))),
      oldBack_(SetBkColor(dc, ColorRefOf(CurrentTheme().Graph.Background))),
      oldMode_(SetBkMode(dc, OPAQUE)) {}

GraphLabelPen::~GraphLabelPen() {
    SetBkMode(dc_, oldMode_);
    SetBkColor(dc_, oldBack_);
    SetTextColor(dc_, oldText_);
}

SIZE GraphLabelPen::Extent(std::string_view text) const {
    SIZE size{};
    GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

RECT GraphLabelPen::TextAt(int x, int y, std::string_view text) const {
    const SIZE size = Extent(text);
    TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
    return RECT{x, y, x + size.cx, y + size.cy};
}

ScaleLabelRects DrawScaleLabels(const GraphLabelPen& pen, std::string_view top, int bottom) {
    ScaleLabelRects r{};
    r.top = pen.TextAt(kGraphLabelMargin, 2, top);
    // Placed from its lower edge: with `bottom` 100 and a text 13 high it starts at 85 and ends at
    // 98, two pixels clear.
    r.zero = pen.TextAt(kGraphLabelMargin, bottom - pen.Extent("0").cy - 2, "0");
    return r;
}

} // namespace pg::ui
