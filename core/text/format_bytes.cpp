/*
 * Shows a byte count in the largest unit of 1024 it reaches. AppendBytes extends the caller's
 * string, and FormatBytes wraps it to return a new one.
 */
#include "core/text/format_bytes.h"

#include "core/text/fixed_decimal.h"

namespace pg {

void AppendBytes(std::string& out, uint64_t v, int decimals, char decimalSep) {
    constexpr uint64_t kKB = 1024;
    constexpr uint64_t kMB = 1024 * kKB;
    constexpr uint64_t kGB = 1024 * kMB;
    constexpr uint64_t kTB = 1024 * kGB;
    constexpr uint64_t kPB = 1024 * kTB;
    // The bounds rise, so each test needs only an upper limit: 1536 fails this one, passes kMB and
    // reads "1.50 KB" with two decimals.
    if (v < kKB) {
        AppendDecimal(out, v);
        out += " B";
    } else if (v < kMB) {
        AppendFixed(out, v, kKB, decimals, decimalSep);
        out += " KB";
    } else if (v < kGB) {
        AppendFixed(out, v, kMB, decimals, decimalSep);
        out += " MB";
    } else if (v < kTB) {
        AppendFixed(out, v, kGB, decimals, decimalSep);
        out += " GB";
    } else if (v < kPB) {
        AppendFixed(out, v, kTB, decimals, decimalSep);
        out += " TB";
    } else {
        // No larger unit follows; the greatest uint64_t reads "16384.00 PB" with two decimals.
        AppendFixed(out, v, kPB, decimals, decimalSep);
        out += " PB";
    }
}

std::string FormatBytes(uint64_t v, int decimals, char decimalSep) {
    std::string s;
    AppendBytes(s, v, decimals, decimalSep);
    return s;
}

} // namespace pg
