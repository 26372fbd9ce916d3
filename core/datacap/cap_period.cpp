#include "core/datacap/cap_period.h"

#include "core/common/datetime.h"

#include <algorithm>

namespace pg {
namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The day a period starts on in the given month.
CalendarDate StartIn(int year, int month, int startDay) {
    return {year, month, std::min(startDay, DaysInMonth(year, month))};
}

CalendarDate MonthBefore(int year, int month, int startDay) {
    return month == 1 ? StartIn(year - 1, 12, startDay) : StartIn(year, month - 1, startDay);
}

CalendarDate MonthAfter(int year, int month, int startDay) {
    return month == 12 ? StartIn(year + 1, 1, startDay) : StartIn(year, month + 1, startDay);
}

CalendarDate DayBefore(const CalendarDate& d) {
    if (d.Day > 1)
        return {d.Year, d.Month, d.Day - 1};
    if (d.Month > 1)
        return {d.Year, d.Month - 1, DaysInMonth(d.Year, d.Month - 1)};
    return {d.Year - 1, 12, 31};
}

} // namespace

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year))
        return 29;
    return kDays[std::clamp(month, 1, 12) - 1];
}

std::optional<CalendarDate> DateOfDayCount(double dayCount) {
    CivilDateTime t;
    if (!DayCountToCivil(dayCount, t))
        return std::nullopt;
    return CalendarDate{t.Year, t.Month, t.Day};
}

CapPeriod PeriodContaining(const CalendarDate& today, int startDay) {
    startDay = std::clamp(startDay, MinCapStartDay, MaxCapStartDay);
    CalendarDate first = StartIn(today.Year, today.Month, startDay);
    if (today.Day < first.Day)
        first = MonthBefore(today.Year, today.Month, startDay);
    return {first, DayBefore(MonthAfter(first.Year, first.Month, startDay))};
}

} // namespace pg
