// What applying the stored settings does to the running window.
#include "app/main_window.h"

namespace pg {

bool TfMain_Pulsegauge::IsAlwaysOnTopChecked() const {
    return actAlwaysOnTop->Checked();
}

// The qualified call reaches the base form's version; unqualified, this method would call itself
// without end.
void TfMain_Pulsegauge::SetAlwaysOnTop(bool value) {
    TNotifyIconForm::SetAlwaysOnTop(value);
}

// Marks the action without executing it. Detailed() and the panel build read these marks, so the
// stored settings have to be applied before the adapter list is first built.
void TfMain_Pulsegauge::SetChecked(ViewCommand command, bool checked) {
    switch (command) {
    case ViewCommand::AlwaysOnTop:
        actAlwaysOnTop->SetChecked(checked);
        break;
    case ViewCommand::ShowDetails:
        actShowDetails->SetChecked(checked);
        break;
    case ViewCommand::ShowHistoryGraphs:
        actShowHistoryGraphs->SetChecked(checked);
        break;
    case ViewCommand::ShowGraphInTaskbar:
        actShowGraphInTaskbar->SetChecked(checked);
        break;
    case ViewCommand::ShowToolBar:
        actShowToolBar->SetChecked(checked);
        break;
    }
}

void TfMain_Pulsegauge::ExecuteShowToolBar() {
    actShowToolBar->Execute();
}

// Executes the speed's action instead of storing a value here, so whatever the action does for a
// user's command also happens for a stored setting. A value outside the four cases does nothing.
void TfMain_Pulsegauge::ExecuteUpdateSpeed(SpeedCommand command) {
    switch (command) {
    case SpeedCommand::High:
        actUpdateSpeedHigh->Execute();
        break;
    case SpeedCommand::Medium:
        actUpdateSpeedMedium->Execute();
        break;
    case SpeedCommand::Low:
        actUpdateSpeedLow->Execute();
        break;
    case SpeedCommand::VeryLow:
        actUpdateSpeedVeryLow->Execute();
        break;
    }
}

} // namespace pg
