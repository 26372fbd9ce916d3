/*
 * Builds the display texts by appending literals and formatted values, one piece at a time, to a
 * string the caller owns. The Assign functions first replace what that string held, while
 * AppendColumnLatency adds to it, so the hint it extends must already be there. Because assign
 * overwrites the string before the target is fully read, the views in a QualityTarget must not
 * point into that same string.
 */
#include "core/quality/quality_texts.h"

#include "core/common/rounding.h"

#include <charconv>

namespace pg {

namespace {

// The largest uint64_t has 20 digits, so 24 characters suffice and the conversion cannot run out
// of room. to_chars writes no terminator, which is why the end pointer bounds the append.
void AppendNumber(std::string& out, uint64_t value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// Keeps the last two digits with a leading zero: 7 gives "07", 123 would give "23".
void AppendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

void AppendMs(std::string& out, double ms) {
    const uint64_t whole = RoundToU64(ms);
    // Tests the unrounded value: 0.7 rounds to 1 but still reads "< 1 ms".
    if (ms < 1) {
        out += "< 1 ms";
        return;
    }
    AppendNumber(out, whole);
    out += " ms";
}

void AppendWho(std::string& out, const QualityTarget& target) {
    if (target.Host.empty())
        out += "the gateway";
    else
        out += target.Host;
}

} // namespace

void AssignQualityLine(std::string& out, const QualityNow& now) {
    out.assign("Latency: ");
    if (now.Answered)
        AppendMs(out, now.MeanRttMs);
    else
        out += "no answer";
    out += ", loss ";
    AppendNumber(out, now.LossPercent);
    out += " %";
}

void AppendColumnLatency(std::string& out, const QualityNow& column) {
    out += "\rLatency of the last column: ";
    if (column.Answered)
        AppendMs(out, column.MeanRttMs);
    else
        out += "no answer";
}

void AssignQualityHint(std::string& out, const QualityTarget& target,
                       const QualitySinceStart& since) {
    out.assign("Asks ");
    AppendWho(out, target);
    out += " (";
    out += target.Address;
    out += ") once a second\r\n";
    // Only with at least one request not lost are there round trips to show.
    if (since.Requests > since.Lost) {
        out += "Round trip since the start: lowest ";
        AppendMs(out, since.LowestRttMs);
        out += ", highest ";
        AppendMs(out, since.HighestRttMs);
        out += ", mean ";
        AppendMs(out, since.MeanRttMs);
    } else {
        out += "No answer since the start";
    }
    out += "\r\nLoss since the start: ";
    AppendNumber(out, since.LossPercent);
    out += " % (";
    AppendNumber(out, since.Lost);
    out += " of ";
    AppendNumber(out, since.Requests);
    out += " requests)";
}

void AssignOutageBegan(std::string& out, const QualityTarget& target, const CivilDateTime& since) {
    out.assign("No answer from ");
    AppendWho(out, target);
    out += " of ";
    out += target.Adapter;
    // A host typed as an address equals Address, and the brackets would only repeat it.
    if (target.Host != target.Address) {
        out += " (";
        out += target.Address;
        out += ')';
    }
    out += " since ";
    AppendTwoDigits(out, since.Hour);
    out += ':';
    AppendTwoDigits(out, since.Minute);
    out += ':';
    AppendTwoDigits(out, since.Second);
}

void AssignOutageEnded(std::string& out, const QualityTarget& target, uint64_t seconds) {
    out.assign(target.Adapter);
    out += ": ";
    AppendWho(out, target);
    out += " answers again after ";
    AppendNumber(out, seconds);
    out += " s";
}

} // namespace pg
