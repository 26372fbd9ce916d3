/*
 * Builds the cap's messages around one shared "volume of cap" phrase with two decimals, so
 * balloon, tip and status bar show the same figures alike.
 */
#include "core/datacap/cap_texts.h"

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
    // Any threshold other than Full takes the 80 % wording.
    std::string s = threshold == CapThreshold::Full ? "Monthly data cap reached: "
                                                    : "80 % of the monthly data cap used: ";
    AppendVolumeOfCap(s, volume, capBytes, decimalSep);
    return s;
}

// Adds to what `out` already holds, without a separator; the caller supplies one.
void AppendCapPeriodText(std::string& out, uint64_t volume, uint64_t capBytes, char decimalSep) {
    out += "This period: ";
    AppendVolumeOfCap(out, volume, capBytes, decimalSep);
}

} // namespace pg
