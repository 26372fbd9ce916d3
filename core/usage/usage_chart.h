#pragma once
// The bar chart of the Usage window: one bar per day of a month or per month
// of a year, left to right, received bytes (green) at the bottom and sent
// bytes (red) stacked on them, on black with the history graph's dotted grey
// lines at a quarter, half and three quarters of the height, in the colours
// given. The tallest bar
// reaches the top row; the Win32 side adds the two scale labels, in columns
// of their own at the left that no bar enters.
#include "core/graph/graph_palette.h"
#include "core/graph/pixel_buffer.h"
#include "core/usage/usage_history.h"

#include <cstdint>
#include <span>

namespace pg {

// The scale top of `bars`: the largest received + sent, or `minimumTop` when
// that is more (0 for no traffic and no minimum).
uint64_t UsageChartTop(std::span<const UsageBytes> bars, uint64_t minimumTop = 0);

// The bars take the columns from `left` on (those before it are the labels'):
// with W = width - left, bar i covers columns left + i*W/n up to
// left + (i+1)*W/n (exclusive), less one column of gap at its right when it
// is 3 or more wide. A bar's height is its share of the scale top in rows
// (halves to even); any byte at all shows as one row. The grid spans the
// whole width. Returns the scale top (UsageChartTop; at 0 no bar is drawn).
uint64_t DrawUsageChart(PixelBuffer& pixels, const GraphPalette& colours, int width, int height,
                        std::span<const UsageBytes> bars, uint64_t minimumTop = 0, int left = 0);

// The columns of bar `i` of `n` on a chart `width` wide whose bars start at
// `left`, as DrawUsageChart draws it: first, and past the last (its gap
// column not included).
struct BarColumns {
    int first = 0;
    int end = 0;
};
BarColumns UsageBarColumns(int i, int n, int width, int left);

// The bar whose columns (or gap column) hold column `x`; -1 left or right of the bars.
int UsageBarAt(int x, int n, int width, int left);

// Which bars have their label under them, for labels at most `labelWidth`
// wide: every bar while each one's columns with its gap are 2 more than a
// label or wider, else every fifth from the first (1, 6, 11, ...). 1 or 5.
int UsageLabelStep(int n, int width, int left, int labelWidth);

// The rows a bar of `value` fills on a chart `height` rows high whose top
// is `top`: its share of the height, halves to even, at least one.
int UsageChartRows(uint64_t value, uint64_t top, int height);

} // namespace pg
