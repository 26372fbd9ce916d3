/*
 * Turns quality counts into the texts for a bar or a period. BuildQualityTable takes the bars from
 * the history, adds them up and fills the cells with the same text functions that the hint and the
 * summary use. An empty text from MeanRoundTripText means there was no answer; the cells keep it
 * empty, while the hint and the summary put words in its place.
 */
#include "core/quality/quality_table.h"

#include "core/common/rounding.h"

namespace pg {

namespace {

bool Measured(const QualityCounts& c) {
    return c.Requests > 0 || c.Outages > 0;
}

} // namespace

std::string MeanRoundTripText(const QualityCounts& c) {
    const auto mean = c.MeanRttMs();
    if (!mean)
        return {};
    // Tested before rounding, so 0.6 reads "< 1 ms" and not "1 ms".
    if (*mean < 1)
        return "< 1 ms";
    return std::to_string(static_cast<uint64_t>(RoundHalfEven(*mean))) + " ms";
}

std::string LossText(const QualityCounts& c, char decimalSeparator) {
    const auto loss = c.LossPercent();
    if (!loss)
        return {};
    // Rounding in tenths carries into the whole part: 99.96 becomes 1000 and reads "100.0 %".
    const auto tenths = static_cast<uint64_t>(RoundHalfEven(*loss * 10));
    return std::to_string(tenths / 10) + decimalSeparator + std::to_string(tenths % 10) + " %";
}

std::string DurationText(uint64_t seconds) {
    if (seconds < 60)
        return std::to_string(seconds) + " s";
    // Appended part by part: GCC 12 takes `" " + std::string` for an
    // overlapping copy in optimised builds (-Wrestrict).
    const auto text = [](uint64_t big, const char* bigUnit, uint64_t small, const char* smallUnit) {
        std::string out = std::to_string(big) + bigUnit;
        if (small) {
            out += ' ';
            out += std::to_string(small);
            out += smallUnit;
        }
        return out;
    };
    if (seconds < 3600)
        return text(seconds / 60, " min", seconds % 60, " s");
    // From an hour on the seconds are dropped: 7530 gives "2 h 5 min", and 3630 just "1 h", as
    // zero minutes are left out.
    return text(seconds / 3600, " h", seconds / 60 % 60, " min");
}

std::string OutagesText(const QualityCounts& c) {
    if (!Measured(c))
        return {};
    // "0" tells that there were measurements but no outage; the empty text above, that nothing was
    // measured.
    if (c.Outages == 0)
        return "0";
    return std::to_string(c.Outages) + " (" + DurationText(c.OutageSeconds) + ")";
}

void BuildQualityTable(const QualityHistory& history, std::string_view adapterName,
                       const UsagePeriod& period, const UsageDate& today, char decimalSeparator,
                       QualityTable& out) {
    if (period.IsYear())
        history.MonthlyTotals(adapterName, period.Year, out.Bars);
    else
        history.DailyTotals(adapterName, period.Year, period.Month, out.Bars);
    // Lines grow by push_back and the total by Add, so both must be emptied when `out` is used
    // again.
    out.Lines.clear();
    out.Total = {};
    const int upTo = UsageBarsUpTo(period, today);
    for (int i = 0; i < static_cast<int>(out.Bars.size()); ++i) {
        const QualityCounts& c = out.Bars[static_cast<std::size_t>(i)];
        // Bars from `upTo` on enter the total too, though they get no line: 30 bars with `upTo` 12
        // give 13 lines, the last one the total.
        out.Total.Add(c);
        if (i < upTo)
            out.Lines.push_back(
                {MeanRoundTripText(c), LossText(c, decimalSeparator), OutagesText(c)});
    }
    out.Lines.push_back({MeanRoundTripText(out.Total), LossText(out.Total, decimalSeparator),
                         OutagesText(out.Total)});
}

std::string QualityHintLines(const QualityCounts& c, char decimalSeparator) {
    if (!Measured(c))
        return "No latency measured";
    const std::string mean = MeanRoundTripText(c);
    return "Mean round trip: " + (mean.empty() ? std::string("no answer") : mean) +
           "\rLoss: " + LossText(c, decimalSeparator) + "\rOutages: " + OutagesText(c);
}

std::string QualitySummary(const QualityCounts& c, char decimalSeparator) {
    if (!Measured(c))
        return "No latency measured in this period";
    const std::string mean = MeanRoundTripText(c);
    std::string text = "Latency: " + (mean.empty() ? std::string("no answer") : mean) + ", loss " +
                       LossText(c, decimalSeparator) + ", ";
    if (c.Outages == 0)
        return text + "no outage";
    return text + std::to_string(c.Outages) + (c.Outages == 1 ? " outage (" : " outages (") +
           DurationText(c.OutageSeconds) + ")";
}

} // namespace pg
