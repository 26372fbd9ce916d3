#include "core/text/format_bytes.h"

#include "core/text/fixed_decimal.h"

namespace pg {

void AppendBytes(std::string& out, uint32_t v, int decimals, char decimalSep) {
    constexpr uint32_t kKB = 1024;
    constexpr uint32_t kMB = 1024 * kKB;
    constexpr uint32_t kGB = 1024 * kMB;
    if (v < kKB) {
        AppendDecimal(out, v);
        out += " B";
    } else if (v < kMB) {
        AppendFixed(out, v, kKB, decimals, decimalSep);
        out += " KB";
    } else if (v < kGB) {
        AppendFixed(out, v, kMB, decimals, decimalSep);
        out += " MB";
    } else {
        AppendFixed(out, v, kGB, decimals, decimalSep);
        out += " GB";
    }
}

std::string FormatBytes(uint32_t v, int decimals, char decimalSep) {
    std::string s;
    AppendBytes(s, v, decimals, decimalSep);
    return s;
}

} // namespace pg
