// The connection quality file parser over any bytes: it never reads out of
// bounds, keeps only lines it could read (never more lost than sent), and
// round-trips what it kept; see day_csv_check.h.
#include "core/quality/quality_csv.h"
#include "tests/fuzz/day_csv_check.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    pg::fuzz::CheckDayCsv<pg::QualityHistory>(
        std::string_view(reinterpret_cast<const char*>(data), size), "quality csv",
        [](std::string_view text, pg::QualityHistory& into) {
            return pg::ParseQualityCsv(text, into);
        },
        [](const pg::QualityHistory& h, std::string& out) { pg::WriteQualityCsv(h, out); },
        [](const pg::QualityDay& d) {
            pg::fuzz::Check(d.Counts.Lost <= d.Counts.Requests, "quality csv",
                            "more lost than sent");
        });
    return 0;
}
