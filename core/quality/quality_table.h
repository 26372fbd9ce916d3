#pragma once
// What the Usage window shows of the connection quality of a period (a month
// by day, a year by month, for one adapter or all): the list's "Latency",
// "Loss" and "Outages" cells, the hint of a day or month, and the period's
// summary. Empty cells where nothing was measured.
#include "core/quality/quality_day.h"
#include "core/usage/usage_table.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

// "12 ms" (whole milliseconds, halves to even), "< 1 ms" below 1; empty
// without an answer.
std::string MeanRoundTripText(const QualityCounts& c);
// "0.4 %" (one decimal, halves to even, the user's separator); empty without a request.
std::string LossText(const QualityCounts& c, char decimalSeparator);
// "35 s", "1 min 35 s", "2 h 5 min".
std::string DurationText(uint64_t seconds);
// "0", "1 (35 s)", "2 (1 min 35 s)"; empty when nothing was measured.
std::string OutagesText(const QualityCounts& c);

// Columns "Latency", "Loss", "Outages".
using QualityCells = std::array<std::string, 3>;

struct QualityTable {
    std::vector<QualityCounts> Bars; // one per day or month of the period
    // One per bar up to `today` (as the usage table's lines), then the period's.
    std::vector<QualityCells> Lines;
    QualityCounts Total; // of the whole period
};

void BuildQualityTable(const QualityHistory& history, std::string_view adapterName,
                       const UsagePeriod& period, const UsageDate& today, char decimalSeparator,
                       QualityTable& out);

// A bar's lines for its hint: "Mean round trip: 12 ms", "Loss: 0.4 %",
// "Outages: 1 (35 s)", CR between them; "No latency measured" when nothing was.
std::string QualityHintLines(const QualityCounts& c, char decimalSeparator);
// The period's line: "Latency: 12 ms, loss 0.4 %, 1 outage (35 s)" (the mean round trip);
// "No latency measured in this period" when nothing was.
std::string QualitySummary(const QualityCounts& c, char decimalSeparator);

} // namespace pg
