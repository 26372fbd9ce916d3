/*
 * Converts between calendar fields and a signed count of days whose fraction is the time of day.
 * Both directions pass through whole days from 1970-01-01, shifted by kOriginFromEpoch, and
 * through whole milliseconds within the day. The sign applies to the day alone: the time is added
 * to its magnitude, so negative counts need their own branch on the way out and an absolute value
 * on the way back.
 */
#include "core/common/datetime.h"

#include <cmath>
#include <cstdint>

namespace pg {

namespace {

constexpr int64_t kMsPerDay = 86400000;
constexpr int64_t kOriginFromEpoch = -25569; // 1899-12-30 in days from 1970-01-01
constexpr int64_t kFirstDay = -693593;       // 0001-01-01
constexpr int64_t kLastDay = 2958465;        // 9999-12-31

// Proleptic Gregorian days from 1970-01-01 and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end of a year; January and
    // February belong to the year before.
    y -= m <= 2;
    // Rounds toward minus infinity, so that the year within the 400-year era stays in 0..399 for
    // negative years too.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The terms take out the leap days before dividing by 365. On the era's last day, 146096, they
    // give 146096 - 100 + 4 - 1 = 145999 and year 399; without the last term it would be year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

} // namespace

double CivilToDayCount(const CivilDateTime& t) {
    const int64_t day =
        DaysFromCivil(t.Year, static_cast<unsigned>(t.Month), static_cast<unsigned>(t.Day)) -
        kOriginFromEpoch;
    const int64_t ms =
        ((static_cast<int64_t>(t.Hour) * 60 + t.Minute) * 60 + t.Second) * 1000 + t.Millisecond;
    const double time = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
    // Day -1 at 06:00 is -1 - 0.25 = -1.25; adding the time would give -0.75, which reads back as
    // 18:00 on day 0.
    return day < 0 ? static_cast<double>(day) - time : static_cast<double>(day) + time;
}

bool DayCountToCivil(double dayCount, CivilDateTime& out) {
    // The lower bound lies a whole day below kFirstDay because the times of that day run downward
    // from it. Passing this test also keeps the integer conversion below in range.
    if (!std::isfinite(dayCount) || dayCount <= static_cast<double>(kFirstDay - 1) ||
        dayCount >= static_cast<double>(kLastDay + 1))
        return false;
    const double whole = std::trunc(dayCount);
    int64_t day = static_cast<int64_t>(whole);
    int64_t ms = std::llround(std::fabs(dayCount - whole) * static_cast<double>(kMsPerDay));
    if (ms >= kMsPerDay) { // rounded up to the next midnight, in the direction the value runs
        ms -= kMsPerDay;
        day += dayCount < 0 ? -1 : 1;
    }
    // Rounding can still leave the range: the last half millisecond of 9999-12-31 becomes day
    // 2958466. `out` is untouched on each false return.
    if (day < kFirstDay || day > kLastDay)
        return false;
    CivilFromDays(day + kOriginFromEpoch, out.Year, out.Month, out.Day);
    out.Millisecond = static_cast<int>(ms % 1000);
    out.Second = static_cast<int>(ms / 1000 % 60);
    out.Minute = static_cast<int>(ms / 60000 % 60);
    out.Hour = static_cast<int>(ms / 3600000);
    // Day 0 was a Saturday.
    out.DayOfWeek = static_cast<int>(((day + 6) % 7 + 7) % 7);
    return true;
}

} // namespace pg
