#pragma once
// The day-count form of a moment: days since 1899-12-30 00:00 as a double,
// the fraction being the time of day (local wall-clock time, millisecond
// resolution). Before the origin the whole part counts back and the fraction
// still counts forward: -1.25 is 1899-12-29 06:00.

namespace pg {

struct CivilDateTime {
    int Year = 1899; // 1 to 9999
    int Month = 12;  // 1 to 12
    int Day = 30;    // 1 to the month's length
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
    int DayOfWeek =
        6; // 0 Sunday to 6 Saturday; filled by DayCountToCivil, ignored by CivilToDayCount
};

// Fields must form a valid moment (as a system clock reading does).
double CivilToDayCount(const CivilDateTime& t);

// False for NaN, infinities and moments outside the years 1 to 9999; the
// time is rounded to the nearest millisecond (23:59:59.9996 is the next day).
bool DayCountToCivil(double dayCount, CivilDateTime& out);

} // namespace pg
