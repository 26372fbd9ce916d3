#pragma once
// The data cap on every tick: the volume of the current period from the
// usage history, the balloon to show when a threshold is first reached, and
// the "Data cap warned" text kept up to date in the settings record.
#include "core/datacap/cap_warnings.h"
#include "core/settings/options.h"
#include "core/usage/usage_history.h"

#include <cstdint>
#include <optional>

namespace pg {

struct CapLook {
    bool On = false;     // the cap is on and the clock gives a date
    uint64_t Volume = 0; // received plus sent of the period, for what is counted
    uint64_t Cap = 0;    // bytes
    std::optional<CapThreshold> Balloon;
    bool WarnedChanged = false; // options.DataCapWarned changed: store it
};

// Looks at the period holding the local moment `nowDayCount` for the
// adapter the options count (all when none is named). With the cap off
// nothing is warned or changed. Allocates only when the warned text changes.
CapLook LookAtCap(TOptions& options, const UsageHistory& history, double nowDayCount);

} // namespace pg
