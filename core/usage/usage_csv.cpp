/*
 * Supplies the shared day CSV writer and reader with what is particular to usage: the header, the
 * two byte counts and, on request, the quality fields of the same day and adapter.
 */
#include "core/usage/usage_csv.h"

#include "core/quality/quality_csv.h"

#include <optional>
#include <vector>

namespace pg {

namespace {

// The three fields every day CSV starts with, plus the two counts read at indexes 3 and 4.
constexpr std::size_t kFields = 5;

} // namespace

void WriteUsageCsv(const UsageHistory& history, const CsvSink& sink, const TextConversion& toFile,
                   const UsageSelection& selection, CsvUse use, const QualityHistory* quality) {
    // The quality record's number of each adapter, when it has one.
    std::vector<std::optional<uint32_t>> qualityOf;
    // The two histories number their adapters independently, so they are matched by name once
    // here, and the result is indexed by usage adapter number.
    if (quality)
        for (const UsageAdapter& a : history.Adapters())
            qualityOf.push_back(quality->FindAdapter(a.Name));
    WriteDayCsv(
        history, sink, toFile, selection, use,
        [quality](std::string& out) {
            out += kUsageCsvHeader;
            if (quality) {
                out += ',';
                out += kQualityCsvFields;
            }
        },
        [&](std::string& out, const UsageDay& d) {
            AppendCsvNumber(out, d.Bytes.Received);
            out += ',';
            AppendCsvNumber(out, d.Bytes.Sent);
            if (quality) {
                out += ',';
                const auto& q = qualityOf[d.Adapter];
                // An adapter without a quality record gets empty counts, so its line still has as
                // many fields as the header.
                AppendQualityFields(out, q ? quality->OnDay(*q, d.Date) : QualityCounts{});
            }
        });
}

void WriteUsageCsv(const UsageHistory& history, std::string& out, const TextConversion& toFile,
                   const UsageSelection& selection, CsvUse use, const QualityHistory* quality) {
    WriteUsageCsv(
        history, [&out](std::string_view piece) { out += piece; }, toFile, selection, use, quality);
}

UsageParseResult ParseUsageCsv(std::string_view text, UsageHistory& into,
                               const TextConversion& fromFile) {
    return ParseDayCsv(text, into, fromFile, kUsageCsvHeader, kFields,
                       [](const CsvRecord& r, UsageBytes& bytes) {
                           // A bad sent count can leave Received already filled; returning false
                           // makes ParseDayCsv drop the whole line, so nothing half read is added.
                           return ParseCsvCount(r.Fields[3], bytes.Received) &&
                                  ParseCsvCount(r.Fields[4], bytes.Sent);
                       });
}

} // namespace pg
