/*
 * Pushes a settings record into the window through SettingsTarget, and maps the stored speed
 * number to a command and that command to its period. ApplySettings can also change the record it
 * is given.
 */
#include "core/settings/settings_target.h"

namespace pg {

std::optional<SpeedCommand> SpeedCommandFor(int32_t updateSpeed) {
    switch (updateSpeed) {
    case 0:
        return SpeedCommand::High;
    case 1:
        return SpeedCommand::Medium;
    case 2:
        return SpeedCommand::Low;
    case 3:
        return SpeedCommand::VeryLow;
    default:
        return std::nullopt;
    }
}

uint32_t RefreshPeriodOf(SpeedCommand command) {
    switch (command) {
    case SpeedCommand::High:
        return 1000;
    case SpeedCommand::Medium:
        return 4000;
    case SpeedCommand::Low:
        return 12000;
    case SpeedCommand::VeryLow:
        return 40000;
    }
    // Reached only by a value outside the enumerators, which gets the period of High.
    return 1000;
}

void ApplySettings(TOptions& options, SettingsTarget& target) {
    target.SetAlwaysOnTop(options.AlwaysOnTop);
    target.SetChecked(ViewCommand::AlwaysOnTop, options.AlwaysOnTop);
    target.SetChecked(ViewCommand::ShowDetails, options.ShowDetails);
    target.SetChecked(ViewCommand::ShowHistoryGraphs, options.ShowHistoryGraphs);
    target.SetChecked(ViewCommand::ShowGraphInTaskbar, options.ShowGraphInTaskbar);
    // The command toggles itself when run, so it ends up at ShowToolbar and
    // its handler shows or hides the tool bar to match.
    target.SetChecked(ViewCommand::ShowToolBar, !options.ShowToolbar);
    target.ExecuteShowToolBar();
    // A number outside 0 to 3 names no command, so none is run.
    if (auto speed = SpeedCommandFor(options.UpdateSpeed))
        target.ExecuteUpdateSpeed(*speed);
    target.SetTheme(options.Theme);
    // An empty list stands for all adapters, so clearing it drops the stored selection from the
    // caller's record too.
    if (options.ShowAllAdapters)
        options.VisibleAdapters.clear();
}

} // namespace pg
