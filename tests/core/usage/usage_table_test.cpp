/*
 * Checks the text table and bar values built from a usage history for a month or a year. A period
 * is a year and a month, where month 0 stands for the whole year. It decides the rows, the
 * caption, the neighbouring periods and the dates selected. The texts for today's usage and the
 * scale label are checked with the same binary units.
 */
#include "core/usage/usage_table.h"

#include <gtest/gtest.h>

namespace {

using pg::UsageBytes;
using pg::UsagePeriod;

constexpr uint64_t kMB = 1024 * 1024;

// On 28 February the two adapters add up to 512 + 1536 = 2048 bytes received. The record of 31
// December 2025 lies just outside the year and must not appear in any total.
pg::UsageHistory Year2026() {
    pg::UsageHistory h;
    const uint32_t lan = h.AdapterNumber("{LAN}", "Ethernet");
    const uint32_t wifi = h.AdapterNumber("{WIFI}", "Wireless");
    h.Add(lan, {2026, 2, 1}, {100 * kMB, 10 * kMB});
    h.Add(lan, {2026, 2, 28}, {512, 0});
    h.Add(wifi, {2026, 2, 28}, {1536, 1024});
    h.Add(wifi, {2026, 3, 1}, {kMB, kMB});
    h.Add(lan, {2025, 12, 31}, {1, 1});
    return h;
}

TEST(UsageTable, AMonthHasOneLinePerDayAndItsTotals) {
    pg::UsageTable t;
    pg::BuildUsageTable(Year2026(), "", {2026, 2}, ',', t);
    ASSERT_EQ(t.Bars.size(), 28u);
    // 28 days plus the line of totals, which comes last and has no bar.
    ASSERT_EQ(t.Lines.size(), 29u);
    EXPECT_EQ(t.Lines[0], (pg::UsageLine{"2026-02-01", "100,00 MB", "10,00 MB", "110,00 MB"}));
    EXPECT_EQ(t.Lines[1], (pg::UsageLine{"2026-02-02", "0 B", "0 B", "0 B"}));
    EXPECT_EQ(t.Lines[27], (pg::UsageLine{"2026-02-28", "2,00 KB", "1,00 KB", "3,00 KB"}));
    // The exact sum is 100 MB and 2 KB received; the 2 KB vanish in rounding to two decimals.
    EXPECT_EQ(t.Lines[28], (pg::UsageLine{"Total", "100,00 MB", "10,00 MB", "110,00 MB"}));
    EXPECT_EQ(t.Bars[27], (UsageBytes{2048, 1024}));

    // The same table object is filled again, so the earlier lines and bars must be replaced and
    // not extended.
    pg::BuildUsageTable(Year2026(), "{WIFI}", {2026, 2}, '.', t);
    EXPECT_EQ(t.Lines[28], (pg::UsageLine{"Total", "1.50 KB", "1.00 KB", "2.50 KB"}));
    EXPECT_EQ(t.Bars[0], UsageBytes{});
}

TEST(UsageTable, AYearHasOneLinePerMonth) {
    pg::UsageTable t;
    pg::BuildUsageTable(Year2026(), "", {2026, 0}, '.', t);
    ASSERT_EQ(t.Lines.size(), 13u);
    EXPECT_EQ(t.Lines[0][0], "January");
    EXPECT_EQ(t.Lines[1], (pg::UsageLine{"February", "100.00 MB", "10.00 MB", "110.00 MB"}));
    EXPECT_EQ(t.Lines[2], (pg::UsageLine{"March", "1.00 MB", "1.00 MB", "2.00 MB"}));
    EXPECT_EQ(t.Lines[11][0], "December");
    // February and March together: 100 + 1 = 101 MB received, 10 + 1 = 11 MB sent.
    EXPECT_EQ(t.Lines[12], (pg::UsageLine{"Total", "101.00 MB", "11.00 MB", "112.00 MB"}));
    pg::BuildUsageTable(Year2026(), "{NONE}", {2026, 0}, '.', t);
    EXPECT_EQ(t.Lines[12], (pg::UsageLine{"Total", "0 B", "0 B", "0 B"}));
}

TEST(UsageTable, PeriodsStepByMonthOrYear) {
    struct Case {
        UsagePeriod p, previous, next;
        const char* caption;
        pg::UsageDate first, last;
    } cases[] = {
        {{2026, 12}, {2026, 11}, {2027, 1}, "December 2026", {2026, 12, 1}, {2026, 12, 31}},
        {{2026, 1}, {2025, 12}, {2026, 2}, "January 2026", {2026, 1, 1}, {2026, 1, 31}},
        {{2028, 2}, {2028, 1}, {2028, 3}, "February 2028", {2028, 2, 1}, {2028, 2, 29}},
        {{2026, 0}, {2025, 0}, {2027, 0}, "2026", {2026, 1, 1}, {2026, 12, 31}},
    };
    // Stepping keeps the kind of period: a month moves by a month, across the year if needed, and
    // a year by a year.
    for (const Case& c : cases) {
        EXPECT_EQ(pg::PreviousPeriod(c.p), c.previous) << c.caption;
        EXPECT_EQ(pg::NextPeriod(c.p), c.next) << c.caption;
        EXPECT_EQ(pg::PeriodCaption(c.p), c.caption);
        // First and last day are both part of the selection, so February 2028 ends on the 29th.
        const pg::UsageSelection s = pg::SelectionOf(c.p, "{LAN}");
        EXPECT_EQ(s.First, c.first) << c.caption;
        EXPECT_EQ(s.Last, c.last) << c.caption;
        EXPECT_EQ(s.AdapterName, "{LAN}");
    }
    EXPECT_EQ(pg::MonthOf({2026, 12, 21}), (UsagePeriod{2026, 12}));
}

TEST(UsageTable, TodayAndScaleTexts) {
    std::string s;
    // 1320702444 / 1073741824 is 1.23, so a GB here is 2^30 bytes.
    pg::AssignTodayText(s, 1320702444, '.');
    EXPECT_EQ(s, "Today: 1.23 GB");
    pg::AssignTodayText(s, 0, ',');
    EXPECT_EQ(s, "Today: 0 B");
    // The scale label has one decimal where the other texts have two.
    pg::AssignUsageScaleLabel(s, 1610612736, '.');
    EXPECT_EQ(s, "1.5 GB");
    // Beyond 32 bits: a month of a fast link.
    pg::AssignTodayText(s, 32212254720ull + 10737418240ull, '.');
    EXPECT_EQ(s, "Today: 40.00 GB");
    pg::AssignUsageScaleLabel(s, 1099511627776ull, '.');
    EXPECT_EQ(s, "1.0 TB");
}

} // namespace
