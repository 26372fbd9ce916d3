#include "core/usage/usage_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace pg {

namespace {

std::string Converted(const TextConversion& convert, std::string_view s) {
    return convert ? convert(s) : std::string(s);
}

bool LooksLikeFormula(std::string_view s) {
    return !s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@');
}

void AppendField(std::string& out, std::string_view s, CsvUse use) {
    const bool guard = use == CsvUse::Export && LooksLikeFormula(s);
    if (!guard && s.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += s;
        return;
    }
    out += '"';
    if (guard)
        out += '\'';
    for (char c : s) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void AppendNumber(std::string& out, uint64_t v) {
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    out.append(buf.data(), r.ptr);
}

constexpr std::size_t kFields = 5;

// One record of the text: up to kFields fields (more only counted).
struct Record {
    std::array<std::string, kFields> fields;
    std::size_t count = 0;
    bool malformed = false;
    bool empty = false;
};

// Reads the record starting at `pos`; moves `pos` past its line end.
void ReadRecord(std::string_view text, std::size_t& pos, Record& r) {
    r.count = 0;
    r.malformed = false;
    for (auto& f : r.fields)
        f.clear();
    const std::size_t start = pos;
    for (;;) {
        std::string* field = r.count < kFields ? &r.fields[r.count] : nullptr;
        ++r.count;
        if (pos < text.size() && text[pos] == '"') {
            ++pos;
            for (;;) {
                if (pos >= text.size()) { // quote left open
                    r.malformed = true;
                    return;
                }
                const char c = text[pos++];
                if (c == '"') {
                    if (pos < text.size() && text[pos] == '"') {
                        ++pos;
                    } else {
                        break;
                    }
                }
                if (field)
                    *field += c;
            }
        } else {
            while (pos < text.size() && text[pos] != ',' && text[pos] != '\r' &&
                   text[pos] != '\n') {
                if (text[pos] == '"')
                    r.malformed = true; // a quote inside an unquoted field
                if (field)
                    *field += text[pos];
                ++pos;
            }
        }
        if (pos >= text.size())
            break;
        const char c = text[pos];
        if (c == ',') {
            ++pos;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++pos;
            if (c == '\r' && pos < text.size() && text[pos] == '\n')
                ++pos;
            break;
        }
        // Text after a closing quote: skip to the line's end.
        r.malformed = true;
        while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r')
            ++pos;
        if (pos < text.size() && text[pos++] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
        break;
    }
    r.empty = !r.malformed && r.count == 1 && r.fields[0].empty() && text.substr(start, 1) != "\"";
}

bool ParseCount(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 20 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool IsHeader(const Record& r) {
    if (r.malformed || r.count != kFields)
        return false;
    std::string line;
    for (std::size_t i = 0; i < kFields; ++i) {
        if (i)
            line += ',';
        line += r.fields[i];
    }
    return line == kUsageCsvHeader;
}

} // namespace

void WriteUsageCsv(const UsageHistory& history, const CsvSink& sink, const TextConversion& toFile,
                   const UsageSelection& selection, CsvUse use) {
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

    constexpr std::size_t kPiece = 64 * 1024;
    std::string out;
    out.reserve(kPiece + 1024);
    out += kUsageCsvHeader;
    out += "\r\n";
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
            AppendField(out, names[d->Adapter], use);
            out += ',';
            AppendField(out, descriptions[d->Adapter], use);
            out += ',';
            AppendNumber(out, d->Bytes.Received);
            out += ',';
            AppendNumber(out, d->Bytes.Sent);
            out += "\r\n";
            if (out.size() >= kPiece) {
                sink(out);
                out.clear();
            }
        }
    }
    if (!out.empty())
        sink(out);
}

void WriteUsageCsv(const UsageHistory& history, std::string& out, const TextConversion& toFile,
                   const UsageSelection& selection, CsvUse use) {
    WriteUsageCsv(
        history, [&out](std::string_view piece) { out += piece; }, toFile, selection, use);
}

UsageParseResult ParseUsageCsv(std::string_view text, UsageHistory& into,
                               const TextConversion& fromFile) {
    UsageParseResult result;
    auto damaged = [&result](std::size_t line) {
        result.Complete = false;
        ++result.Damaged;
        if (result.FirstDamagedLine == 0)
            result.FirstDamagedLine = line;
    };
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    std::size_t pos = text.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
    Record r;
    std::size_t line = 0;
    bool headerChecked = false;
    // Read first, sorted once at the end: a file in any order loads in
    // n log n. Adapters are looked up by name through a map for the same reason.
    std::vector<UsageDay> records;
    std::map<std::string, uint32_t, std::less<>> numbers;
    struct Newest {
        UsageDate date;
        std::string description;
    };
    std::map<uint32_t, Newest> descriptions; // adapters read here: the newest day's description
    while (pos < text.size()) {
        ReadRecord(text, pos, r);
        ++line;
        if (r.empty)
            continue;
        bool counted = false;
        if (!headerChecked) {
            headerChecked = true;
            if (IsHeader(r))
                continue;
            damaged(line); // no header; the line may still hold data
            counted = true;
        }
        UsageDate date;
        UsageBytes bytes;
        const bool ok = !r.malformed && r.count == kFields && ParseDate(r.fields[0], date) &&
                        !r.fields[1].empty() && ParseCount(r.fields[3], bytes.Received) &&
                        ParseCount(r.fields[4], bytes.Sent);
        if (!ok) {
            if (!counted)
                damaged(line);
            continue;
        }
        const std::string name = Converted(fromFile, r.fields[1]);
        std::string description = Converted(fromFile, r.fields[2]);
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
        ++result.Kept;
    }
    if (!headerChecked)
        damaged(1); // nothing but empty lines
    for (const auto& [adapter, newest] : descriptions)
        into.AdapterNumber(into.Adapters()[adapter].Name, newest.description);
    into.AddAll(std::move(records));
    return result;
}

} // namespace pg
