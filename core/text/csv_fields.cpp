#include "core/text/csv_fields.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace pg {

namespace {

bool LooksLikeFormula(std::string_view s) {
    return !s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@');
}

} // namespace

std::string Converted(const TextConversion& convert, std::string_view s) {
    return convert ? convert(s) : std::string(s);
}

void AppendCsvField(std::string& out, std::string_view s, CsvUse use) {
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

void AppendCsvNumber(std::string& out, uint64_t v) {
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    out.append(buf.data(), r.ptr);
}

std::size_t AfterByteOrderMark(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    return text.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
}

void ReadCsvRecord(std::string_view text, std::size_t& pos, CsvRecord& r) {
    r.Count = 0;
    r.Malformed = false;
    for (auto& f : r.Fields)
        f.clear();
    const std::size_t start = pos;
    for (;;) {
        std::string* field = r.Count < r.Fields.size() ? &r.Fields[r.Count] : nullptr;
        ++r.Count;
        if (pos < text.size() && text[pos] == '"') {
            ++pos;
            for (;;) {
                if (pos >= text.size()) { // quote left open
                    r.Malformed = true;
                    r.Empty = false;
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
                    r.Malformed = true; // a quote inside an unquoted field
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
        r.Malformed = true;
        while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r')
            ++pos;
        if (pos < text.size() && text[pos++] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
        break;
    }
    r.Empty = !r.Malformed && r.Count == 1 && !r.Fields.empty() && r.Fields[0].empty() &&
              text.substr(start, 1) != "\"";
}

bool IsCsvHeader(const CsvRecord& r, std::string_view header) {
    if (r.Malformed || r.Count > r.Fields.size())
        return false;
    std::size_t field = 0;
    for (std::size_t start = 0;; ++field) {
        const std::size_t comma = std::min(header.find(',', start), header.size());
        if (field >= r.Count || r.Fields[field] != header.substr(start, comma - start))
            return false;
        if (comma == header.size())
            return field + 1 == r.Count;
        start = comma + 1;
    }
}

bool ParseCsvCount(std::string_view s, uint64_t& out) {
    if (s.empty() || s.size() > 20 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

CsvParseResult ReadCsvLines(std::string_view text, std::string_view header, std::size_t fields,
                            const std::function<bool(const CsvRecord&)>& line) {
    CsvParseResult result;
    auto damaged = [&result](std::size_t at) {
        result.Complete = false;
        ++result.Damaged;
        if (result.FirstDamagedLine == 0)
            result.FirstDamagedLine = at;
    };
    std::size_t pos = AfterByteOrderMark(text);
    CsvRecord r(fields);
    std::size_t number = 0;
    bool headerChecked = false;
    while (pos < text.size()) {
        ReadCsvRecord(text, pos, r);
        ++number;
        if (r.Empty)
            continue;
        bool counted = false;
        if (!headerChecked) {
            headerChecked = true;
            if (IsCsvHeader(r, header))
                continue;
            damaged(number); // no header; the line may still hold data
            counted = true;
        }
        if (!r.Malformed && r.Count == fields && line(r)) {
            ++result.Kept;
        } else if (!counted) {
            damaged(number);
        }
    }
    if (!headerChecked)
        damaged(1); // nothing but empty lines
    return result;
}

} // namespace pg
