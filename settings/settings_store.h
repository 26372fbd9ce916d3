#pragma once
// The main window's settings calls on the current user's registry, with
// failures shown in the error box owned by `owner`.
#include "core/settings/options.h"
#include "core/settings/registry_accessor.h"
#include "core/settings/settings_target.h"

#include <windows.h>

#include <functional>
#include <string>

namespace pg::settings {

// Fills `options` from the registry (opened read-only), then applies them.
void LoadSettings(HWND owner, TOptions& options, SettingsTarget& target);

// Writes `options` and the automatic start entry named `appTitle` for the
// running program file.
void SaveSettings(HWND owner, const TOptions& options, const std::string& appTitle);

// The same with a failure's text handed to `report` instead of a box.
using FailureReport = std::function<void(const std::string& text)>;
void SaveSettings(const FailureReport& report, const TOptions& options,
                  const std::string& appTitle);

// The same on a given accessor and program path.
void SaveSettings(HWND owner, RegistryAccessor& registry, const TOptions& options,
                  const std::string& appTitle, const std::string& programPath);

// Full path of the running program file.
std::string ProgramPath();

} // namespace pg::settings
