/*
 * Words the cap's balloons and the period line, and works out the percentage in that line. Balloon
 * and period line both go through AppendVolumeOfCap, so they show the volume and the cap in the
 * same form.
 */
#include "core/datacap/cap_texts.h"

#include "core/text/fixed_decimal.h"
#include "core/text/format_bytes.h"

namespace pg {
namespace {

void AppendVolumeOfCap(std::string& out, uint64_t volume, uint64_t capBytes, char decimalSep) {
    AppendBytes(out, volume, 2, decimalSep);
    out += " of ";
    AppendBytes(out, capBytes, 2, decimalSep);
}

} // namespace

std::string CapBalloonText(CapThreshold threshold, uint64_t volume, uint64_t capBytes,
                           char decimalSep) {
    std::string s = threshold == CapThreshold::Full ? "Monthly data cap reached: "
                                                    : "80 % of the monthly data cap used: ";
    AppendVolumeOfCap(s, volume, capBytes, decimalSep);
    return s;
}

uint64_t CapPercent(uint64_t volume, uint64_t capBytes) {
    if (capBytes == 0)
        return 0;
    // Taking out whole caps first keeps the products small: volume 155 of cap 100 leaves whole 1
    // and rest 55, part is (11000 + 100) / 200 = 55, together 155.
    const uint64_t whole = volume / capBytes, rest = volume % capBytes;
    // rest * 200 fits in 64 bits below a cap of 2^56 bytes (caps end near 2^47).
    const uint64_t part =
        capBytes < (uint64_t{1} << 56)
            ? (rest * 200 + capBytes) / (2 * capBytes)
            : static_cast<uint64_t>(
                  static_cast<double>(rest) / static_cast<double>(capBytes) * 100.0 + 0.5);
    // part is at most 100, so this bound keeps the sum from wrapping.
    uint64_t percent = whole > (UINT64_MAX - 100) / 100 ? UINT64_MAX : whole * 100 + part;
    // 996 of 1000 rounds to 100 and is held at 99.
    if (volume < capBytes && percent >= 100)
        percent = 99;
    else if (volume >= capBytes && percent < 100)
        percent = 100;
    return percent;
}

void AppendCapPeriodText(std::string& out, uint64_t volume, uint64_t capBytes, char decimalSep) {
    out += "This period: ";
    AppendVolumeOfCap(out, volume, capBytes, decimalSep);
    out += " (";
    AppendDecimal(out, CapPercent(volume, capBytes));
    out += " %)";
}

} // namespace pg
