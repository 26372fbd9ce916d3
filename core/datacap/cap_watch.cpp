/*
 * Runs one cap check from the settings, the usage history and the clock. The warned record lives
 * only as text in the options: it is decoded, passed through CheckCap and written back if it
 * differs.
 */
#include "core/datacap/cap_watch.h"

#include "core/datacap/cap_period.h"

namespace pg {

CapLook LookAtCap(TOptions& options, const UsageHistory& history, double nowDayCount) {
    CapLook look;
    UsageDate today;
    if (!options.DataCapOn || !DateOfDayCount(nowDayCount, today))
        return look;
    const CapPeriod period = PeriodContaining(today, options.DataCapStartDay);
    look.On = true;
    look.Cap = CapBytes(options.DataCapGB);
    look.Volume = history.Total(options.DataCapAdapter, period.First, period.Last);

    // Unreadable text counts as nothing warned.
    const CapWarned before = DecodeCapWarned(options.DataCapWarned).value_or(CapWarned{});
    CapWarned warned = before;
    look.Balloon = CheckCap(warned, period.First, look.Volume, look.Cap);
    // A new period changes the record even when no balloon is due.
    if (warned != before) {
        options.DataCapWarned = EncodeCapWarned(warned);
        look.WarnedChanged = true;
    }
    return look;
}

} // namespace pg
