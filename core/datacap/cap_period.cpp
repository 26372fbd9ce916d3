/*
 * Finds a billing period by taking the start day in the current month, stepping back a month if
 * that day is still ahead, and ending the day before the next start.
 */
#include "core/datacap/cap_period.h"

#include <algorithm>

namespace pg {
namespace {

// The day a period starts on in the given month.
UsageDate StartIn(int year, int month, int startDay) {
    return {year, month, std::min(startDay, DaysInMonth(year, month))};
}

UsageDate MonthBefore(int year, int month, int startDay) {
    return month == 1 ? StartIn(year - 1, 12, startDay) : StartIn(year, month - 1, startDay);
}

UsageDate MonthAfter(int year, int month, int startDay) {
    return month == 12 ? StartIn(year + 1, 1, startDay) : StartIn(year, month + 1, startDay);
}

} // namespace

CapPeriod PeriodContaining(const UsageDate& today, int startDay) {
    startDay = std::clamp(startDay, MinCapStartDay, MaxCapStartDay);
    UsageDate first = StartIn(today.Year, today.Month, startDay);
    if (today.Day < first.Day)
        first = MonthBefore(today.Year, today.Month, startDay);
    // Uses the wanted start day, not First.Day, which may be shortened: for day 31, a period from
    // 28 February ends on 30 March, not 27 March.
    return {first, PreviousDay(MonthAfter(first.Year, first.Month, startDay))};
}

} // namespace pg
