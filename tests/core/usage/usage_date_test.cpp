/*
 * Checks the conversions between a fractional day count, a calendar date and its ten-character
 * text, and the step from one day to its neighbours. The tests are tables of cases run through the
 * pg date functions. Functions that can fail return a bool and fill a date passed by reference, so
 * the tests look at the answer and at what became of the date.
 */
#include "core/usage/usage_date.h"

#include "wall_clock_moment.h"

#include <gtest/gtest.h>

namespace {

using pg::UsageDate;

using pg::testing::DayCountAt;

// The pairs sit on both sides of midnight: 23:59:59.999 must stay on the old day and 0:00 must
// open the new one, so the time of day is cut off and not rounded.
TEST(UsageDate, DayOfAWallClockMoment) {
    struct Case {
        double count;
        UsageDate date;
    } cases[] = {
        {DayCountAt(2026, 12, 21, 23, 59, 59, 999), {2026, 12, 21}},
        {DayCountAt(2026, 12, 22), {2026, 12, 22}},
        {DayCountAt(2026, 12, 31, 23, 59, 59, 999), {2026, 12, 31}},
        {DayCountAt(2027, 1, 1), {2027, 1, 1}},
        {DayCountAt(2028, 2, 29, 12), {2028, 2, 29}},
        {DayCountAt(1899, 12, 29, 6),
         {1899, 12, 29}}, // before the origin the fraction still runs forward
    };
    for (const Case& c : cases) {
        UsageDate d;
        ASSERT_TRUE(pg::DateOfDayCount(c.count, d)) << c.count;
        EXPECT_EQ(d, c.date) << c.count;
    }
    UsageDate d;
    // 1e12 days is billions of years, far past 9999-12-31, so no date exists and the answer must
    // be false.
    EXPECT_FALSE(pg::DateOfDayCount(1e12, d));
}

// The form is strict: four, two and two digits with hyphens, no sign and no trailing blank. 2100
// is no leap year because it divides by 100 but not by 400, while 2000 divides by both.
TEST(UsageDate, ParsesOnlyRealDaysInTheStoredForm) {
    struct Case {
        const char* text;
        bool ok;
        UsageDate date;
    } cases[] = {
        {"2026-12-21", true, {2026, 12, 21}},
        {"0001-01-01", true, {1, 1, 1}},
        {"9999-12-31", true, {9999, 12, 31}},
        {"2028-02-29", true, {2028, 2, 29}},
        {"2027-02-29", false, {}},
        {"2100-02-29", false, {}},
        {"2000-02-29", true, {2000, 2, 29}},
        {"2026-04-31", false, {}},
        {"2026-13-01", false, {}},
        {"2026-00-10", false, {}},
        {"0000-01-01", false, {}},
        {"2026-1-01", false, {}},
        {"2026-12-21 ", false, {}},
        {"2026/12/21", false, {}},
        {"+026-12-21", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // A recognisable date goes in so that a rejected text can be seen to leave it untouched.
        UsageDate d{1, 2, 3};
        EXPECT_EQ(pg::ParseDate(c.text, d), c.ok) << c.text;
        EXPECT_EQ(d, (c.ok ? c.date : UsageDate{1, 2, 3})) << c.text;
        if (c.ok) {
            EXPECT_EQ(pg::DateText(d), c.text);
        }
    }
}

TEST(UsageDate, NextAndPreviousCrossMonthsYearsAndLeapDays) {
    struct Case {
        UsageDate day, next;
    } cases[] = {
        {{2026, 12, 21}, {2026, 12, 22}}, {{2026, 12, 31}, {2027, 1, 1}},
        {{2027, 2, 28}, {2027, 3, 1}},    {{2028, 2, 28}, {2028, 2, 29}},
        {{2028, 2, 29}, {2028, 3, 1}},    {{2026, 4, 30}, {2026, 5, 1}},
        {{2026, 11, 30}, {2026, 12, 1}},  {{2026, 1, 31}, {2026, 2, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pg::NextDay(c.day), c.next) << pg::DateText(c.day);
        EXPECT_EQ(pg::PreviousDay(c.next), c.day) << pg::DateText(c.next);
    }
    // Day by day through a leap year: every day once, none skipped.
    int days = 0;
    // The loop leaves when NextDay turns 2028-12-31 into 2029-01-01, after 366 steps.
    for (UsageDate d{2028, 1, 1}; d.Year == 2028; d = pg::NextDay(d)) {
        ASSERT_TRUE(pg::IsValidDate(d)) << pg::DateText(d);
        ++days;
    }
    EXPECT_EQ(days, 366);
    EXPECT_EQ(pg::DaysInMonth(2026, 2), 28);
    EXPECT_EQ(pg::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(pg::DaysInMonth(1900, 2), 28);
    // A month out of range answers 0 days.
    EXPECT_EQ(pg::DaysInMonth(2026, 13), 0);
}

} // namespace
