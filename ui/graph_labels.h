#pragma once
// The axis texts of a graph or chart (the panels' history graphs, the Usage
// window's chart): the theme's label colour on the graph's background,
// opaque, at the same margins, so that every graph's labels look alike.
#include "ui/handle.h"

#include <windows.h>

#include <string_view>

namespace pg::ui {

// The labels' distance from the graph's left edge.
inline constexpr int kGraphLabelMargin = 3;

// While it lives, `dc` draws labels in `font`; its font, colours and
// background mode are as before afterwards.
class GraphLabelPen {
  public:
    GraphLabelPen(HDC dc, HGDIOBJ font);
    ~GraphLabelPen();
    GraphLabelPen(const GraphLabelPen&) = delete;
    GraphLabelPen& operator=(const GraphLabelPen&) = delete;

    SIZE Extent(std::string_view text) const;
    // Draws `text` with its top left corner at (x, y); the rectangle it covers.
    RECT TextAt(int x, int y, std::string_view text) const;

  private:
    HDC dc_;
    SelectGuard font_;
    COLORREF oldText_;
    COLORREF oldBack_;
    int oldMode_;
};

struct ScaleLabelRects {
    RECT top;
    RECT zero;
};

// The scale's top value at the top left and "0" at the left just above the
// row `bottom` (the graph's height, or where its bars end).
ScaleLabelRects DrawScaleLabels(const GraphLabelPen& pen, std::string_view top, int bottom);

} // namespace pg::ui
