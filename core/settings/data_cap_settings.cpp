/*
 * Reads, bounds and writes the data cap's part of the settings record, working on whichever key
 * the caller has open. SaveDataCapWarned stands apart: it opens and closes the settings key itself
 * to store a single value.
 */
#include "core/settings/data_cap_settings.h"

#include "core/datacap/cap_period.h"
#include "core/datacap/cap_warnings.h"
#include "core/settings/settings_store.h"

#include <algorithm>

namespace pg {

void ReadDataCapValues(TRegistryDefault& reg, TOptions& o, const TOptions& defaults) {
    o.DataCapOn = reg.ReadBoolDef(DataCapOnValue, defaults.DataCapOn);
    // The DWORD is read as signed, so a stored 0xFFFFFFFF arrives as -1 and is raised to
    // MinCapGigabytes.
    o.DataCapGB = std::clamp(reg.ReadIntegerDef(DataCapGBValue, defaults.DataCapGB),
                             MinCapGigabytes, MaxCapGigabytes);
    o.DataCapAdapter =
        reg.ReadStringDef(DataCapAdapterValue, defaults.DataCapAdapter, MaxDataCapAdapterLength);
    o.DataCapStartDay =
        std::clamp(reg.ReadIntegerDef(DataCapStartDayValue, defaults.DataCapStartDay),
                   MinCapStartDay, MaxCapStartDay);
    o.DataCapWarned =
        reg.ReadStringDef(DataCapWarnedValue, defaults.DataCapWarned, MaxDataCapWarnedLength);
    if (!DecodeCapWarned(o.DataCapWarned))
        o.DataCapWarned.clear();
}

void WriteDataCapValues(TRegistryDefault& reg, const TOptions& o) {
    reg.WriteBool(DataCapOnValue, o.DataCapOn);
    reg.WriteInteger(DataCapGBValue, o.DataCapGB);
    reg.WriteString(DataCapAdapterValue, o.DataCapAdapter);
    reg.WriteInteger(DataCapStartDayValue, o.DataCapStartDay);
    reg.WriteString(DataCapWarnedValue, o.DataCapWarned);
}

// OpenKey closes the key open before and none is open afterwards, so do not call this in the
// middle of other work on the same accessor.
bool SaveDataCapWarned(RegistryAccessor& registry, const std::string& warned) {
    bool written = false;
    try {
        if (registry.OpenKey(SettingsKeyPath, true)) {
            registry.WriteString(DataCapWarnedValue, warned);
            // Set only after the write returned, so a throwing write leaves it false.
            written = true;
        }
    } catch (const std::exception&) {
    }
    registry.CloseKey();
    return written;
}

} // namespace pg
