#pragma once
// The Usage window's latency and loss row under its chart: for each day or
// month, in the chart's bar columns (see UsageBarColumns), the mean round
// trip as a blue bar in the upper half and the loss as a red bar in the lower
// half, each half scaled to the period's highest, on black with a grey row
// between the halves. A bar with nothing measured stays black. The Win32
// side adds the two scale labels at the left, where no bar goes.
#include "core/graph/pixel_buffer.h"
#include "core/quality/quality_day.h"

#include <cstdint>
#include <span>

namespace pg {

inline constexpr Pixel kLatencyBar = Rgb(0, 160, 255);
inline constexpr Pixel kLossBar = Rgb(255, 0, 0);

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
QualityStripTops DrawQualityStrip(PixelBuffer& pixels, int width, int height,
                                  std::span<const QualityCounts> bars, int left);

} // namespace pg
