/*
 * Checks the numbers and texts that show usage for a period, which is a month or, with month 0, a
 * whole year. BuildUsageTable takes a history, an adapter name, the period, today's date and a
 * decimal sign, and fills one bar per day or month, a line for each that has begun, and a total as
 * the last line. The other functions step a period back and forth, give its first and last day,
 * let it follow the date, and format captions, labels and hints. Today is passed in, so the
 * results do not depend on the clock of the machine.
 */
#include "core/usage/usage_table.h"

#include <gtest/gtest.h>

namespace {

using pg::UsageBytes;
using pg::UsagePeriod;

// Sizes go by powers of 1024, as the expected texts show: 1536 bytes are 1.50 KB.
constexpr uint64_t kMB = 1024 * 1024;
constexpr pg::UsageDate kLater{2027, 1, 5}; // today, after every period below

// 28 February has bytes on both adapters, which a table of all adapters must add up; the record of
// 2025 lies outside the periods of 2026.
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
    // February gives 28 lines and "Total". On the 28th 512 + 1536 bytes make 2,00 KB, which vanish
    // in the total when it is rounded to two decimals. A day without traffic still has its line.
    pg::BuildUsageTable(Year2026(), "", {2026, 2}, kLater, ',', t);
    ASSERT_EQ(t.Bars.size(), 28u);
    ASSERT_EQ(t.Lines.size(), 29u);
    EXPECT_EQ(t.Lines[0], (pg::UsageLine{"2026-02-01", "100,00 MB", "10,00 MB", "110,00 MB"}));
    EXPECT_EQ(t.Lines[1], (pg::UsageLine{"2026-02-02", "0 B", "0 B", "0 B"}));
    EXPECT_EQ(t.Lines[27], (pg::UsageLine{"2026-02-28", "2,00 KB", "1,00 KB", "3,00 KB"}));
    EXPECT_EQ(t.Lines[28], (pg::UsageLine{"Total", "100,00 MB", "10,00 MB", "110,00 MB"}));
    EXPECT_EQ(t.Bars[27], (UsageBytes{2048, 1024}));

    // The same table is filled again, so the first content must be replaced, not added to. {WIFI}
    // has nothing on the 1st, so the first bar goes back to zero.
    pg::BuildUsageTable(Year2026(), "{WIFI}", {2026, 2}, kLater, '.', t);
    EXPECT_EQ(t.Lines[28], (pg::UsageLine{"Total", "1.50 KB", "1.00 KB", "2.50 KB"}));
    EXPECT_EQ(t.Bars[0], UsageBytes{});
}

TEST(UsageTable, AYearHasOneLinePerMonth) {
    pg::UsageTable t;
    // Month 0 asks for the whole year: twelve lines named by month and the total, 100 MB of
    // February and 1 MB of March making 101.00 MB.
    pg::BuildUsageTable(Year2026(), "", {2026, 0}, kLater, '.', t);
    ASSERT_EQ(t.Lines.size(), 13u);
    EXPECT_EQ(t.Lines[0][0], "January");
    EXPECT_EQ(t.Lines[1], (pg::UsageLine{"February", "100.00 MB", "10.00 MB", "110.00 MB"}));
    EXPECT_EQ(t.Lines[2], (pg::UsageLine{"March", "1.00 MB", "1.00 MB", "2.00 MB"}));
    EXPECT_EQ(t.Lines[11][0], "December");
    EXPECT_EQ(t.Lines[12], (pg::UsageLine{"Total", "101.00 MB", "11.00 MB", "112.00 MB"}));
    // An unknown adapter is no error: the total stands at its usual place with zeros.
    pg::BuildUsageTable(Year2026(), "{NONE}", {2026, 0}, kLater, '.', t);
    EXPECT_EQ(t.Lines[12], (pg::UsageLine{"Total", "0 B", "0 B", "0 B"}));
}

