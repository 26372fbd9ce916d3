#pragma once
// Decimal text of exact values, the same on every C runtime (printf rounds
// exact halves differently on glibc and on Windows).
#include <cstdint>
#include <string>

namespace pg {

inline constexpr int kMaxDecimals = 255;

// Appends v in decimal.
void AppendDecimal(std::string& out, uint64_t v);

// Appends the exact quotient num / den with exactly `decimals` decimals
// (clamped to 0..kMaxDecimals), the first dropped decimal rounded half away
// from zero, `decimalSep` between the whole part and the decimals.
// den must be non-zero and below 2^60. Allocates only when `out` lacks capacity.
void AppendFixed(std::string& out, uint64_t num, uint64_t den, int decimals, char decimalSep);

} // namespace pg
