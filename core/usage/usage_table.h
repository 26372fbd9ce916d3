#pragma once
// What the Usage window shows of a period: a month (one line and bar per
// day) or a year (one per month), for one adapter or all, with byte texts,
// and the texts around it.
#include "core/usage/usage_csv.h"
#include "core/usage/usage_history.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

struct UsagePeriod {
    int Year = 1970;
    int Month = 0; // 1 to 12; 0: the whole year

    bool IsYear() const { return Month == 0; }
    bool operator==(const UsagePeriod&) const = default;
};

UsagePeriod MonthOf(const UsageDate& d);
// What a window that showed `shown` when it was `before` shows now, `today`:
// the period that was current moves on with the date (a window left open on
// this month shows the new month after its first day began); any other
// period stays.
UsagePeriod FollowedPeriod(UsagePeriod shown, const UsageDate& before, const UsageDate& today);
// The period before / after, of the same kind (within the years 1 to 9999).
UsagePeriod PreviousPeriod(UsagePeriod p);
UsagePeriod NextPeriod(UsagePeriod p);
// "December 2026" for a month, "2026" for a year.
std::string PeriodCaption(const UsagePeriod& p);
// The period's first and last day, for an adapter (empty: all).
UsageSelection SelectionOf(const UsagePeriod& p, std::string_view adapterName = {});

// Columns: "Date" (a year: "Month"), "Received", "Sent", "Total".
using UsageLine = std::array<std::string, 4>;

struct UsageTable {
    std::vector<UsageBytes> Bars; // one per day or month of the period
    // One per bar up to `today` (none for days or months still to come), then
    // "Total" with the sums of the whole period.
    std::vector<UsageLine> Lines;
};

// The period of `adapterName` (empty: all adapters). Days read "2026-12-01",
// months "January"; bytes are FormatBytes texts with 2 decimals.
void BuildUsageTable(const UsageHistory& history, std::string_view adapterName,
                     const UsagePeriod& period, const UsageDate& today, char decimalSeparator,
                     UsageTable& out);

// The bars of `period` that are past or today: all of a period before
// today's, none of one after it.
int UsageBarsUpTo(const UsagePeriod& period, const UsageDate& today);

// The caption of the button that shows the period of today: "&This month",
// or "&This year" while years are shown.
const char* ThisPeriodCaption(const UsagePeriod& shown);

// The text under bar `i` (0-based) of the chart: the day's number ("1" to
// "31") or the month's initial ("J" ... "D").
std::string UsageAxisLabel(const UsagePeriod& period, int i);

// The hint of bar `i`: its date ("2026-12-01", "December 2026") and figures,
// one a line (a carriage return between them).
std::string UsageBarHint(const UsagePeriod& period, int i, const UsageBytes& bytes,
                         char decimalSeparator);

// The main window's status bar: "Today: 1.23 GB".
void AssignTodayText(std::string& out, uint64_t bytes, char decimalSeparator);
// The chart's scale label: the scale top with 1 decimal, "1.5 GB".
void AssignUsageScaleLabel(std::string& out, uint64_t scaleTop, char decimalSeparator);

} // namespace pg
