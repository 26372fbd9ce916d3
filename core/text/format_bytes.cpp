/*
 * Turns a byte count or a rate into text by picking a unit and leaving digits and rounding to
 * AppendFixed. AppendRate chooses between two unit systems: AppendBitRate has decimal units of
 * bits, AppendBytes has steps of 1024. The Append functions add to the end of the caller's string
 * and clear nothing, so a caller can put a caption in front and a suffix behind.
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
        AppendFixed(out, v, kPB, decimals, decimalSep);
        out += " PB";
    }
}

void AppendBitRate(std::string& out, uint64_t bytesPerSecond, int decimals, char decimalSep) {
    // Bytes per unit of bits (8 bits a byte), so that no count overflows.
    struct Unit {
        uint64_t bytes;
        const char* name;
    };
    // Largest first, because the loop takes the first unit the rate reaches. With two decimals,
    // 1,310,720 bytes a second is below 125,000,000 but not below 125,000, so it is divided by the
    // latter: 10.48576, written "10.49 Mb/s".
    static constexpr Unit kUnits[] = {{125'000'000'000'000, " Pb/s"},
                                      {125'000'000'000, " Tb/s"},
                                      {125'000'000, " Gb/s"},
                                      {125'000, " Mb/s"},
                                      {125, " kb/s"}};
    for (const Unit& u : kUnits) {
        if (bytesPerSecond >= u.bytes) {
            AppendFixed(out, bytesPerSecond, u.bytes, decimals, decimalSep);
            out += u.name;
            return;
        }
    }
    // Only rates below 125 bytes get here, so the product is at most 124 * 8 = 992.
    AppendDecimal(out, bytesPerSecond * 8);
    out += " b/s";
}

void AppendRate(std::string& out, uint64_t bytesPerSecond, int decimals, char decimalSep, bool bits,
                const char* bytesSuffix) {
    if (bits) {
        AppendBitRate(out, bytesPerSecond, decimals, decimalSep);
        return;
    }
    AppendBytes(out, bytesPerSecond, decimals, decimalSep);
    out += bytesSuffix;
}

std::string FormatBytes(uint64_t v, int decimals, char decimalSep) {
    std::string s;
    AppendBytes(s, v, decimals, decimalSep);
    return s;
}

} // namespace pg
