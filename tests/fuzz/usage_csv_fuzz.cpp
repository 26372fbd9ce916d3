// The usage file parser over any bytes: it never reads out of bounds, keeps
// only lines it could read, and what it kept writes out as a file that parses
// in full back to the same history, byte for byte (keys in UTF-8 or not),
// whether its lines end in CR LF, LF or CR alone.
#include "core/usage/usage_csv.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "usage csv: %s\n", what);
        std::abort();
    }
}

// `text` with each line end outside quotes (CR LF) replaced by `end`.
std::string WithLineEnds(const std::string& text, const char* end) {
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pg::UsageHistory first;
    const pg::UsageParseResult r = pg::ParseUsageCsv(text, first);
    Check(r.Complete == (r.Damaged == 0), "complete means nothing damaged");
    Check((r.FirstDamagedLine == 0) == (r.Damaged == 0), "first damaged line");
    Check(first.Days().size() <= r.Kept, "more records than lines kept");
    for (const pg::UsageDay& d : first.Days()) {
        Check(pg::IsValidDate(d.Date), "a date that is no day");
        Check(d.Adapter < first.Adapters().size(), "an unknown adapter");
        Check(!first.Adapters()[d.Adapter].Name.empty(), "an adapter without a name");
    }

    std::string written;
    pg::WriteUsageCsv(first, written);
    pg::UsageHistory second;
    const pg::UsageParseResult again = pg::ParseUsageCsv(written, second);
    Check(again.Complete, "a written file does not parse in full");
    Check(again.Kept == first.Days().size(), "a written file has other lines");
    std::string rewritten;
    pg::WriteUsageCsv(second, rewritten);
    Check(rewritten == written, "a written file reads back to another history");
    for (const char* end : {"\n", "\r"}) {
        pg::UsageHistory other;
        Check(pg::ParseUsageCsv(WithLineEnds(written, end), other).Complete,
              "a written file with other line ends does not parse in full");
        std::string back;
        pg::WriteUsageCsv(other, back);
        Check(back == written, "other line ends read back to another history");
    }
    return 0;
}