// Days and months still to come have no line; the total is the whole
// period's, also of traffic a clock set back counted on a later day.
TEST(UsageTable, NoLinesForDaysOrMonthsToComeAndATotalForThePeriod) {
    pg::UsageHistory h = Year2026();
    h.Add(h.AdapterNumber("{LAN}", "Ethernet"), {2026, 2, 20}, {5, 5});
    // The day or month of today has a line: on 14 February there are 14, and the year seen on that
    // day has 2. A period already over has all its lines, and one not yet begun has just "Total".
    struct Case {
        UsagePeriod period;
        pg::UsageDate today;
        std::size_t bars;
        std::size_t lines; // before "Total"
        const char* total;
        const char* last; // the first cell of the last line before "Total"
    } cases[] = {
        {{2026, 2}, {2026, 2, 14}, 28, 14, "110.00 MB", "2026-02-14"},
        {{2026, 2}, {2026, 2, 1}, 28, 1, "110.00 MB", "2026-02-01"},
        {{2026, 2}, {2026, 2, 28}, 28, 28, "110.00 MB", "2026-02-28"},
        {{2026, 2}, {2026, 3, 1}, 28, 28, "110.00 MB", "2026-02-28"},
        {{2026, 3}, {2026, 2, 14}, 31, 0, "2.00 MB", ""},
        {{2026, 2}, {2025, 12, 31}, 28, 0, "110.00 MB", ""},
        {{2026, 0}, {2026, 2, 14}, 12, 2, "112.00 MB", "February"},
        {{2026, 0}, {2026, 12, 31}, 12, 12, "112.00 MB", "December"},
        {{2026, 0}, {2025, 6, 1}, 12, 0, "112.00 MB", ""},
        {{2025, 0}, {2026, 1, 1}, 12, 12, "2 B", "December"},
    };
    for (const Case& c : cases) {
        const std::string what = pg::PeriodCaption(c.period) + " on " + pg::DateText(c.today);
        pg::UsageTable t;
        pg::BuildUsageTable(h, "", c.period, c.today, '.', t);
        EXPECT_EQ(t.Bars.size(), c.bars) << what << ": the chart keeps every bar";
        // The lines below read from the end of Lines, so a wrong size has to stop the test here.
        ASSERT_EQ(t.Lines.size(), c.lines + 1) << what;
        EXPECT_EQ(t.Lines.back()[0], "Total") << what;
        EXPECT_EQ(t.Lines.back()[3], c.total) << what;
        // With no lines c.lines - 1 would wrap around to a huge index.
        if (c.lines > 0) {
            EXPECT_EQ(t.Lines[c.lines - 1][0], c.last) << what;
        }
    }
}

