#pragma once
// A local wall-clock moment, as a civil date and time or as the day count
// Clock::NowDayCount gives.
#include "core/common/datetime.h"

namespace pg::testing {

inline CivilDateTime CivilAt(int year, int month, int day, int hour = 0, int minute = 0,
                             int second = 0, int millisecond = 0) {
    CivilDateTime t;
    t.Year = year;
    t.Month = month;
    t.Day = day;
    t.Hour = hour;
    t.Minute = minute;
    t.Second = second;
    t.Millisecond = millisecond;
    return t;
}

inline double DayCountAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0) {
    return CivilToDayCount(CivilAt(year, month, day, hour, minute, second, millisecond));
}

} // namespace pg::testing
