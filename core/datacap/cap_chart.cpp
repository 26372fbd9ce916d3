/*
 * Spreads a monthly cap evenly over the days and shows the result on the usage chart. DailyCapOf
 * yields the share, DrawCapMark turns it into a row of pixels, and CapMarkHint puts the same two
 * figures into words.
 */
#include "core/datacap/cap_chart.h"

#include "core/datacap/cap_warnings.h"
#include "core/text/format_bytes.h"
#include "core/usage/usage_chart.h"
#include "core/usage/usage_date.h"

#include <algorithm>

namespace pg {

std::optional<DailyCap> DailyCapOf(const TOptions& options, int year, int month) {
    const int days = DaysInMonth(year, month);
    if (!options.DataCapOn || options.DataCapStartDay != 1 || days <= 0)
        return std::nullopt;
    const uint64_t cap = CapBytes(options.DataCapGB);
    const auto n = static_cast<uint64_t>(days);
    // Rounds up, so the days together cover the whole cap: 100 bytes over 30 days give 3 + 1 = 4.
    return DailyCap{cap, cap / n + (cap % n != 0)};
}

void DrawCapMark(PixelBuffer& px, uint64_t scaleTop, uint64_t share, Pixel colour) {
    const int w = px.Width(), h = px.Height();
    if (w <= 0 || h <= 0 || scaleTop == 0 || share == 0)
        return;
    const int rows = UsageChartRows(std::min(share, scaleTop), scaleTop, h);
    // With 0 rows y equals h, which Set ignores.
    for (int x = 0; x < w; ++x)
        px.Set(x, h - rows, colour);
}

std::string CapMarkHint(uint64_t capBytes, uint64_t share, char decimalSep) {
    std::string s = "Yellow line: the cap of ";
    AppendBytes(s, capBytes, 2, decimalSep);
    s += " spread over the month, ";
    AppendBytes(s, share, 2, decimalSep);
    s += " a day";
    return s;
}

} // namespace pg
