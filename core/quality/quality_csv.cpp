/*
 * Turns quality counts into the six count fields of a CSV line and back. Both writers hand
 * WriteDayCsv a header and a field callback, the string one by way of the sink one; the reader
 * gives ParseDayCsv a callback that fills one record's counts. A line holds the mean but neither
 * the sum nor the number of answers, so reading derives both again from the mean, the requests and
 * the lost.
 */
#include "core/quality/quality_csv.h"

#include <algorithm>
#include <cmath>

namespace pg {

namespace {

constexpr std::size_t kFields = 9;

// Digits, then optionally '.' and one or two digits, as the file has it; below 10^10 ms.
bool ParseMeanMs(std::string_view s, double& out) {
    const std::size_t dot = s.find('.');
    const std::string_view whole = s.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? "" : s.substr(dot + 1);
    uint64_t w = 0, p = 0;
    if (whole.size() > 10 || !ParseCsvCount(whole, w))
        return false;
    if (dot != std::string_view::npos && (part.size() > 2 || !ParseCsvCount(part, p)))
        return false;
    // A single decimal digit stands for tenths: in "12.5" p is 5 and counts as 50 hundredths,
    // giving 12.50 and not 12.05.
    out = static_cast<double>(w) + static_cast<double>(part.size() == 1 ? p * 10 : p) / 100.0;
    return true;
}

} // namespace

void AppendMeanMs(std::string& out, double ms) {
    // Rounding once, in hundredths, lets a carry reach the whole part: 11.999 becomes 1200 and
    // prints as "12.00". A negative value is raised to 0 before the unsigned cast.
    const auto hundredths = static_cast<uint64_t>(std::llround(std::max(ms, 0.0) * 100.0));
    AppendCsvNumber(out, hundredths / 100);
    out += '.';
    out += static_cast<char>('0' + hundredths / 10 % 10);
    out += static_cast<char>('0' + hundredths % 10);
}

void AppendQualityFields(std::string& out, const QualityCounts& c) {
    AppendCsvNumber(out, c.Requests);
    out += ',';
    AppendCsvNumber(out, c.Lost);
    out += ',';
    if (const auto mean = c.MeanRttMs()) {
        AppendMeanMs(out, *mean);
        out += ',';
        AppendCsvNumber(out, c.RttMaxMs);
    } else {
        // Mean and highest stay empty but keep their commas: three requests, all lost, without an
        // outage give "3,3,,,0,0".
        out += ',';
    }
    out += ',';
    AppendCsvNumber(out, c.Outages);
    out += ',';
    AppendCsvNumber(out, c.OutageSeconds);
}

void WriteQualityCsv(const QualityHistory& history, const CsvSink& sink,
                     const TextConversion& toFile, const UsageSelection& selection, CsvUse use) {
    WriteDayCsv(
        history, sink, toFile, selection, use, [](std::string& out) { out += kQualityCsvHeader; },
        [](std::string& out, const QualityDay& d) { AppendQualityFields(out, d.Counts); });
}

void WriteQualityCsv(const QualityHistory& history, std::string& out, const TextConversion& toFile,
                     const UsageSelection& selection, CsvUse use) {
    WriteQualityCsv(
        history, [&out](std::string_view piece) { out += piece; }, toFile, selection, use);
}

CsvParseResult ParseQualityCsv(std::string_view text, QualityHistory& into,
                               const TextConversion& fromFile) {
    return ParseDayCsv(
        text, into, fromFile, kQualityCsvHeader, kFields, [](const CsvRecord& r, QualityCounts& c) {
            if (!ParseCsvCount(r.Fields[3], c.Requests) || !ParseCsvCount(r.Fields[4], c.Lost) ||
                c.Lost > c.Requests || !ParseCsvCount(r.Fields[7], c.Outages) ||
                !ParseCsvCount(r.Fields[8], c.OutageSeconds))
                return false;
            // Refusing more lost than requests above keeps this subtraction from wrapping.
            c.RttCount = c.Requests - c.Lost;
            const bool answered = c.RttCount > 0;
            // Without an answer the round trips say nothing: empty, or numbers unused.
            double mean = 0;
            uint64_t highest = 0;
            const bool meanRead =
                ParseMeanMs(r.Fields[5], mean) || (!answered && r.Fields[5].empty());
            const bool highestRead =
                ParseCsvCount(r.Fields[6], highest) || (!answered && r.Fields[6].empty());
            if (!meanRead || !highestRead)
                return false;
            if (answered) {
                // With 4 requests, 1 lost and a mean of 12.25 the sum becomes 36.75 over 3
                // answers, so MeanRttMs gives 12.25 again.
                c.RttSumMs = mean * static_cast<double>(c.RttCount);
                c.RttMaxMs = highest;
            }
            return true;
        });
}

} // namespace pg
