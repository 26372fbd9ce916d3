#pragma once
// The texts of a monthly data cap: its two balloons and the line that shows
// the period's volume against the cap (in the tip and the status bar).
#include "core/datacap/cap_warnings.h"

#include <cstdint>
#include <string>

namespace pg {

// "80 % of the monthly data cap used: 40.00 GB of 50.00 GB" or
// "Monthly data cap reached: 50.00 GB of 50.00 GB".
std::string CapBalloonText(CapThreshold threshold, uint64_t volume, uint64_t capBytes,
                           char decimalSep);

// The share of the cap used, in whole per cent, rounded to the nearest and
// not bounded above (155 past the cap). Below the cap it never reads 100 and
// at or past it never less: the figure must not say "reached" too early.
// 0 for a cap of 0.
uint64_t CapPercent(uint64_t volume, uint64_t capBytes);

// Appends "This period: 12.34 GB of 50.00 GB (25 %)". Allocates only when
// `out` lacks capacity.
void AppendCapPeriodText(std::string& out, uint64_t volume, uint64_t capBytes, char decimalSep);

} // namespace pg
