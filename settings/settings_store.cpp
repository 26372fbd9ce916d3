/*
 * Connects the core load and save routines to the Windows registry and turns the failure text they
 * return into an error box or a callback. The saving overloads that take no accessor meet in the
 * one taking a report, which makes its own accessor with the default access mask.
 */
#include "settings/settings_store.h"

#include "core/settings/settings_store.h"
#include "settings/registry_key_accessor.h"
#include "ui/error_box.h"

#include <vector>

namespace pg::settings {

void LoadSettings(HWND owner, TOptions& options, SettingsTarget& target) {
    RegistryKeyAccessor registry(KEY_READ);
    if (auto failure = pg::LoadSettings(registry, options, target))
        ui::ShowErrorText(owner, *failure);
}

void SaveSettings(HWND owner, RegistryAccessor& registry, const TOptions& options,
                  const std::string& appTitle, const std::string& programPath) {
    if (auto failure = pg::SaveSettings(registry, options, appTitle, programPath))
        ui::ShowErrorText(owner, *failure);
}

void SaveSettings(HWND owner, const TOptions& options, const std::string& appTitle) {
    SaveSettings([owner](const std::string& text) { ui::ShowErrorText(owner, text); }, options,
                 appTitle);
}

void SaveSettings(const FailureReport& report, const TOptions& options,
                  const std::string& appTitle) {
    RegistryKeyAccessor registry;
    if (auto failure = pg::SaveSettings(registry, options, appTitle, ProgramPath()))
        report(*failure);
}

std::string ProgramPath() {
    std::vector<char> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        // A full buffer means truncation: 260 characters grow to 520 and the call repeats. A
        // failed call gives 0 and so ends in an empty string.
        if (n < buf.size())
            return std::string(buf.data(), n);
        buf.resize(buf.size() * 2); // truncated: try a larger buffer
    }
}

} // namespace pg::settings
