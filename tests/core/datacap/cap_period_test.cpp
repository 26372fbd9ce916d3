#include "core/datacap/cap_period.h"

#include "wall_clock_moment.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pg {

std::ostream& operator<<(std::ostream& os, const UsageDate& d) {
    return os << d.Year << '-' << d.Month << '-' << d.Day;
}

namespace {

TEST(CapPeriod, RunsFromTheStartDayToTheDayBeforeTheNextOne) {
    struct Case {
        UsageDate today;
        int startDay;
        UsageDate first, last;
    } cases[] = {
        {{2026, 12, 21}, 1, {2026, 12, 1}, {2026, 12, 31}},
        {{2026, 1, 1}, 1, {2026, 1, 1}, {2026, 1, 31}},
        {{2026, 12, 14}, 15, {2026, 11, 15}, {2026, 12, 14}},
        {{2026, 12, 15}, 15, {2026, 12, 15}, {2027, 1, 14}},
        {{2027, 1, 5}, 15, {2026, 12, 15}, {2027, 1, 14}}, // across the new year
        // A start day past the month's end is the month's last day.
        {{2026, 2, 15}, 31, {2026, 1, 31}, {2026, 2, 27}},
        {{2026, 2, 28}, 31, {2026, 2, 28}, {2026, 3, 30}},
        {{2026, 3, 30}, 31, {2026, 2, 28}, {2026, 3, 30}},
        {{2026, 3, 31}, 31, {2026, 3, 31}, {2026, 4, 29}},
        {{2026, 4, 30}, 31, {2026, 4, 30}, {2026, 5, 30}},
        {{2026, 12, 31}, 31, {2026, 12, 31}, {2027, 1, 30}},
        {{2027, 1, 15}, 31, {2026, 12, 31}, {2027, 1, 30}},
        {{2026, 3, 1}, 30, {2026, 2, 28}, {2026, 3, 29}},
        {{2026, 2, 28}, 29, {2026, 2, 28}, {2026, 3, 28}},
        // Leap years: 29 February exists, also in 2000, not in 2100.
        {{2028, 2, 28}, 31, {2028, 1, 31}, {2028, 2, 28}},
        {{2028, 2, 29}, 31, {2028, 2, 29}, {2028, 3, 30}},
        {{2028, 2, 28}, 29, {2028, 1, 29}, {2028, 2, 28}},
        {{2028, 3, 1}, 30, {2028, 2, 29}, {2028, 3, 29}},
        {{2000, 2, 29}, 30, {2000, 2, 29}, {2000, 3, 29}},
        {{2100, 2, 28}, 31, {2100, 2, 28}, {2100, 3, 30}},
        // Start days outside 1..31 are bounded.
        {{2026, 12, 21}, 0, {2026, 12, 1}, {2026, 12, 31}},
        {{2026, 12, 21}, -7, {2026, 12, 1}, {2026, 12, 31}},
        {{2026, 4, 29}, 40, {2026, 3, 31}, {2026, 4, 29}},
    };
    for (const Case& c : cases) {
        const CapPeriod p = PeriodContaining(c.today, c.startDay);
        EXPECT_EQ(p.First, c.first) << c.today << " starting on " << c.startDay;
        EXPECT_EQ(p.Last, c.last) << c.today << " starting on " << c.startDay;
    }
}

TEST(CapPeriod, ConsecutivePeriodsLeaveNoDayOutAndCountNoneTwice) {
    for (int startDay = 1; startDay <= 31; ++startDay) {
        UsageDate today{2027, 12, 1};
        CapPeriod p = PeriodContaining(today, startDay);
        for (int i = 0; i < 30; ++i) { // through 2028, a leap year
            const UsageDate next = NextDay(p.Last);
            const CapPeriod after = PeriodContaining(next, startDay);
            ASSERT_EQ(after.First, next) << "start day " << startDay << " after " << p.Last;
            EXPECT_EQ(PeriodContaining(p.Last, startDay), p) << "start day " << startDay;
            p = after;
        }
    }
}

// The clock gives local wall-clock time, so a day with a clock change is one
// day of 23 or 25 hours, and the period turns at the first local moment of
// its start day.
TEST(CapPeriod, TurnsAtLocalMidnightOfTheStartDayWhateverTheClockChanges) {
    using testing::DayCountAt;
    struct Case {
        double moment;
        UsageDate first;
    } cases[] = {
        {DayCountAt(2026, 3, 28, 23, 59, 59, 999), {2026, 2, 28}}, // 29 February: none in 2026
        {DayCountAt(2026, 3, 29, 0, 0), {2026, 3, 29}},
        // Spring forward on the start day: 01:59:59 is followed by 03:00.
        {DayCountAt(2026, 3, 29, 1, 59, 59), {2026, 3, 29}},
        {DayCountAt(2026, 3, 29, 3, 0), {2026, 3, 29}},
        // A clock change at midnight: the day begins at 01:00.
        {DayCountAt(2026, 3, 29, 1, 0), {2026, 3, 29}},
        // Fall back on the period's last day: 02:00 to 03:00 twice.
        {DayCountAt(2026, 4, 28, 2, 30), {2026, 3, 29}},
        {DayCountAt(2026, 4, 28, 23, 59, 59, 999), {2026, 3, 29}},
        {DayCountAt(2026, 4, 29, 0, 0), {2026, 4, 29}},
    };
    for (const Case& c : cases) {
        UsageDate date;
        ASSERT_TRUE(DateOfDayCount(c.moment, date)) << c.moment;
        EXPECT_EQ(PeriodContaining(date, 29).First, c.first) << "at day count " << c.moment;
    }
}

} // namespace
} // namespace pg
