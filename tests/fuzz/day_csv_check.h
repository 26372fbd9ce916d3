#pragma once
// What the usage and the quality file fuzzers both check: the parser's
// counts agree, it keeps only records it could read, and what it kept writes
// out as a file that parses in full back to the same history, byte for byte,
// whether its lines end in CR LF, LF or CR alone.
#include "core/text/csv_fields.h"
#include "core/usage/usage_date.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace pg::fuzz {

inline void Check(bool ok, const char* file, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", file, what);
        std::abort();
    }
}

// `text` with each line end outside quotes (CR LF) replaced by `end`.
inline std::string WithLineEnds(const std::string& text, const char* end) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        if (!quoted && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += end;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// `parse(text, history)` reads a file, `write(history, out)` writes one and
// `checkDay(day)` checks what a kept record holds beyond date and adapter.
template <typename History, typename Parse, typename Write, typename CheckDay>
void CheckDayCsv(std::string_view text, const char* file, Parse parse, Write write,
                 CheckDay checkDay) {
    History first;
    const CsvParseResult r = parse(text, first);
    Check(r.Complete == (r.Damaged == 0), file, "complete means nothing damaged");
    Check((r.FirstDamagedLine == 0) == (r.Damaged == 0), file, "first damaged line");
    Check(first.Days().size() <= r.Kept, file, "more records than lines kept");
    for (const auto& d : first.Days()) {
        Check(IsValidDate(d.Date), file, "a date that is no day");
        Check(d.Adapter < first.Adapters().size(), file, "an unknown adapter");
        Check(!first.Adapters()[d.Adapter].Name.empty(), file, "an adapter without a name");
        checkDay(d);
    }

    std::string written;
    write(first, written);
    History second;
    const CsvParseResult again = parse(written, second);
    Check(again.Complete, file, "a written file does not parse in full");
    Check(again.Kept == first.Days().size(), file, "a written file has other lines");
    std::string rewritten;
    write(second, rewritten);
    Check(rewritten == written, file, "a written file reads back to another history");
    for (const char* end : {"\n", "\r"}) {
        History other;
        Check(parse(WithLineEnds(written, end), other).Complete, file,
              "a written file with other line ends does not parse in full");
        std::string back;
        write(other, back);
        Check(back == written, file, "other line ends read back to another history");
    }
}

} // namespace pg::fuzz
