// The connection quality file parser over any bytes: it never reads out of
// bounds, keeps only lines it could read (never more lost than sent), and
// what it kept writes out as a file that parses in full back to the same
// record, byte for byte, whether its lines end in CR LF, LF or CR alone.
#include "core/quality/quality_csv.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "quality csv: %s\n", what);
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
    pg::QualityHistory first;
    const pg::CsvParseResult r = pg::ParseQualityCsv(text, first);
    Check(r.Complete == (r.Damaged == 0), "complete means nothing damaged");
    Check((r.FirstDamagedLine == 0) == (r.Damaged == 0), "first damaged line");
    Check(first.Days().size() <= r.Kept, "more records than lines kept");
    for (const pg::QualityDay& d : first.Days()) {
        Check(pg::IsValidDate(d.Date), "a date that is no day");
        Check(d.Adapter < first.Adapters().size(), "an unknown adapter");
        Check(!first.Adapters()[d.Adapter].Name.empty(), "an adapter without a name");
        Check(d.Counts.Lost <= d.Counts.Requests, "more lost than sent");
    }

    std::string written;
    pg::WriteQualityCsv(first, written);
    pg::QualityHistory second;
    const pg::CsvParseResult again = pg::ParseQualityCsv(written, second);
    Check(again.Complete, "a written file does not parse in full");
    Check(again.Kept == first.Days().size(), "a written file has other lines");
    std::string rewritten;
    pg::WriteQualityCsv(second, rewritten);
    Check(rewritten == written, "a written file reads back to another record");
    for (const char* end : {"\n", "\r"}) {
        pg::QualityHistory other;
        Check(pg::ParseQualityCsv(WithLineEnds(written, end), other).Complete,
              "a written file with other line ends does not parse in full");
        std::string back;
        pg::WriteQualityCsv(other, back);
        Check(back == written, "other line ends read back to another record");
    }
    return 0;
}
