#pragma once
// What applying the settings does to the running main window, as calls the
// main window implements; ApplySettings makes them in a fixed order.
#include "core/settings/options.h"

#include <cstdint>
#include <optional>

namespace pg {

// Commands whose checked state the settings decide.
enum class ViewCommand {
    AlwaysOnTop,
    ShowDetails,
    ShowHistoryGraphs,
    ShowGraphInTaskbar,
    ShowToolBar
};

// The four update-speed commands, in the order of the stored `UpdateSpeed`.
enum class SpeedCommand { High, Medium, Low, VeryLow };

class SettingsTarget {
  public:
    virtual ~SettingsTarget() = default;
    // The checked state of the always-on-top command (the loading default).
    virtual bool IsAlwaysOnTopChecked() const = 0;
    // Into or out of the topmost band.
    virtual void SetAlwaysOnTop(bool value) = 0;
    // Sets a command's checked state without running its handler.
    virtual void SetChecked(ViewCommand command, bool checked) = 0;
    // Runs the tool-bar command: it toggles its checked state, shows or hides
    // the tool bar accordingly and rebuilds the adapter panels.
    virtual void ExecuteShowToolBar() = 0;
    // Runs a speed command (sets the refresh period and checks the command).
    virtual void ExecuteUpdateSpeed(SpeedCommand command) = 0;
    // The windows take the stored theme choice (a ThemeChoice) at once.
    virtual void SetTheme(int32_t /*choice*/) {}
};

// The speed command a stored `UpdateSpeed` names; nothing outside 0 to 3.
std::optional<SpeedCommand> SpeedCommandFor(int32_t updateSpeed);

// Refresh period in milliseconds of a speed command: 1, 4, 12 or 40 seconds.
uint32_t RefreshPeriodOf(SpeedCommand command);

// Makes the window reflect `options`; empties VisibleAdapters when all
// adapters are to be shown.
void ApplySettings(TOptions& options, SettingsTarget& target);

} // namespace pg
