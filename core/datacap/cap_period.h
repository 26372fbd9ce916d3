#pragma once
// The billing period of a monthly data cap: from the start day of one month
// to the day before the start day of the next, in local calendar dates. A
// start day past a month's end means that month's last day, so a plan that
// renews on the 31st renews on 28 or 29 February and on the 30th of April.
#include <compare>
#include <optional>

namespace pg {

struct CalendarDate {
    int Year = 0;
    int Month = 0; // 1 to 12
    int Day = 0;   // 1 to the month's length

    auto operator<=>(const CalendarDate&) const = default;
};

inline constexpr int MinCapStartDay = 1;
inline constexpr int MaxCapStartDay = 31;

int DaysInMonth(int year, int month);

// The local date of a wall-clock day count (as Clock::NowDayCount gives);
// nothing for a moment outside the years 1 to 9999.
std::optional<CalendarDate> DateOfDayCount(double dayCount);

// Both ends inclusive. A period begins at local midnight of First (or at the
// first moment of that day where a clock change skips midnight).
struct CapPeriod {
    CalendarDate First;
    CalendarDate Last;

    bool operator==(const CapPeriod&) const = default;
};

// The period holding `today` for a plan that starts on `startDay` (bounded
// to 1..31 first). `today` must be a valid date.
CapPeriod PeriodContaining(const CalendarDate& today, int startDay);

} // namespace pg
