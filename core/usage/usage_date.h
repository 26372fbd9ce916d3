#pragma once
// A local calendar day of the usage history, and the texts it is stored and
// shown as ("2026-12-21", "2026-12").
#include <compare>
#include <string>
#include <string_view>

namespace pg {

struct UsageDate {
    int Year = 1970; // 1 to 9999
    int Month = 1;   // 1 to 12
    int Day = 1;     // 1 to the month's length

    auto operator<=>(const UsageDate&) const = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(const UsageDate& d);

// The day a local wall-clock day count (Clock::NowDayCount) falls on; false
// for a count outside the years 1 to 9999. A day with a daylight-saving change
// is one day, however long: only the wall clock's date counts.
bool DateOfDayCount(double dayCount, UsageDate& out);

// The next and the previous day (within the years 1 to 9999).
UsageDate NextDay(UsageDate d);
UsageDate PreviousDay(UsageDate d);

// YYYY-MM-DD, four digits of year.
void AppendDate(std::string& out, const UsageDate& d);
std::string DateText(const UsageDate& d);
// Exactly YYYY-MM-DD naming a real day; false otherwise (`out` unchanged).
bool ParseDate(std::string_view text, UsageDate& out);

} // namespace pg
