// The usage file parser over any bytes: it never reads out of bounds and
// round-trips what it kept (keys in UTF-8 or not); see day_csv_check.h.
#include "core/usage/usage_csv.h"
#include "tests/fuzz/day_csv_check.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    pg::fuzz::CheckDayCsv<pg::UsageHistory>(
        std::string_view(reinterpret_cast<const char*>(data), size), "usage csv",
        [](std::string_view text, pg::UsageHistory& into) { return pg::ParseUsageCsv(text, into); },
        [](const pg::UsageHistory& h, std::string& out) { pg::WriteUsageCsv(h, out); },
        [](const pg::UsageDay&) {});
    return 0;
}
