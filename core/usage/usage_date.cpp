/*
 * Does the calendar arithmetic of UsageDate on plain year, month and day fields, with DaysInMonth
 * as the one source of month lengths for validation and for stepping. Text goes out through
 * AppendDigits and comes back through Digits. DateOfDayCount and ParseDate write `out` only on
 * success.
 */
#include "core/usage/usage_date.h"

#include "core/common/datetime.h"

namespace pg {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Length 0 for a month out of range also keeps the index below inside kDays.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(const UsageDate& d) {
    return d.Year >= 1 && d.Year <= 9999 && d.Month >= 1 && d.Month <= 12 && d.Day >= 1 &&
           d.Day <= DaysInMonth(d.Year, d.Month);
}

bool DateOfDayCount(double dayCount, UsageDate& out) {
    CivilDateTime t;
    if (!DayCountToCivil(dayCount, t))
        return false;
    out = UsageDate{t.Year, t.Month, t.Day};
    return true;
}

UsageDate NextDay(UsageDate d) {
    // 2024-02-28 gives 02-29, as that month has 29 days; 2023-02-28 falls through to 03-01.
    if (d.Day < DaysInMonth(d.Year, d.Month))
        return {d.Year, d.Month, d.Day + 1};
    if (d.Month < 12)
        return {d.Year, d.Month + 1, 1};
    // 9999-12-31 returns itself, so a loop must not count on the date moving on.
    return d.Year < 9999 ? UsageDate{d.Year + 1, 1, 1} : d;
}

UsageDate PreviousDay(UsageDate d) {
    if (d.Day > 1)
        return {d.Year, d.Month, d.Day - 1};
    if (d.Month > 1)
        return {d.Year, d.Month - 1, DaysInMonth(d.Year, d.Month - 1)};
    return d.Year > 1 ? UsageDate{d.Year - 1, 12, 31} : d;
}

namespace {

void AppendDigits(std::string& out, int value, int digits) {
    char buf[4];
    // Filling from the last digit back pads with zeros: 7 in two digits gives "07".
    for (int i = digits - 1; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buf, static_cast<std::size_t>(digits));
}

bool Digits(std::string_view s, int& value) {
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

void AppendDate(std::string& out, const UsageDate& d) {
    AppendDigits(out, d.Year, 4);
    out += '-';
    AppendDigits(out, d.Month, 2);
    out += '-';
    AppendDigits(out, d.Day, 2);
}

std::string DateText(const UsageDate& d) {
    std::string s;
    AppendDate(s, d);
    return s;
}

bool ParseDate(std::string_view text, UsageDate& out) {
    // The fixed length keeps the substr calls below in range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    UsageDate d;
    if (!Digits(text.substr(0, 4), d.Year) || !Digits(text.substr(5, 2), d.Month) ||
        !Digits(text.substr(8, 2), d.Day) || !IsValidDate(d))
        return false;
    out = d;
    return true;
}

} // namespace pg
