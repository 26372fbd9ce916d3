#pragma once
// The one value of the settings key stored on its own: what the data cap has
// warned of (its row is in the setting table like every other).
#include "core/settings/registry_accessor.h"

#include <string>

namespace pg {

inline constexpr char DataCapWarnedValue[] = "Data cap warned";

// Stores only "Data cap warned", at once, so that a warning given is not
// given again after a crash or a power cut. False when it could not be written.
bool SaveDataCapWarned(RegistryAccessor& registry, const std::string& warned);

} // namespace pg
