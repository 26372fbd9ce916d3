/*
 * Turns pairs of received and sent bytes into a stacked bar chart in a pixel buffer, and tells
 * which bar a column belongs to. UsageBarColumns alone decides where a bar lies, so drawing and
 * UsageBarAt agree to the column. DrawUsageChart takes its scale from UsageChartTop and turns
 * bytes into rows with UsageChartRows. Nothing is kept between calls.
 */
#include "core/usage/usage_chart.h"

#include "core/common/rounding.h"
#include "core/graph/history_graph.h"
#include "core/graph/raster.h"

#include <algorithm>

namespace pg {

namespace {

void GridLine(PixelBuffer& px, const GraphPalette& colours, int y, int w) {
    DrawStyledLine(px, 0, y, w, y, colours.Grid, colours.Background, kGridDotOn, kGridDotOff);
}

} // namespace

int UsageChartRows(uint64_t value, uint64_t top, int height) {
    if (value == 0 || top == 0)
        return 0;
    // The share is taken in floating point because value * height could overflow 64 bits. With top
    // 1000 and height 100, a value of 4 rounds to 0 rows and is raised to 1. The clamp needs a
    // height of at least 1.
    const double share = static_cast<double>(value) / static_cast<double>(top);
    return std::clamp(RoundToI32(share * height), 1, height);
}

uint64_t UsageChartTop(std::span<const UsageBytes> bars, uint64_t minimumTop) {
    uint64_t top = minimumTop;
    for (const UsageBytes& b : bars)
        top = std::max(top, b.Total());
    return top;
}

BarColumns UsageBarColumns(int i, int n, int width, int left) {
    const int first = std::clamp(left, 0, std::max(width, 0));
    const int span = std::max(width, 0) - first;
    if (n <= 0 || i < 0 || i >= n)
        return {};
    const int x0 = first + static_cast<int>(static_cast<int64_t>(i) * span / n);
    const int x1 = first + static_cast<int>(static_cast<int64_t>(i + 1) * span / n);
    // Each bar's x1 is the next bar's x0, so the bars tile the span. With 31 bars on 100 columns,
    // bar 0 spans 0 to 3 and gives up column 2 as its gap; narrower bars keep every column.
    return {x0, x1 - x0 >= 3 ? x1 - 1 : x1};
}

int UsageBarAt(int x, int n, int width, int left) {
    const int first = std::clamp(left, 0, std::max(width, 0));
    const int span = std::max(width, 0) - first;
    if (n <= 0 || span <= 0 || x < first || x >= first + span)
        return -1;
    // The last i whose first column is at or before x.
    int i = static_cast<int>(static_cast<int64_t>(x - first) * n / span);
    // The estimate can fall short because the bar starts are rounded down: with 3 bars on 10
    // columns, x = 3 gives 0, yet bar 1 starts at column 3.
    while (i + 1 < n && UsageBarColumns(i + 1, n, width, left).first <= x)
        ++i;
    while (i > 0 && UsageBarColumns(i, n, width, left).first > x)
        --i;
    return i;
}

int UsageLabelStep(int n, int width, int left, int labelWidth) {
    if (n <= 0)
        return 1;
    // The narrowest bar's columns with its gap: the span divided, rounded down.
    const int span = std::max(width, 0) - std::clamp(left, 0, std::max(width, 0));
    return span / n >= labelWidth + 2 ? 1 : 5;
}

uint64_t DrawUsageChart(PixelBuffer& pixels, const GraphPalette& colours, int width, int height,
                        std::span<const UsageBytes> bars, uint64_t minimumTop, int left) {
    const int w = std::max(width, 0);
    const int h = std::max(height, 0);
    pixels.Resize(w, h);
    pixels.Fill(colours.Background);
    GridLine(pixels, colours, h / 4 - 1, w);
    GridLine(pixels, colours, h / 2 - 1, w);
    GridLine(pixels, colours, h / 4 + h / 2 - 1, w);

    const uint64_t top = UsageChartTop(bars, minimumTop);
    const int n = static_cast<int>(bars.size());
    const int first = std::clamp(left, 0, w);
    const int span = w - first;
    // The grid is already drawn here, so a chart without traffic still shows it.
    if (top == 0 || n == 0 || span == 0 || h == 0)
        return top;

    for (int i = 0; i < n; ++i) {
        const UsageBytes& b = bars[static_cast<std::size_t>(i)];
        const auto [x0, right] = UsageBarColumns(i, n, w, left);
        const int total = UsageChartRows(b.Total(), top, h);
        const int received = std::min(UsageChartRows(b.Received, top, h), total);
        // Sent gets the rows that received leaves, so the bar's height stays that of the total. A
        // small sent part can vanish: 999 received and 1 sent at top 1000 fill 100 rows with
        // received alone.
        for (int y = h - total; y < h; ++y) {
            const Pixel colour = y >= h - received ? colours.Received : colours.Sent;
            for (int c = x0; c < right; ++c)
                pixels.Set(c, y, colour);
        }
    }
    return top;
}

} // namespace pg
