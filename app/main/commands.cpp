// The main window's commands: views, update speed, adapter list, history,
// stay-on-top, options and About, and the handlers of the panel controls.
#include "about/about_form.h"
#include "app/main_window.h"
#include "settings/options_form.h"
#include "settings/settings_store.h"
#include "shell/application.h"

namespace pg {

void TfMain_Pulsegauge::actShowExecute() {
    TNotifyIconForm::actShowExecute();
    // Texts and graphs are not refreshed while the window is hidden.
    UpdateStatisticsView();
    UpdateTodayText();
}

void TfMain_Pulsegauge::actShowDetailsExecute() {
    // The build stores the place into the view just left and takes the
    // other view's (also when accepted options change the view).
    BuildAdapterList(false);
}

void TfMain_Pulsegauge::actShowHistoryGraphsExecute() {
    BuildAdapterList(false);
}

void TfMain_Pulsegauge::actShowGraphInTaskbarExecute() {
    const bool on = actShowGraphInTaskbar->Checked();
    if (on)
        UpdateTrayGraph();
    else
        ShowPlainIcon();
    // Every selector follows the command, except those of rows at 100 or
    // more, whose tags would name another row's series.
    for (auto& p : panels_)
        p->EnableSelectors(on);
}

void TfMain_Pulsegauge::ShowPlainIcon() {
    // The graph's tip (adapter, maximum) goes with the graph: the designed
    // icon (a copy, the notification icon frees what it is given) and the
    // rates tip in one shell call.
    ComposePlainToolTip(tipNext_);
    NotifyIcon.SetIconAndToolTip(ui::UniqueIcon(CopyIcon(PlainIcon.Get())), tipNext_);
}

void TfMain_Pulsegauge::actShowToolBarExecute() {
    CoolBar->SetVisible(actShowToolBar->Checked());
    Realign();
    BuildAdapterList(false);
}

void TfMain_Pulsegauge::actUpdateSpeedExecute(ui::Action& action, SpeedCommand command) {
    store_.RefreshPeriod = RefreshPeriodOf(command);
    action.SetChecked(true);
    UpdateStatisticsView();
    UpdateTrayGraph();
}

void TfMain_Pulsegauge::actAlwaysOnTopExecute() {
    SetAlwaysOnTop(actAlwaysOnTop->Checked());
}

void TfMain_Pulsegauge::actRefreshListExecute() {
    Timer->SetEnabled(false);
    BuildAdapterList(true);
    ResetHistory();
    Timer->SetEnabled(deps_.startTimer);
}

void TfMain_Pulsegauge::actClearHistoryExecute() {
    Timer->SetEnabled(false);
    ResetHistory();
    Timer->SetEnabled(deps_.startTimer);
}

void TfMain_Pulsegauge::actShowOptionsExecute() {
    if (options_.AlwaysOnTop)
        SetAlwaysOnTop(false);
    const bool graphWasOn = actShowGraphInTaskbar->Checked();
    if (settings::ShowOptionsDialog(options_, Handle(), shell::App().Title, KnownAdapters())) {
        ApplySettings(options_, *this);
        // The graph switched off here shows the designed icon again, as the
        // view command does; nothing would redraw the last graph otherwise.
        if (graphWasOn && !actShowGraphInTaskbar->Checked())
            ShowPlainIcon();
        settings::SaveSettings(Handle(), options_, shell::App().Title);
        BuildAdapterList(false);
        UpdateDataCap();
        UpdateToolTip();
    }
    if (options_.AlwaysOnTop)
        SetAlwaysOnTop(true);
}

void TfMain_Pulsegauge::btnUpdateSpeedClick() {
    actUpdateSpeedHigh->Execute();
}

void TfMain_Pulsegauge::XPSystemButtonClick(int position) {
    std::vector<bool>& visible = options_.VisibleAdapters;
    if (position < 0 || static_cast<size_t>(position) >= visible.size())
        return;
    visible[static_cast<size_t>(position)] = false;
    bool anyVisible = false;
    for (bool v : visible)
        anyVisible = anyVisible || v;
    if (!anyVisible) {
        // The last visible adapter stays.
        visible[static_cast<size_t>(position)] = true;
        return;
    }
    // Posted: the rebuild frees this button, so it runs after the click.
    PostMessageA(Handle(), ui::WM_REBUILD_ADAPTERS, 0, 0);
}

void TfMain_Pulsegauge::RadioTaskbarGraphClick(ui::RadioButton& button) {
    options_.TaskbarGraphIndex = -1;
    if (!button.Checked())
        return;
    options_.TaskbarGraphIndex = button.Tag();
    if (Visible())
        StatusBar->SetFocus();
    if (actShowGraphInTaskbar->Checked())
        UpdateTrayGraph();
}

void TfMain_Pulsegauge::mnAboutClick() {
    // No notification menu while the dialog is open; it comes back on every path.
    shell::IconPopup* popup = NotifyIcon.PopupMenu;
    NotifyIcon.PopupMenu = nullptr;
    struct Reattach {
        shell::TNotifyIcon& icon;
        shell::IconPopup* popup;
        ~Reattach() { icon.PopupMenu = popup; }
    } reattach{NotifyIcon, popup};
    about::ShowAboutDialog(Handle(), !Visible(), about::ProgramVersion);
}

} // namespace pg
