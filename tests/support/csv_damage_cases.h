#pragma once
// A table of damaged day-history files (usage.csv, quality.csv) and what
// reading each must give: the lines kept, the lines damaged and the first of
// them, and the sum of what was kept.
#include "core/text/csv_fields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace pg::testing {

template <typename Sum> struct CsvDamageCase {
    const char* name;
    std::string text;
    std::size_t kept, damaged, first;
    Sum total; // of every adapter and day kept
};

// `parse(text, history)` reads one case's text into a new History.
template <typename History, typename Sum, std::size_t N, typename Parse>
void ExpectCsvDamage(const CsvDamageCase<Sum> (&cases)[N], Parse parse) {
    for (const CsvDamageCase<Sum>& c : cases) {
        History h;
        const CsvParseResult r = parse(std::string_view(c.text), h);
        EXPECT_EQ(r.Complete, c.damaged == 0) << c.name;
        EXPECT_EQ(r.Kept, c.kept) << c.name;
        EXPECT_EQ(r.Damaged, c.damaged) << c.name;
        EXPECT_EQ(r.FirstDamagedLine, c.first) << c.name;
        EXPECT_EQ(h.Sum("", {1, 1, 1}, {9999, 12, 31}), c.total) << c.name;
    }
}

} // namespace pg::testing
