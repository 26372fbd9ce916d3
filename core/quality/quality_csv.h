#pragma once
// The connection quality record as CSV (see core/text/csv_fields.h): the
// header "date,adapter,description,requests,lost,rtt_mean_ms,rtt_max_ms,
// outages,outage_seconds", then one line per day and adapter, sorted by date
// and description. Dates YYYY-MM-DD; counts in decimal; the mean round trip
// in milliseconds with two decimals ("12.25"), the highest in whole
// milliseconds; both empty on a day without an answer.
#include "core/quality/quality_day.h"
#include "core/text/csv_fields.h"
#include "core/usage/usage_csv.h"

#include <string>
#include <string_view>

namespace pg {

inline constexpr std::string_view kQualityCsvHeader =
    "date,adapter,description,requests,lost,rtt_mean_ms,rtt_max_ms,outages,outage_seconds";

// Appends a mean round trip as the file has it: two decimals, '.' between.
void AppendMeanMs(std::string& out, double ms);
// Appends the six count fields of a line ("requests,...,outage_seconds").
void AppendQualityFields(std::string& out, const QualityCounts& c);
inline constexpr std::string_view kQualityCsvFields =
    "requests,lost,rtt_mean_ms,rtt_max_ms,outages,outage_seconds";

// Writes the header and the selected records to `sink`, in pieces; memory
// used grows with the number of adapters, not with the number of records.
void WriteQualityCsv(const QualityHistory& history, const CsvSink& sink,
                     const TextConversion& toFile = {}, const UsageSelection& selection = {},
                     CsvUse use = CsvUse::History);
// The same, appended to `out`.
void WriteQualityCsv(const QualityHistory& history, std::string& out,
                     const TextConversion& toFile = {}, const UsageSelection& selection = {},
                     CsvUse use = CsvUse::History);

// Adds every line of `text` that parses to `into` (lines of the same day and
// adapter add up; any order; an adapter's description is the one of its
// newest day). A line parses when it has exactly the nine fields, a real
// date, a non-empty adapter, counts below 2^64 with no more lost than
// requests, and a mean (up to two decimals) and a highest round trip when
// there was an answer; without one, both are empty or numbers and unused.
CsvParseResult ParseQualityCsv(std::string_view text, QualityHistory& into,
                               const TextConversion& fromFile = {});

} // namespace pg
