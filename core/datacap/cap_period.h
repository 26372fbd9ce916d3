#pragma once
// The billing period of a monthly data cap: from the start day of one month
// to the day before the start day of the next, in local calendar dates. A
// start day past a month's end means that month's last day, so a plan that
// renews on the 31st renews on 28 or 29 February and on the 30th of April.
#include "core/usage/usage_date.h"

namespace pg {

inline constexpr int MinCapStartDay = 1;
inline constexpr int MaxCapStartDay = 31;

// Both ends inclusive. A period begins at local midnight of First (or at the
// first moment of that day where a clock change skips midnight).
struct CapPeriod {
    UsageDate First;
    UsageDate Last;

    bool operator==(const CapPeriod&) const = default;
};

// The period holding `today` for a plan that starts on `startDay` (bounded
// to 1..31 first). `today` must be a valid date.
CapPeriod PeriodContaining(const UsageDate& today, int startDay);

} // namespace pg