TEST(UsageTable, AxisLabelsHintsAndTheButtonOfTodaysPeriod) {
    // Bar indexes start at 0, so 27 is the 28th of a month, and 10 in a year is November.
    EXPECT_EQ(pg::UsageAxisLabel({2026, 2}, 0), "1");
    EXPECT_EQ(pg::UsageAxisLabel({2026, 2}, 27), "28");
    const char* initials[] = {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(pg::UsageAxisLabel({2026, 0}, m), initials[m]) << m;
    EXPECT_EQ(pg::UsageBarHint({2026, 12}, 0, {100 * kMB, 10 * kMB}, '.'),
              "2026-12-01\rReceived: 100.00 MB\rSent: 10.00 MB\rTotal: 110.00 MB");
    EXPECT_EQ(pg::UsageBarHint({2026, 0}, 10, {1536, 0}, ','),
              "November 2026\rReceived: 1,50 KB\rSent: 0 B\rTotal: 1,50 KB");
    // In a Windows caption the & makes the letter after it the access key.
    EXPECT_STREQ(pg::ThisPeriodCaption({2026, 12}), "&This month");
    EXPECT_STREQ(pg::ThisPeriodCaption({2026, 0}), "&This year");
}

TEST(UsageTable, PeriodsStepByMonthOrYear) {
    // January must step back to December of the year before: plain subtraction would give month 0,
    // which means the whole year. A year keeps its 0 and steps by a year. 2028 is a leap year, so
    // its February ends on the 29th.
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
    for (const Case& c : cases) {
        EXPECT_EQ(pg::PreviousPeriod(c.p), c.previous) << c.caption;
        EXPECT_EQ(pg::NextPeriod(c.p), c.next) << c.caption;
        EXPECT_EQ(pg::PeriodCaption(c.p), c.caption);
        const pg::UsageSelection s = pg::SelectionOf(c.p, "{LAN}");
        EXPECT_EQ(s.First, c.first) << c.caption;
        EXPECT_EQ(s.Last, c.last) << c.caption;
        EXPECT_EQ(s.AdapterName, "{LAN}");
    }
    EXPECT_EQ(pg::MonthOf({2026, 12, 21}), (UsagePeriod{2026, 12}));
}

// A window left open on the current month or year follows the date into
// the next one; one showing another period keeps it.
TEST(UsageTable, TheCurrentPeriodFollowsTheDate) {
    // The shown period moves if it is the one that held the date before; when a year is shown,
    // just the year is compared. It goes straight to the period of today, so a gap from 31 January
    // to 2 March skips February, and it goes back when the clock does.
    struct Case {
        UsagePeriod shown;
        pg::UsageDate before, today;
        UsagePeriod expected;
    } cases[] = {
        {{2026, 12}, {2026, 12, 31}, {2027, 1, 1}, {2027, 1}},  // month and year end
        {{2026, 0}, {2026, 12, 31}, {2027, 1, 1}, {2027, 0}},   // the year shown
        {{2027, 0}, {2027, 1, 31}, {2027, 2, 1}, {2027, 0}},    // a month end inside the year
        {{2027, 1}, {2027, 1, 30}, {2027, 1, 31}, {2027, 1}},   // a day within the month
        {{2026, 11}, {2026, 12, 31}, {2027, 1, 1}, {2026, 11}}, // an earlier month stays
        {{2025, 0}, {2026, 12, 31}, {2027, 1, 1}, {2025, 0}},   // an earlier year stays
        {{2027, 3}, {2027, 2, 28}, {2027, 3, 1}, {2027, 3}},    // a later month stays
        {{2027, 1}, {2027, 1, 31}, {2027, 3, 2}, {2027, 3}},    // a month slept through
        {{2027, 3}, {2027, 3, 1}, {2027, 2, 28}, {2027, 2}},    // the clock set back
    };
    for (const Case& c : cases)
        EXPECT_EQ(pg::FollowedPeriod(c.shown, c.before, c.today), c.expected)
            << pg::PeriodCaption(c.shown) << " " << c.today.Year << "-" << c.today.Month;
}

TEST(UsageTable, TodayAndScaleTexts) {
    std::string s;
    // 1.23 times 1024^3 is 1320702443.52, so this is the smallest whole number of bytes that
    // reaches 1.23 GB.
    pg::AssignTodayText(s, 1320702444, '.');
    EXPECT_EQ(s, "Today: 1.23 GB");
    pg::AssignTodayText(s, 0, ',');
    EXPECT_EQ(s, "Today: 0 B");
    // A scale label has one decimal where the text for today has two: 1610612736 is 1.5 times
    // 1024^3.
    pg::AssignUsageScaleLabel(s, 1610612736, '.');
    EXPECT_EQ(s, "1.5 GB");
    // Beyond 32 bits: a month of a fast link.
    pg::AssignTodayText(s, 32212254720ull + 10737418240ull, '.');
    EXPECT_EQ(s, "Today: 40.00 GB");
    pg::AssignUsageScaleLabel(s, 1099511627776ull, '.');
    EXPECT_EQ(s, "1.0 TB");
}

} // namespace
