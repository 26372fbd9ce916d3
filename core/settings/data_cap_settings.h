#pragma once
// The data cap's five values in the settings key, stored after the others.
#include "core/settings/options.h"
#include "core/settings/registry_accessor.h"
#include "core/settings/registry_default.h"

#include <cstddef>
#include <optional>
#include <string>

namespace pg {

inline constexpr char DataCapOnValue[] = "Data cap on";
inline constexpr char DataCapGBValue[] = "Data cap GB";
inline constexpr char DataCapAdapterValue[] = "Data cap adapter";
inline constexpr char DataCapStartDayValue[] = "Data cap start day";
inline constexpr char DataCapWarnedValue[] = "Data cap warned";
// Adapter names are GUID strings, or an interface description of at most 256.
inline constexpr std::size_t MaxDataCapAdapterLength = 512;
inline constexpr std::size_t MaxDataCapWarnedLength = 64;

// Missing or unreadable values take the defaults; numbers outside their
// range are bounded to it; a warned text that does not decode is nothing warned.
void ReadDataCapValues(TRegistryDefault& reg, TOptions& options, const TOptions& defaults);
void WriteDataCapValues(TRegistryDefault& reg, const TOptions& options);

// Stores only "Data cap warned", at once, so that a warning given is not
// given again after a crash or a power cut. False when it could not be written.
bool SaveDataCapWarned(RegistryAccessor& registry, const std::string& warned);

} // namespace pg
