#include "core/quality/quality_csv.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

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
    out = static_cast<double>(w) + static_cast<double>(part.size() == 1 ? p * 10 : p) / 100.0;
    return true;
}

} // namespace

void AppendMeanMs(std::string& out, double ms) {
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
        out += ',';
    }
    out += ',';
    AppendCsvNumber(out, c.Outages);
    out += ',';
    AppendCsvNumber(out, c.OutageSeconds);
}

void WriteQualityCsv(const QualityHistory& history, const CsvSink& sink,
                     const TextConversion& toFile, const UsageSelection& selection, CsvUse use) {
    const auto& adapters = history.Adapters();
    std::vector<uint32_t> rank(adapters.size());
    const std::vector<uint32_t> order = history.AdaptersByDescription();
    for (uint32_t i = 0; i < order.size(); ++i)
        rank[order[i]] = i;
    std::vector<std::string> names, descriptions;
    for (const QualityAdapter& a : adapters) {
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
    out += kQualityCsvHeader;
    out += "\r\n";
    // One date's records (at most one per adapter) go in description order.
    std::vector<const QualityDay*> sameDate;
    const auto& days = history.Days();
    for (std::size_t i = 0; i < days.size();) {
        const UsageDate date = days[i].Date;
        sameDate.clear();
        for (; i < days.size() && days[i].Date == date; ++i)
            if (!only || days[i].Adapter == *only)
                sameDate.push_back(&days[i]);
        if (date < selection.First || date > selection.Last)
            continue;
        std::sort(sameDate.begin(), sameDate.end(), [&](const QualityDay* a, const QualityDay* b) {
            return rank[a->Adapter] < rank[b->Adapter];
        });
        for (const QualityDay* d : sameDate) {
            const QualityCounts& c = d->Counts;
            AppendDate(out, d->Date);
            out += ',';
            AppendCsvField(out, names[d->Adapter], use);
            out += ',';
            AppendCsvField(out, descriptions[d->Adapter], use);
            out += ',';
            AppendQualityFields(out, c);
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

void WriteQualityCsv(const QualityHistory& history, std::string& out, const TextConversion& toFile,
                     const UsageSelection& selection, CsvUse use) {
    WriteQualityCsv(
        history, [&out](std::string_view piece) { out += piece; }, toFile, selection, use);
}

CsvParseResult ParseQualityCsv(std::string_view text, QualityHistory& into,
                               const TextConversion& fromFile) {
    // Read first, sorted once at the end (see ParseUsageCsv).
    std::vector<QualityDay> records;
    std::map<std::string, uint32_t, std::less<>> numbers;
    struct Newest {
        UsageDate date;
        std::string description;
    };
    std::map<uint32_t, Newest> descriptions;
    const CsvParseResult result =
        ReadCsvLines(text, kQualityCsvHeader, kFields, [&](const CsvRecord& r) {
            UsageDate date;
            QualityCounts c;
            if (!ParseDate(r.Fields[0], date) || r.Fields[1].empty() ||
                !ParseCsvCount(r.Fields[3], c.Requests) || !ParseCsvCount(r.Fields[4], c.Lost) ||
                c.Lost > c.Requests || !ParseCsvCount(r.Fields[7], c.Outages) ||
                !ParseCsvCount(r.Fields[8], c.OutageSeconds))
                return false;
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
                c.RttSumMs = mean * static_cast<double>(c.RttCount);
                c.RttMaxMs = highest;
            }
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
            records.push_back({date, adapter, c});
            return true;
        });
    for (const auto& [adapter, newest] : descriptions)
        into.AdapterNumber(into.Adapters()[adapter].Name, newest.description);
    into.AddAll(std::move(records));
    return result;
}

} // namespace pg
