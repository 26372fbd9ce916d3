/*
 * Composes the tip in the caller's string, with a CR before each line after the title and none at
 * the end. AssignPlainTip replaces the old text, adds the lines that apply and has FitTipLines
 * shorten the result, so the lines added last are the first to go.
 */
#include "core/text/tray_tip_texts.h"

#include "core/text/format_bytes.h"

namespace pg {

namespace {

void AppendLine(std::string& out, std::string_view line) {
    out += '\r';
    out += line;
}

} // namespace

void AppendRatesLine(std::string& out, uint64_t received, uint64_t sent, char decimalSep,
                     bool bits) {
    out += "Received: ";
    AppendRate(out, received, 2, decimalSep, bits, "/s");
    out += ", sent: ";
    AppendRate(out, sent, 2, decimalSep, bits, "/s");
}

void FitTipLines(std::string& tip, std::size_t maxLength) {
    while (tip.size() > maxLength) {
        // With a limit of 5, "A\rBB\rCC" has 7 characters and is cut at its last CR to "A\rBB",
        // which has 4 and ends the loop.
        const std::size_t lastBreak = tip.rfind('\r');
        if (lastBreak == std::string::npos) {
            tip.resize(maxLength);
            return;
        }
        tip.resize(lastBreak);
    }
}

void AssignPlainTip(std::string& out, const PlainTip& tip, std::size_t maxLength) {
    // The old text is overwritten here, before the other views are read, so none of them may point
    // into the output string.
    out.assign(tip.Title);
    if (tip.AnyShown) {
        out += '\r';
        AppendRatesLine(out, tip.Received, tip.Sent, tip.DecimalSep, tip.Bits);
        AppendLine(out, tip.Today);
        if (!tip.Quality.empty())
            AppendLine(out, tip.Quality);
    } else {
        AppendLine(out, tip.Count);
    }
    if (!tip.Cap.empty())
        AppendLine(out, tip.Cap);
    FitTipLines(out, maxLength);
}

} // namespace pg
