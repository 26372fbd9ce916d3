#pragma once
// The settings record in the registry: the values of the setting table below
// SettingsKeyPath (StoredNames()), and the automatic start entry in the
// current user's Run key.
//
// "Visible adapters" holds at most 32 flags (32 bytes, one per flag). When
// VisibleAdapters is longer, the flags from the 33rd on go to the binary
// value "Visible adapters beyond 32" (one byte each), so nothing the user
// hid is lost; the value is deleted when there are 32 flags or fewer.
// Settings stored without it stay readable: a "Number of adapters" above 32
// then yields only the flags that are actually stored. A "Number of
// adapters" above MaxVisibleAdapters, or a "Visible adapters" longer than 32
// bytes, reads as every adapter shown.
#include "core/settings/options.h"
#include "core/settings/registry_accessor.h"
#include "core/settings/settings_target.h"

#include <optional>
#include <string>

namespace pg {

inline constexpr char SettingsKeyPath[] = "Software\\Orvel Soft\\Pulsegauge";
inline constexpr char RunKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char VisibleAdaptersValue[] = "Visible adapters";
inline constexpr char VisibleAdaptersBeyondValue[] = "Visible adapters beyond 32";
inline constexpr std::size_t VisibleAdaptersBytes = 32;
// More adapters than a machine shows (a table of some hundred rows at most).
inline constexpr std::size_t MaxVisibleAdapters = 4096;

inline constexpr char RegistryWriteErrorText[] =
    "Error while writing in the Windows Registry.\rCheck that you have the proper rights.";

// Data of the automatic start entry. The path is quoted: unquoted, a path
// with spaces would let Windows start "C:\Program.exe" instead.
std::string AutoStartCommand(const std::string& programPath);

// Reads every value of the open settings key into `options`; unreadable
// values take their defaults (StoredDefaults(alwaysOnTopDefault)), numbers
// are bounded as their rows say (BoundedOnLoading) and texts that are too
// long or not valid read as their defaults.
void ReadOptions(RegistryAccessor& registry, TOptions& options, bool alwaysOnTopDefault);

// Writes every value into the open settings key, in the stored order;
// throws RegistryError at the first refused write.
void WriteOptions(RegistryAccessor& registry, const TOptions& options);

// Loads `options` from the settings key (opened read-only by the accessor's
// owner), then always applies them. Returns the message of a failure that
// the user must see.
std::optional<std::string> LoadSettings(RegistryAccessor& registry, TOptions& options,
                                        SettingsTarget& target);

// Writes the settings and the automatic start entry named `appTitle`.
// Returns the text of the error box to show, nothing on success.
std::optional<std::string> SaveSettings(RegistryAccessor& registry, const TOptions& options,
                                        const std::string& appTitle,
                                        const std::string& programPath);

} // namespace pg
