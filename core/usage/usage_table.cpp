/*
 * Turns one period of the usage history, a month or a whole year, into the texts and bars a window
 * shows. A period whose Month is 0 is a year, and most functions here branch on that first.
 * BuildUsageTable has the history fill the bars, asks UsageBarsUpTo how many of them get a line,
 * and formats these through LineOf. The functions keep no state between calls: today's date and
 * the decimal separator come in as arguments.
 */
#include "core/usage/usage_table.h"

#include "core/text/format_bytes.h"

#include <algorithm>

namespace pg {

namespace {

// Indexed from 0, so month m of a date is found at m - 1.
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

UsageLine LineOf(std::string first, const UsageBytes& b, char sep) {
    return {std::move(first), FormatBytes(b.Received, 2, sep), FormatBytes(b.Sent, 2, sep),
            FormatBytes(b.Total(), 2, sep)};
}

} // namespace

UsagePeriod MonthOf(const UsageDate& d) {
    return {d.Year, d.Month};
}

UsagePeriod FollowedPeriod(UsagePeriod shown, const UsageDate& before, const UsageDate& today) {
    // Reduces a date to a period of the same kind as `shown`, so that a year is compared with
    // years and a month with months. With `before` 2026-11-30 and `today` 2026-12-01, a shown
    // November 2026 becomes December 2026, while October 2026 stays.
    const auto current = [&](const UsageDate& d) {
        return shown.IsYear() ? UsagePeriod{d.Year, 0} : MonthOf(d);
    };
    return shown == current(before) ? current(today) : shown;
}

UsagePeriod PreviousPeriod(UsagePeriod p) {
    if (p.IsYear())
        return {p.Year > 1 ? p.Year - 1 : p.Year, 0};
    if (p.Month > 1)
        return {p.Year, p.Month - 1};
    // January goes to December of the year before: {2026, 1} gives {2025, 12}. {1, 1} has nothing
    // before it and comes back unchanged, as the year 1 does.
    return p.Year > 1 ? UsagePeriod{p.Year - 1, 12} : p;
}

UsagePeriod NextPeriod(UsagePeriod p) {
    if (p.IsYear())
        return {p.Year < 9999 ? p.Year + 1 : p.Year, 0};
    if (p.Month < 12)
        return {p.Year, p.Month + 1};
    // December 2026 gives {2027, 1}; {9999, 12} comes back unchanged.
    return p.Year < 9999 ? UsagePeriod{p.Year + 1, 1} : p;
}

std::string PeriodCaption(const UsagePeriod& p) {
    std::string year = std::to_string(p.Year);
    return p.IsYear() ? year : std::string(kMonthNames[p.Month - 1]) + ' ' + year;
}

UsageSelection SelectionOf(const UsagePeriod& p, std::string_view adapterName) {
    if (p.IsYear())
        return {adapterName, {p.Year, 1, 1}, {p.Year, 12, 31}};
    return {adapterName, {p.Year, p.Month, 1}, {p.Year, p.Month, DaysInMonth(p.Year, p.Month)}};
}

// Compares years first and months only within the same year. With today 2026-12-05, November 2026
// gives 30, December 2026 gives 5, January 2027 gives 0 and the year 2026 gives 12.
int UsageBarsUpTo(const UsagePeriod& period, const UsageDate& today) {
    const int bars = period.IsYear() ? 12 : DaysInMonth(period.Year, period.Month);
    if (period.Year != today.Year)
        return period.Year < today.Year ? bars : 0;
    if (period.IsYear())
        return today.Month;
    if (period.Month != today.Month)
        return period.Month < today.Month ? bars : 0;
    return today.Day;
}

void BuildUsageTable(const UsageHistory& history, std::string_view adapterName,
                     const UsagePeriod& period, const UsageDate& today, char decimalSeparator,
                     UsageTable& out) {
    if (period.IsYear())
        history.MonthlyTotals(adapterName, period.Year, out.Bars);
    else
        history.DailyTotals(adapterName, period.Year, period.Month, out.Bars);
    out.Lines.clear();
    // The smaller of the two counts keeps the lines within the bars the history delivered.
    const std::size_t shown =
        std::min(out.Bars.size(), static_cast<std::size_t>(UsageBarsUpTo(period, today)));
    UsageBytes sum;
    for (std::size_t i = 0; i < out.Bars.size(); ++i) {
        // A clock set back may have counted days still to come: the total keeps them.
        sum.Add(out.Bars[i]);
        // Goes on instead of leaving the loop, so that the bars after today still enter the sum.
        if (i >= shown)
            continue;
        const int n = static_cast<int>(i) + 1;
        std::string first = period.IsYear() ? std::string(kMonthNames[i])
                                            : DateText({period.Year, period.Month, n});
        out.Lines.push_back(LineOf(std::move(first), out.Bars[i], decimalSeparator));
    }
    // Added even when no bar has a line, so a period still to come shows its total alone.
    out.Lines.push_back(LineOf("Total", sum, decimalSeparator));
}

const char* ThisPeriodCaption(const UsagePeriod& shown) {
    return shown.IsYear() ? "&This year" : "&This month";
}

std::string UsageAxisLabel(const UsagePeriod& period, int i) {
    if (period.IsYear())
        return i >= 0 && i < 12 ? std::string(1, kMonthNames[i][0]) : std::string();
    return std::to_string(i + 1);
}

std::string UsageBarHint(const UsagePeriod& period, int i, const UsageBytes& bytes,
                         char decimalSeparator) {
    // Bars count from 0, months and days from 1: bar 11 of the year 2026 reads "December 2026".
    std::string text = period.IsYear() ? PeriodCaption({period.Year, i + 1})
                                       : DateText({period.Year, period.Month, i + 1});
    text += "\rReceived: ";
    AppendBytes(text, bytes.Received, 2, decimalSeparator);
    text += "\rSent: ";
    AppendBytes(text, bytes.Sent, 2, decimalSeparator);
    text += "\rTotal: ";
    AppendBytes(text, bytes.Total(), 2, decimalSeparator);
    return text;
}

void AssignTodayText(std::string& out, uint64_t bytes, char decimalSeparator) {
    // Overwrites the caller's string in place, so one kept between calls can reuse its memory.
    out.assign("Today: ");
    AppendBytes(out, bytes, 2, decimalSeparator);
}

void AssignUsageScaleLabel(std::string& out, uint64_t scaleTop, char decimalSeparator) {
    out.clear();
    AppendBytes(out, scaleTop, 1, decimalSeparator);
}

} // namespace pg
