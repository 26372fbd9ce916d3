#pragma once
// The parts the usage and the quality CSV files share: lines of
// "date,adapter,description," and then the counts of the day, sorted by date
// and description, and a reader that loads such lines in any order.
#include "core/text/csv_fields.h"
#include "core/usage/usage_date.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

// What to write: one adapter (by name; empty: all) and an inclusive range of dates.
struct UsageSelection {
    std::string_view AdapterName;
    UsageDate First{1, 1, 1};
    UsageDate Last{9999, 12, 31};
};

// Writes the header line (`header(out)` gives it, without its line end) and
// the selected records of `history`, each ended by `counts(out, day)`, to
// `sink` in pieces. Memory used grows with the number of adapters, not with
// the number of records.
template <typename History, typename Header, typename Counts>
void WriteDayCsv(const History& history, const CsvSink& sink, const TextConversion& toFile,
                 const UsageSelection& selection, CsvUse use, Header header, Counts counts) {
    using Day = typename History::DayType;
    const auto& adapters = history.Adapters();
    std::vector<uint32_t> rank(adapters.size());
    const std::vector<uint32_t> order = history.AdaptersByDescription();
    for (uint32_t i = 0; i < order.size(); ++i)
        rank[order[i]] = i;
    std::vector<std::string> names, descriptions;
    for (const auto& a : adapters) {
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
    header(out);
    out += "\r\n";
    // The records are in date and adapter-number order: one date's records
    // (at most one per adapter) are put in description order on their own.
    std::vector<const Day*> sameDate;
    const auto& days = history.Days();
    for (std::size_t i = 0; i < days.size();) {
        const UsageDate date = days[i].Date;
        sameDate.clear();
        for (; i < days.size() && days[i].Date == date; ++i)
            if (!only || days[i].Adapter == *only)
                sameDate.push_back(&days[i]);
        if (date < selection.First || date > selection.Last)
            continue;
        std::sort(sameDate.begin(), sameDate.end(),
                  [&](const Day* a, const Day* b) { return rank[a->Adapter] < rank[b->Adapter]; });
        for (const Day* d : sameDate) {
            AppendDate(out, d->Date);
            out += ',';
            AppendCsvField(out, names[d->Adapter], use);
            out += ',';
            AppendCsvField(out, descriptions[d->Adapter], use);
            out += ',';
            counts(out, *d);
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

// Adds every line of `text` with `fields` fields, a real date, a non-empty
// adapter and counts that `readCounts(record, counts)` accepts to `into`.
// Lines of the same day and adapter add up; an adapter's description is the
// newest day's non-empty one.
template <typename History, typename ReadCounts>
CsvParseResult ParseDayCsv(std::string_view text, History& into, const TextConversion& fromFile,
                           std::string_view header, std::size_t fields, ReadCounts readCounts) {
    using Day = typename History::DayType;
    // Read first, sorted once at the end: a file in any order loads in
    // n log n. Adapters are looked up by name through a map for the same reason.
    std::vector<Day> records;
    std::map<std::string, uint32_t, std::less<>> numbers;
    struct Newest {
        UsageDate date;
        std::string description;
    };
    std::map<uint32_t, Newest> descriptions; // adapters read here: the newest day's description
    const CsvParseResult result = ReadCsvLines(text, header, fields, [&](const CsvRecord& r) {
        UsageDate date;
        typename History::CountsType counts{};
        if (!ParseDate(r.Fields[0], date) || r.Fields[1].empty() || !readCounts(r, counts))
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
        records.push_back({date, adapter, counts});
        return true;
    });
    for (const auto& [adapter, newest] : descriptions)
        into.AdapterNumber(into.Adapters()[adapter].Name, newest.description);
    into.AddAll(std::move(records));
    return result;
}

} // namespace pg
