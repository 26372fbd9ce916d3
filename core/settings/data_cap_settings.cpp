/*
 * Writes one string under the settings key, reporting a failed open or a throwing write as false
 * and closing the key either way.
 */
#include "core/settings/data_cap_settings.h"

#include "core/settings/settings_store.h"

#include <exception>

namespace pg {

bool SaveDataCapWarned(RegistryAccessor& registry, const std::string& warned) {
    bool written = false;
    try {
        if (registry.OpenKey(SettingsKeyPath, true)) {
            registry.WriteString(DataCapWarnedValue, warned);
            written = true;
        }
    } catch (const std::exception&) {
    }
    registry.CloseKey();
    return written;
}

} // namespace pg
