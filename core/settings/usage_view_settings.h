#pragma once
// The Usage window's values in the settings key, stored after the data cap's:
// its place and the folder of the last export.
#include "core/settings/options.h"
#include "core/settings/registry_default.h"

#include <cstddef>
#include <cstdint>

namespace pg {

inline constexpr char UsageExportFolderValue[] = "Usage export folder";
inline constexpr std::size_t MaxUsageExportFolderLength = 259; // MAX_PATH less its end
// Window coordinates stay within 16 bits, so that no sum of a stored edge
// and a stored length leaves a 32-bit integer, however the values were edited.
inline constexpr int32_t MinUsageViewEdge = -32768;
inline constexpr int32_t MaxUsageViewEdge = 32767;
inline constexpr int32_t MaxUsageViewLength = 32767;

// Missing or unreadable values take the defaults; edges and lengths outside
// their range are bounded to it (a length below -1 reads -1: the designed size).
void ReadUsageViewValues(TRegistryDefault& reg, TOptions& options, const TOptions& defaults);
void WriteUsageViewValues(TRegistryDefault& reg, const TOptions& options);

} // namespace pg
