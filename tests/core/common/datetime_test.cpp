/*
 * Checks the conversion between a civil date and time and a double that counts days from
 * 1899-12-30, in both directions. The whole part is the day and the fraction the time of day.
 * Moment builds the inputs and ExpectSameMoment compares the results, while the weekday is checked
 * only in the table of known days.
 */
#include "core/common/datetime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using pg::CivilDateTime;

CivilDateTime Moment(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    CivilDateTime t;
    t.Year = y;
    t.Month = mo;
    t.Day = d;
    t.Hour = h;
    t.Minute = mi;
    t.Second = s;
    t.Millisecond = ms;
    return t;
}

// DayOfWeek is left out because Moment does not set it, so the expected side has no weekday to
// compare with.
void ExpectSameMoment(const CivilDateTime& a, const CivilDateTime& b) {
    EXPECT_EQ(a.Year, b.Year);
    EXPECT_EQ(a.Month, b.Month);
    EXPECT_EQ(a.Day, b.Day);
    EXPECT_EQ(a.Hour, b.Hour);
    EXPECT_EQ(a.Minute, b.Minute);
    EXPECT_EQ(a.Second, b.Second);
    EXPECT_EQ(a.Millisecond, b.Millisecond);
}

TEST(DayCount, CivilDatesMapToKnownDayNumbersAndBack) {
    struct Case {
        CivilDateTime civil;
        // The fraction's size is the time of day on either side of zero: -1.25 is day -1, December
        // 29, at 06:00, not a quarter day before it.
        double days;
        // 0 is Sunday and 6 is Saturday.
        int dayOfWeek;
    } cases[] = {
        {Moment(1899, 12, 30), 0, 6},
        {Moment(1899, 12, 31), 1, 0},
        {Moment(1900, 1, 1), 2, 1},
        {Moment(1900, 3, 1), 61, 4}, // 1900 is no leap year
        {Moment(2000, 2, 29), 36585, 2},
        {Moment(2100, 3, 1), 73110, 1},
        {Moment(2026, 12, 21, 12), 46377.5, 1},
        {Moment(2026, 12, 21, 6), 46377.25, 1},
        {Moment(1899, 12, 29, 6), -1.25, 5}, // before the origin the fraction counts forward
        {Moment(1600, 3, 1), -109511, 3},
        {Moment(1, 1, 1), -693593, 1},
        {Moment(9999, 12, 31, 18), 2958465.75, 5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(pg::CivilToDayCount(c.civil), c.days) << c.days;
        CivilDateTime back;
        ASSERT_TRUE(pg::DayCountToCivil(c.days, back)) << c.days;
        ExpectSameMoment(back, c.civil);
        EXPECT_EQ(back.DayOfWeek, c.dayOfWeek) << c.days;
    }
}

TEST(DayCount, MillisecondsSurviveTheRoundTrip) {
    // The 1899 moment lies on day -2 with a fraction just under one, so its count is just above
    // -3; plain addition of day and time would land on another day.
    const CivilDateTime cases[] = {
        Moment(2026, 12, 21, 23, 59, 59, 999), Moment(2026, 12, 21, 0, 0, 0, 1),
        Moment(2024, 2, 29, 13, 7, 42, 500),   Moment(1970, 1, 1, 8, 30, 15, 250),
        Moment(1899, 12, 28, 23, 59, 59, 999),
    };
    for (const auto& c : cases) {
        CivilDateTime back;
        ASSERT_TRUE(pg::DayCountToCivil(pg::CivilToDayCount(c), back));
        ExpectSameMoment(back, c);
    }
}

TEST(DayCount, RoundingUpToMidnightMovesToTheNextDay) {
    CivilDateTime t;
    // 1e-10 of a day is 8.64 microseconds, less than half a millisecond, so the time rounds to
    // 24:00 and has to carry into the date.
    ASSERT_TRUE(pg::DayCountToCivil(46377.0 - 1e-10, t)); // a hair before midnight
    ExpectSameMoment(t, Moment(2026, 12, 21));
    // With the fraction counting forward, this is day -1 at 8.64 microseconds past midnight, so it
    // rounds down and stays on the 29th.
    ASSERT_TRUE(pg::DayCountToCivil(-1.0 - 1e-10, t)); // the same before the origin
    ExpectSameMoment(t, Moment(1899, 12, 29));
}

TEST(DayCount, RejectsValuesWithoutAMoment) {
    // The accepted days run from -693593 (0001-01-01) to those of 9999-12-31, so -693594 and
    // 2958466 are the nearest whole days outside. 1e300 fits no integer type, so the range has to
    // be checked before the value is converted to one.
    const double cases[] = {std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            2958466.0, // 10000-01-01
                            -693594.0,
                            1e300,
                            -1e300};
    for (double v : cases) {
        CivilDateTime t;
        EXPECT_FALSE(pg::DayCountToCivil(v, t)) << v;
    }
}

} // namespace
