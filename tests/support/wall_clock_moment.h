#pragma once
// A local wall-clock moment as the day count Clock::NowDayCount gives.
#include "core/common/datetime.h"

namespace pg::testing {

inline double DayCountAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0) {
    CivilDateTime t;
    t.Year = year;
    t.Month = month;
    t.Day = day;
    t.Hour = hour;
    t.Minute = minute;
    t.Second = second;
    t.Millisecond = millisecond;
    return CivilToDayCount(t);
}

} // namespace pg::testing
