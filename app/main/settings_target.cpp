// What applying the stored settings does to the running window.
#include "app/main_window.h"
#include "ui/messages.h"
#include "ui/theme.h"

namespace pg {

ui::Action& TfMain_Pulsegauge::Command(ViewCommand command) const {
    switch (command) {
    case ViewCommand::AlwaysOnTop:
        return *actAlwaysOnTop;
    case ViewCommand::ShowDetails:
        return *actShowDetails;
    case ViewCommand::ShowHistoryGraphs:
        return *actShowHistoryGraphs;
    case ViewCommand::ShowGraphInTaskbar:
        return *actShowGraphInTaskbar;
    case ViewCommand::ShowToolBar:
        break;
    }
    return *actShowToolBar;
}

ui::Action& TfMain_Pulsegauge::Command(SpeedCommand command) const {
    switch (command) {
    case SpeedCommand::High:
        return *actUpdateSpeedHigh;
    case SpeedCommand::Medium:
        return *actUpdateSpeedMedium;
    case SpeedCommand::Low:
        return *actUpdateSpeedLow;
    case SpeedCommand::VeryLow:
        break;
    }
    return *actUpdateSpeedVeryLow;
}

bool TfMain_Pulsegauge::IsAlwaysOnTopChecked() const {
    return actAlwaysOnTop->Checked();
}

// The qualified call reaches the base form's version; unqualified, this method would call itself
// without end.
void TfMain_Pulsegauge::SetAlwaysOnTop(bool value) {
    TNotifyIconForm::SetAlwaysOnTop(value);
}

void TfMain_Pulsegauge::SetChecked(ViewCommand command, bool checked) {
    Command(command).SetChecked(checked);
}

void TfMain_Pulsegauge::ExecuteShowToolBar() {
    actShowToolBar->Execute();
}

void TfMain_Pulsegauge::SetTheme(int32_t choice) {
    ui::SetThemeChoice(choice);
    ui::Form::ReloadThemeEverywhere();
}

// The graphs' pictures hold the old colours in their tables: the panels are
// built anew (the history stays in the store), as a rebuild request.
void TfMain_Pulsegauge::ThemeChanged() {
    PostMessageA(Handle(), ui::WM_REBUILD_ADAPTERS, 0, 0);
}

void TfMain_Pulsegauge::ExecuteUpdateSpeed(SpeedCommand command) {
    Command(command).Execute();
}

} // namespace pg
