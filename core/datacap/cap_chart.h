#pragma once
// The data cap on the Usage window's chart of a month that is one period
// (the cap's period starts on the 1st): a line at the cap spread evenly over
// the month's days, the most a day may carry for the month to stay within it.
#include "core/graph/pixel_buffer.h"
#include "core/settings/options.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pg {

struct DailyCap {
    uint64_t Cap = 0;   // bytes of the month
    uint64_t Share = 0; // of a day, rounded up to the byte

    bool operator==(const DailyCap&) const = default;
};

// The cap and a day's share of it for the month; nothing with the cap off
// or a period that does not start on the 1st.
std::optional<DailyCap> DailyCapOf(const TOptions& options, int year, int month);

// A line across the chart where a bar of `share` would end, on a chart whose
// top is `scaleTop` (at least `share`); drawn over the bars in `colour`.
void DrawCapMark(PixelBuffer& pixels, uint64_t scaleTop, uint64_t share, Pixel colour);

// "Yellow line: the cap of 50.00 GB spread over the month, 1.61 GB a day".
std::string CapMarkHint(uint64_t capBytes, uint64_t share, char decimalSep);

} // namespace pg
