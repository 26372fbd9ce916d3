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

// A rate of `bytesPerSecond` in bits per second, in decimal units as
// providers and speed tests give them: below 1000 bits the count and " b/s",
// otherwise the largest unit reached (kb/s, Mb/s, Gb/s, Tb/s, Pb/s; 1 Mb/s is
// 1,000,000 bits a second) with `decimals` decimals, rounded half away from
// zero, the unit chosen before rounding.
void AppendBitRate(std::string& out, uint64_t bytesPerSecond, int decimals, char decimalSep);

// A rate as the user reads rates: bits per second (AppendBitRate) or bytes
// (AppendBytes, then `bytesSuffix`, "/s" where the text says so).
void AppendRate(std::string& out, uint64_t bytesPerSecond, int decimals, char decimalSep, bool bits,
                const char* bytesSuffix = "");

} // namespace pg
