#pragma once
// The bar chart of the Usage window: one bar per day of a month or per month
// of a year, left to right, received bytes (green) at the bottom and sent
// bytes (red) stacked on them, on black with the history graph's dotted grey
// lines at a quarter, half and three quarters of the height. The tallest bar
// reaches the top row; the Win32 side adds the scale label.
#include "core/graph/pixel_buffer.h"
#include "core/usage/usage_history.h"

#include <cstdint>
#include <span>

namespace pg {

// Bar i covers columns i*W/n up to (i+1)*W/n (exclusive), less one column of
// gap at its right when it is 3 or more wide. A bar's height is its share of
// the scale top in rows (halves to even); any byte at all shows as one row.
// Returns the scale top: the largest received + sent (0 for no traffic, and
// then no bar is drawn).
uint64_t DrawUsageChart(PixelBuffer& pixels, int width, int height,
                        std::span<const UsageBytes> bars);

} // namespace pg
