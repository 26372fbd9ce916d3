#pragma once
// The Usage window's latency and loss row under its chart: for each day or
// month, in the chart's bar columns (see UsageBarColumns), the mean round
// trip as a bar of the received colour in the upper half and the loss as a
// bar of the sent colour in the lower half, each half scaled to the period's
// highest, on the background with a grid row between the halves. A bar with
// nothing measured stays empty. The Win32 side adds the two scale labels at
// the left, where no bar goes.
#include "core/graph/graph_palette.h"
#include "core/graph/pixel_buffer.h"
#include "core/quality/quality_day.h"

#include <cstdint>
#include <span>

namespace pg {

struct QualityStripTops {
    uint64_t RoundTripMs = 1; // the highest mean, rounded up to a whole ms; at least 1
    uint64_t LossPercent = 1; // the highest loss, rounded up to a whole %; at least 1
};
QualityStripTops QualityStripTopsOf(std::span<const QualityCounts> bars);

// The rows of each half: the upper from 0, the lower from `LowerTop`; the
// grey row between them.
struct QualityStripHalves {
    int Rows = 0;
    int LowerTop = 0;
};
QualityStripHalves QualityStripHalvesOf(int height);

// Draws the row into `pixels` (resized to width x height); returns the tops.
QualityStripTops DrawQualityStrip(PixelBuffer& pixels, const GraphPalette& colours, int width,
                                  int height, std::span<const QualityCounts> bars, int left);

} // namespace pg
