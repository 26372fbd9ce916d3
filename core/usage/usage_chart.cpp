/*
 * Paints a stacked bar chart into a pixel buffer: background, grid lines, then the bars over them.
 * One scale top, the larger of the tallest bar and the given minimum, sets all heights, and it is
 * returned even when no bar is drawn.
 */
#include "core/usage/usage_chart.h"

#include "core/common/rounding.h"
#include "core/graph/history_graph.h"
#include "core/graph/raster.h"

#include <algorithm>

namespace pg {

namespace {

void GridLine(PixelBuffer& px, int y, int w) {
    DrawStyledLine(px, 0, y, w, y, kGraphGrid, kGraphBackground, kGridDotOn, kGridDotOff);
}

} // namespace

int UsageChartRows(uint64_t value, uint64_t top, int height) {
    if (value == 0 || top == 0)
        return 0;
    // Dividing first, in floating point, avoids the overflow that value * height could cause in 64
    // bits.
    const double share = static_cast<double>(value) / static_cast<double>(top);
    // The height must be at least 1 here, or the clamp's bounds would cross.
    return std::clamp(RoundToI32(share * height), 1, height);
}

uint64_t UsageChartTop(std::span<const UsageBytes> bars, uint64_t minimumTop) {
    uint64_t top = minimumTop;
    for (const UsageBytes& b : bars)
        top = std::max(top, b.Total());
    return top;
}

uint64_t DrawUsageChart(PixelBuffer& pixels, int width, int height,
                        std::span<const UsageBytes> bars, uint64_t minimumTop, int left) {
    const int w = std::max(width, 0);
    const int h = std::max(height, 0);
    pixels.Resize(w, h);
    pixels.Fill(kGraphBackground);
    GridLine(pixels, h / 4 - 1, w);
    GridLine(pixels, h / 2 - 1, w);
    GridLine(pixels, h / 4 + h / 2 - 1, w);

    const uint64_t top = UsageChartTop(bars, minimumTop);
    const int n = static_cast<int>(bars.size());
    const int first = std::clamp(left, 0, w);
    const int span = w - first;
    if (top == 0 || n == 0 || span == 0 || h == 0)
        return top;

    for (int i = 0; i < n; ++i) {
        const UsageBytes& b = bars[static_cast<std::size_t>(i)];
        // Neighbouring bars share an edge, so rounding leaves no stray columns: 31 bars over 100
        // columns give bar 0 columns 0 to 2 and bar 30 columns 96 to 99, each less its gap.
        const int x0 = first + static_cast<int>(static_cast<int64_t>(i) * span / n);
        const int x1 = first + static_cast<int>(static_cast<int64_t>(i + 1) * span / n);
        const int right = x1 - x0 >= 3 ? x1 - 1 : x1;
        // Sent gets the rows left over, so rounding cannot lengthen the bar: of 10 rows with top
        // 100, 25 received and 25 sent fill 5 rows, 2 green and 3 red.
        const int total = UsageChartRows(b.Total(), top, h);
        const int received = std::min(UsageChartRows(b.Received, top, h), total);
        for (int y = h - total; y < h; ++y) {
            const Pixel colour = y >= h - received ? kGraphReceived : kGraphSent;
            for (int c = x0; c < right; ++c)
                pixels.Set(c, y, colour);
        }
    }
    return top;
}

} // namespace pg
