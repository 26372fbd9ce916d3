#pragma once
// A byte count as short text in units of 1024: "512 B", "1.13 KB", "4.00 GB", "2.00 TB".
#include <cstdint>
#include <string>

namespace pg {

// Below 1024 the count itself and " B"; otherwise the count divided by the
// largest unit it reaches (KB, MB, GB, TB, PB) with `decimals` decimals, rounded half
// away from zero. The unit is chosen before rounding, so 1048575 reads
// "1024.00 KB". Allocates only when `out` lacks capacity.
void AppendBytes(std::string& out, uint64_t v, int decimals, char decimalSep);

std::string FormatBytes(uint64_t v, int decimals, char decimalSep);

} // namespace pg
