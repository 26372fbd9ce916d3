#pragma once
// The Win32 side of the history graphs: the picture drawn by core/graph is
// copied out in one call, then only the two scale labels of a panel graph are
// drawn with GDI ("Tahoma" 7 points, in the graph's label colour). The tray graph becomes
// an icon of the notification area's small-icon size.
#include "core/graph/history_graph.h"
#include "core/graph/tray_graph.h"
#include "ui/handle.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pg::app {

// The colours of a panel graph in `colours`: background, grid, the two series
// the labels and the silence marks. A graph image with just these as its colour table
// (ui::Image::SetColours) shows the same picture as a 32-bit one in an eighth
// of the memory: GDI draws the labels unsmoothed on it, as Tahoma's own
// table (gasp) has them at 7 points up to 16 pixels per em (168 dpi) anyway.
inline constexpr std::size_t kPanelColourCount = 6;
std::array<COLORREF, kPanelColourCount> PanelGraphColours(const GraphPalette& colours);

// Copies the whole picture onto `dc` with its top left corner at (x, y).
void BlitPixels(HDC dc, int x, int y, const PixelBuffer& pixels);

// An icon of the square picture (16 to 256 pixels a side): colour bitmap
// plus a mask in which magenta (255, 0, 255) pixels are transparent and all
// others opaque. Empty when the picture is not such a square or a creation
// fails; nothing is left behind.
ui::UniqueIcon CreateGraphIcon(const PixelBuffer& pixels);

class GraphPainter {
  public:
    // The label font at `dpi`, the resolution of the window drawn in (its form's Dpi()).
    explicit GraphPainter(int dpi);
    // The label font at the window's new resolution.
    void SetDpi(int dpi);

    // Draws the panel graph of `slot` (request.GraphStep 5) onto `dc` at (0, 0),
    // request.Width x request.Height; the result holds the hint.
    const GraphResult& PaintAdapterGraph(HDC dc, const TrafficHistory& history, std::size_t slot,
                                         const GraphRequest& request);
    // The same into `target`, a bitmap of at least that size (a graph image's picture).
    const GraphResult& PaintAdapterGraph(HBITMAP target, const TrafficHistory& history,
                                         std::size_t slot, const GraphRequest& request);

    // The icon graph for a selector tag (see DecodeTaskbarGraphIndex) into
    // Canvas(), and its tool tip; `base` supplies the period, minimum range
    // and separator. False (nothing drawn, the tool tip untouched) when no
    // series is selected. The tool tip is title CR description of the slot's
    // interface row CR hint; a slot without a row or without history gets an
    // empty description and draws no series. The icon is made from the
    // picture only when it is handed on (CreateGraphIcon(Canvas().Pixels())),
    // so that a picture like the last one costs no icon. The picture is
    // limits.IconSize square, one history column per pixel column; a
    // description that would push the tip past limits.MaxTipLength is
    // shortened with "..." (BuildTrayToolTip).
    bool DrawTrayGraph(const TrafficStore& store, int taskbarGraphIndex, GraphRequest base,
                       std::string_view title, const TrayLimits& limits, std::string& toolTip,
                       std::string_view tipLastLine = {});

    const GraphCanvas& Canvas() const { return canvas_; }
    const GraphResult& Result() const { return result_; }
    // Where the two labels of the last panel graph went.
    RECT TopLabelRect() const { return topLabel_; }
    RECT ZeroLabelRect() const { return zeroLabel_; }

  private:
    void DrawLabels(HDC dc, int height);
    bool CopyAsIndices(HDC dc, const GraphPalette& colours);

    GraphCanvas canvas_;
    GraphResult result_;
    std::vector<uint8_t> indices_; // one band of a picture at 4 bits per pixel
    HFONT font_ = nullptr;         // shared (ui/fonts): never ours to delete
    RECT topLabel_{};
    RECT zeroLabel_{};
};

} // namespace pg::app
