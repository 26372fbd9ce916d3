/*
 * Paints a bar of mean round trip and a bar of loss for the entries of `bars` into a pixel buffer.
 * The tops scale the bars, and the halves give the rows each kind may use. Background and grid row
 * are painted before the bars, and the tops are returned so that the caller knows the scale drawn.
 */
#include "core/quality/quality_strip.h"

#include "core/usage/usage_chart.h"

#include <algorithm>
#include <cmath>

namespace pg {

QualityStripTops QualityStripTopsOf(std::span<const QualityCounts> bars) {
    QualityStripTops tops;
    for (const QualityCounts& c : bars) {
        if (const auto mean = c.MeanRttMs())
            tops.RoundTripMs = std::max(tops.RoundTripMs, static_cast<uint64_t>(std::ceil(*mean)));
        if (const auto loss = c.LossPercent())
            tops.LossPercent = std::max(tops.LossPercent, static_cast<uint64_t>(std::ceil(*loss)));
    }
    return tops;
}

QualityStripHalves QualityStripHalvesOf(int height) {
    // A height of 41 gives 20 rows, the grid at row 20 and the lower half from 21; at 42 the last
    // row stays background. Too small a height gives 0 rows, not a negative count.
    const int rows = std::max((height - 1) / 2, 0);
    return {rows, rows + 1};
}

QualityStripTops DrawQualityStrip(PixelBuffer& pixels, const GraphPalette& colours, int width,
                                  int height, std::span<const QualityCounts> bars, int left) {
    pixels.Resize(width, height);
    pixels.Fill(colours.Background);
    const QualityStripHalves halves = QualityStripHalvesOf(height);
    for (int x = 0; x < width; ++x)
        pixels.Set(x, halves.Rows, colours.Grid);
    const QualityStripTops tops = QualityStripTopsOf(bars);
    const int n = static_cast<int>(bars.size());
    // Hundredths, so that the share of a fractional mean or loss rounds as a count would.
    const auto fill = [&](int i, double value, uint64_t top, int bottom, Pixel colour) {
        // Any answer at all shows as one row.
        const auto hundredths =
            std::max<uint64_t>(static_cast<uint64_t>(std::llround(value * 100)), 1);
        // With a top of 13, a mean of 12.25 is scaled as 1225 out of 1300.
        const int rows = UsageChartRows(hundredths, top * 100, halves.Rows);
        const BarColumns cols = UsageBarColumns(i, n, width, left);
        for (int y = bottom - rows; y < bottom; ++y)
            for (int x = cols.first; x < cols.end; ++x)
                pixels.Set(x, y, colour);
    };
    for (int i = 0; i < n; ++i) {
        const QualityCounts& c = bars[static_cast<std::size_t>(i)];
        if (const auto mean = c.MeanRttMs())
            fill(i, *mean, tops.RoundTripMs, halves.Rows, colours.Received);
        // A loss of 0 must be left out here, because `fill` raises each value to at least one
        // hundredth.
        if (const auto loss = c.LossPercent(); loss && *loss > 0)
            fill(i, *loss, tops.LossPercent, halves.LowerTop + halves.Rows, colours.Sent);
    }
    return tops;
}

} // namespace pg
