#pragma once
// The usage history as CSV (RFC 4180): the header
// "date,adapter,description,received,sent", then one line per day and adapter,
// sorted by date and description; dates YYYY-MM-DD, byte counts in decimal.
// Lines end with CR LF; CR LF, LF and CR alone are all read as line ends. Texts are converted on
// the way out and in (the Win32 side turns its ANSI code page into UTF-8 and back); none keeps the
// bytes.
#include "core/quality/quality_day.h"
#include "core/text/csv_fields.h"
#include "core/usage/day_csv.h"
#include "core/usage/usage_history.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pg {

inline constexpr std::string_view kUsageCsvHeader = "date,adapter,description,received,sent";

// Writes the header and the selected records to `sink`. Memory used grows
// with the number of adapters, not with the number of records.
// With `quality` (an export), each line goes on with the connection quality
// of its day and adapter as quality.csv has it ("requests,lost,rtt_mean_ms,
// rtt_max_ms,outages,outage_seconds"; zeros and empty round trips where
// nothing was measured).
void WriteUsageCsv(const UsageHistory& history, const CsvSink& sink,
                   const TextConversion& toFile = {}, const UsageSelection& selection = {},
                   CsvUse use = CsvUse::History, const QualityHistory* quality = nullptr);
// The same, appended to `out`.
void WriteUsageCsv(const UsageHistory& history, std::string& out, const TextConversion& toFile = {},
                   const UsageSelection& selection = {}, CsvUse use = CsvUse::History,
                   const QualityHistory* quality = nullptr);

using UsageParseResult = CsvParseResult;

// Adds every line of `text` that parses to `into` (lines of the same day and
// adapter add up; the lines may come in any order, and an adapter's
// description is the one of its newest day). A line parses when it has exactly the five fields, a
// real date, a non-empty adapter and two decimal counts below 2^64; a quote left open makes the
// rest of the text one damaged line. Empty lines and a UTF-8 byte-order mark at the start are
// allowed; an empty text has no header and so is not complete.
UsageParseResult ParseUsageCsv(std::string_view text, UsageHistory& into,
                               const TextConversion& fromFile = {});

} // namespace pg
