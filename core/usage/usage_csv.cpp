#include "core/usage/usage_csv.h"

#include "core/quality/quality_csv.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace pg {

namespace {

constexpr std::size_t kFields = 5;

} // namespace

void WriteUsageCsv(const UsageHistory& history, const CsvSink& sink, const TextConversion& toFile,
                   const UsageSelection& selection, CsvUse use, const QualityHistory* quality) {
    const auto& adapters = history.Adapters();
    std::vector<uint32_t> rank(adapters.size());
    const std::vector<uint32_t> order = history.AdaptersByDescription();
    for (uint32_t i = 0; i < order.size(); ++i)
        rank[order[i]] = i;
    std::vector<std::string> names, descriptions;
    for (const UsageAdapter& a : adapters) {
        names.push_back(Converted(toFile, a.Name));
        descriptions.push_back(Converted(toFile, a.Description));
    }
    std::optional<uint32_t> only;
    if (!selection.AdapterName.empty()) {
        only = history.FindAdapter(selection.AdapterName);
        if (!only)
            only = static_cast<uint32_t>(adapters.size()); // matches no record
    }

    std::string out;
    out.reserve(kCsvPiece + 1024);
    out += kUsageCsvHeader;
    if (quality) {
        out += ',';
        out += kQualityCsvFields;
    }
    out += "\r\n";
    // The quality record's number of each adapter, when it has one.
    std::vector<std::optional<uint32_t>> qualityOf;
    if (quality)
        for (const UsageAdapter& a : adapters)
            qualityOf.push_back(quality->FindAdapter(a.Name));
    // The records are in date and adapter-number order: one date's records
    // (at most one per adapter) are put in description order on their own.
    std::vector<const UsageDay*> sameDate;
    const auto& days = history.Days();
    for (std::size_t i = 0; i < days.size();) {
        const UsageDate date = days[i].Date;
        sameDate.clear();
        for (; i < days.size() && days[i].Date == date; ++i)
            if (!only || days[i].Adapter == *only)
                sameDate.push_back(&days[i]);
        if (date < selection.First || date > selection.Last)
            continue;
        std::sort(sameDate.begin(), sameDate.end(), [&](const UsageDay* a, const UsageDay* b) {
            return rank[a->Adapter] < rank[b->Adapter];
        });
        for (const UsageDay* d : sameDate) {
            AppendDate(out, d->Date);
            out += ',';
            AppendCsvField(out, names[d->Adapter], use);
            out += ',';
            AppendCsvField(out, descriptions[d->Adapter], use);
            out += ',';
            AppendCsvNumber(out, d->Bytes.Received);
            out += ',';
            AppendCsvNumber(out, d->Bytes.Sent);
            if (quality) {
                out += ',';
                const auto& q = qualityOf[d->Adapter];
                AppendQualityFields(out, q ? quality->OnDay(*q, d->Date) : QualityCounts{});
            }
            out += "\r\n";
            if (out.size() >= kCsvPiece) {
                sink(out);
                out.clear();
            }
        }
    }
    if (!out.empty())
        sink(out);
}

void WriteUsageCsv(const UsageHistory& history, std::string& out, const TextConversion& toFile,
                   const UsageSelection& selection, CsvUse use, const QualityHistory* quality) {
    WriteUsageCsv(
        history, [&out](std::string_view piece) { out += piece; }, toFile, selection, use, quality);
}

UsageParseResult ParseUsageCsv(std::string_view text, UsageHistory& into,
                               const TextConversion& fromFile) {
    // Read first, sorted once at the end: a file in any order loads in
    // n log n. Adapters are looked up by name through a map for the same reason.
    std::vector<UsageDay> records;
    std::map<std::string, uint32_t, std::less<>> numbers;
    struct Newest {
        UsageDate date;
        std::string description;
    };
    std::map<uint32_t, Newest> descriptions; // adapters read here: the newest day's description
    const UsageParseResult result =
        ReadCsvLines(text, kUsageCsvHeader, kFields, [&](const CsvRecord& r) {
            UsageDate date;
            UsageBytes bytes;
            if (!ParseDate(r.Fields[0], date) || r.Fields[1].empty() ||
                !ParseCsvCount(r.Fields[3], bytes.Received) ||
                !ParseCsvCount(r.Fields[4], bytes.Sent))
                return false;
            const std::string name = Converted(fromFile, r.Fields[1]);
            std::string description = Converted(fromFile, r.Fields[2]);
            auto known = numbers.find(name);
            if (known == numbers.end())
                known = numbers.emplace(name, into.AdapterNumber(name, {})).first;
            const uint32_t adapter = known->second;
            // The newest day's non-empty description wins; of one day, the last line's.
            if (!description.empty()) {
                auto [newest, added] = descriptions.try_emplace(adapter, Newest{date, {}});
                if (added || !(date < newest->second.date)) {
                    newest->second.date = date;
                    newest->second.description = std::move(description);
                }
            }
            records.push_back({date, adapter, bytes});
            return true;
        });
    for (const auto& [adapter, newest] : descriptions)
        into.AdapterNumber(into.Adapters()[adapter].Name, newest.description);
    into.AddAll(std::move(records));
    return result;
}

} // namespace pg
