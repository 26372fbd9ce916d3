#include "settings/options_form.h"

#include "ui/monitor.h"

#include <utility>

namespace pg::settings {

// Every control is placed through design_, at the lengths of the design at
// 96 pixels per inch, so that a change of resolution places it again.
ui::CheckBox& TfOptions::AddCheck(HWND parent, const char* caption, int l, int t, int w,
                                  const char* hint) {
    auto& c = design_.Place(Add<ui::CheckBox>(parent, caption, 0, 0, 0, 0), l, t, w, 17);
    c.SetHint(hint);
    return c;
}

void TfOptions::PlaceNumberBox(controls::TNumberEdit& e, HWND parent, int l, int t, int maxLength,
                               const char* hint) {
    e.Create(parent, 0, 0, 0, 0, NextId());
    design_.Place(e.Handle(), l, t, 41, 21);
    e.SetMaxLength(maxLength);
    SendMessageA(e.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    SetToolTip(e.Handle(), hint);
}

ui::Label& TfOptions::AddLabel(HWND parent, const char* caption, int l, int t) {
    return design_.Place(Add<ui::Label>(parent, caption, 0, 0), l, t);
}

TfOptions::TfOptions(HWND owner, const std::string& appTitle, std::vector<AdapterChoice> adapters)
    : adapters_(std::move(adapters)), design_(*this) {
    OpenOn(ui::MonitorForOwner(owner));
    ui::FormParams p;
    p.className = "TfOptions";
    p.caption = OptionsDialogCaption(appTitle);
    p.owner = owner;
    p.style = ui::FormParams::kDialogStyle;
    p.exStyle = ui::FormParams::kDialogExStyle;
    p.clientWidth = Scaled(kClientWidth);
    p.clientHeight = Scaled(kClientHeight);
    Create(p);
    HWND form = Handle();
    const auto group = [&](const char* caption, int l, int t, int w, int h) -> ui::GroupBox& {
        return design_.Place(Add<ui::GroupBox>(form, caption, 0, 0, 0, 0), l, t, w, h);
    };

    // Created in tab order inside each parent. The number boxes of "General"
    // stand right of its longest label with room to spare at every resolution.
    gbGeneral = &group("General", 10, 5, 321, 126);
    HWND general = gbGeneral->Handle();
    cbAlwaysOnTop =
        &AddCheck(general, "Always on top", 10, 20, 91, "Show window on top of other windows");
    cbStartWithWindows = &AddCheck(general, "Start with Windows", 165, 20, 116,
                                   "Executes the program at session start (as taskbar icon)");
    PlaceNumberBox(edGraphHeight, general, 180, 47, 3,
                   "Height in pixels of the main window history graphs when using simple view");
    PlaceNumberBox(edGraphHeightDetailed, general, 232, 47, 3,
                   "Height in pixels of the main window history graphs when using detailed view");
    const char* rangeHint =
        "Minimum top value of the Y axis for the history graphs (main window and taskbar icon)";
    PlaceNumberBox(edGraphMinimumRange, general, 180, 77, 5, rangeHint);
    lblGraphHeight = &AddLabel(general, "Graph height (simple/detailed):", 10, 50);
    lblGraphHeight->SetHint(
        "Height in pixels of the main window history graphs for the simple/detailed views");
    lblGraphMinimumRange = &AddLabel(general, "Minimum top value for graphs:", 10, 80);
    lblGraphMinimumRange->SetHint(rangeHint);
    lblPixels = &AddLabel(general, "pixels", 282, 50);
    lblKB = &AddLabel(general, "KB/s", 232, 80);
    lblSlash = &AddLabel(general, "/", 224, 50);
    cbShowRatesInBits = &AddCheck(general, "Show rates in bits per second", 10, 103, 176,
                                  "Rates, averages and graph scales in kb/s, Mb/s and Gb/s "
                                  "(1 Mb/s = 1,000,000 bits per second); amounts stay in bytes");

    gbDefault = &group("Default display options", 10, 140, 321, 86);
    HWND def = gbDefault->Handle();
    cbShowHistoryGraphs = &AddCheck(def, "Show history graphs", 10, 20, 121,
                                    "Show history graphs in the main window");
    cbShowGraphInTaskbar = &AddCheck(def, "Show graphs in taskbar icon", 160, 20, 151,
                                     "Show history graphs in the taskbar icon");
    cbShowDetails = &AddCheck(def, "Show adapter details", 10, 40, 121, "Show adapter details");
    cbShowAll =
        &AddCheck(def, "Show all adapters", 160, 40, 106, "Show all adapters at program start");
    cbShowToolbar = &AddCheck(def, "Show toolbar", 10, 60, 81, "Show toolbar");

    rgUpdateSpeed = &design_.Place(
        Add<ui::RadioGroup>(form, "Default update speed", 0, 0, 0, 0,
                            std::vector<std::string>{"High", "Medium", "Low", "Very low"}, 4),
        10, 235, 321, 41);
    rgUpdateSpeed->SetItemIndex(0);

    CreateDataCapGroup();

    btnOK = &design_.Place(Add<ui::Button>(form, "&OK", 0, 0, 0, 0), 83, 430, 81, 26);
    btnOK->SetModalResult(ui::mrOk);
    SetDefaultButton(btnOK);
    btnCancel = &design_.Place(Add<ui::Button>(form, "&Cancel", 0, 0, 0, 0), 178, 430, 81, 26);
    btnCancel->SetModalResult(ui::mrCancel);
    SetCancelButton(btnCancel);

    edGraphHeight.OnExit = [this] { edGraphHeightExit(); };
    edGraphHeightDetailed.OnExit = [this] { edGraphHeightDetailedExit(); };
    edGraphMinimumRange.OnExit = [this] { edGraphMinimumRangeExit(); };
    edDataCapGB.OnExit = [this] { edDataCapGBExit(); };
    edDataCapStartDay.OnExit = [this] { edDataCapStartDayExit(); };
    CenterOnScreen();
}

void TfOptions::CreateDataCapGroup() {
    gbDataCap =
        &design_.Place(Add<ui::GroupBox>(Handle(), "Data cap", 0, 0, 0, 0), 10, 285, 321, 136);
    HWND cap = gbDataCap->Handle();
    cbDataCap = &AddCheck(cap, "Warn before a monthly data cap is reached", 10, 20, 261,
                          "Warn in the notification area when the traffic of the period reaches "
                          "80 % and 100 % of the cap");
    const char* capHint = "The data volume of the plan for one month, received plus sent, in GB";
    PlaceNumberBox(edDataCapGB, cap, 165, 47, 5, capHint);
    const char* countHint = "The adapter whose traffic counts toward the cap, or all adapters";
    cbxDataCapAdapter = &design_.Place(Add<ui::ComboBox>(cap, 0, 0, 0, 0), 165, 77, 146, 150);
    cbxDataCapAdapter->SetHint(countHint);
    for (const AdapterChoice& a : adapters_)
        cbxDataCapAdapter->AddItem(a.description);
    const char* dayHint =
        "The day of the month the plan's period starts on (a day past the month's end means its "
        "last day)";
    PlaceNumberBox(edDataCapStartDay, cap, 165, 107, 2, dayHint);
    lblDataCapGB = &AddLabel(cap, "Cap (GB):", 10, 50);
    lblDataCapGB->SetHint(capHint);
    lblDataCapAdapter = &AddLabel(cap, "Count:", 10, 80);
    lblDataCapAdapter->SetHint(countHint);
    lblDataCapStartDay = &AddLabel(cap, "Month starts on day:", 10, 110);
    lblDataCapStartDay->SetHint(dayHint);
}

void TfOptions::ApplyDpi(int dpi) {
    ui::Form::ApplyDpi(dpi);
    // The number boxes are no controls of the form's: they get its font here.
    for (controls::TNumberEdit* e : {&edGraphHeight, &edGraphHeightDetailed, &edGraphMinimumRange,
                                     &edDataCapGB, &edDataCapStartDay})
        SendMessageA(e->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
    design_.PlaceAll();
}

void TfOptions::edGraphHeightExit() {
    edGraphHeight.SetNumber(RaiseToMinimum(edGraphHeight.Number(), MinGraphHeight));
}

void TfOptions::edGraphHeightDetailedExit() {
    edGraphHeightDetailed.SetNumber(
        RaiseToMinimum(edGraphHeightDetailed.Number(), MinGraphHeightDetailed));
}

void TfOptions::edGraphMinimumRangeExit() {
    edGraphMinimumRange.SetNumber(
        RaiseToMinimum(edGraphMinimumRange.Number(), MinGraphMinimumRange));
}

void TfOptions::edDataCapGBExit() {
    edDataCapGB.SetNumber(RaiseToMinimum(edDataCapGB.Number(), MinDataCapGB));
}

void TfOptions::edDataCapStartDayExit() {
    edDataCapStartDay.SetNumber(BoundStartDay(edDataCapStartDay.Number()));
}

void TfOptions::Load(const OptionsDialogState& s) {
    cbAlwaysOnTop->SetChecked(s.cbAlwaysOnTop);
    cbStartWithWindows->SetChecked(s.cbStartWithWindows);
    cbShowHistoryGraphs->SetChecked(s.cbShowHistoryGraphs);
    cbShowGraphInTaskbar->SetChecked(s.cbShowGraphInTaskbar);
    cbShowDetails->SetChecked(s.cbShowDetails);
    cbShowAll->SetChecked(s.cbShowAll);
    cbShowToolbar->SetChecked(s.cbShowToolbar);
    cbShowRatesInBits->SetChecked(s.cbShowRatesInBits);
    rgUpdateSpeed->SetItemIndex(s.rgUpdateSpeed);
    edGraphHeight.SetNumber(s.edGraphHeight);
    edGraphHeightDetailed.SetNumber(s.edGraphHeightDetailed);
    edGraphMinimumRange.SetNumber(s.edGraphMinimumRange);
    cbDataCap->SetChecked(s.cbDataCap);
    edDataCapGB.SetNumber(s.edDataCapGB);
    edDataCapStartDay.SetNumber(s.edDataCapStartDay);
    int chosen = -1;
    for (std::size_t i = 0; i < adapters_.size(); ++i)
        if (adapters_[i].name == s.cbxDataCapAdapter)
            chosen = static_cast<int>(i);
    cbxDataCapAdapter->SetItemIndex(chosen);
}

OptionsDialogState TfOptions::Read() const {
    OptionsDialogState s;
    s.cbAlwaysOnTop = cbAlwaysOnTop->Checked();
    s.cbStartWithWindows = cbStartWithWindows->Checked();
    s.cbShowHistoryGraphs = cbShowHistoryGraphs->Checked();
    s.cbShowGraphInTaskbar = cbShowGraphInTaskbar->Checked();
    s.cbShowDetails = cbShowDetails->Checked();
    s.cbShowAll = cbShowAll->Checked();
    s.cbShowToolbar = cbShowToolbar->Checked();
    s.cbShowRatesInBits = cbShowRatesInBits->Checked();
    s.rgUpdateSpeed = rgUpdateSpeed->ItemIndex();
    s.edGraphHeight = edGraphHeight.Number();
    s.edGraphHeightDetailed = edGraphHeightDetailed.Number();
    s.edGraphMinimumRange = edGraphMinimumRange.Number();
    s.cbDataCap = cbDataCap->Checked();
    s.edDataCapGB = edDataCapGB.Number();
    s.edDataCapStartDay = edDataCapStartDay.Number();
    const int chosen = cbxDataCapAdapter->ItemIndex();
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < adapters_.size())
        s.cbxDataCapAdapter = adapters_[static_cast<std::size_t>(chosen)].name;
    return s;
}

bool ShowOptionsDialog(TOptions& options, HWND owner, const std::string& appTitle,
                       const std::vector<AdapterChoice>& knownAdapters) {
    // destroyed on every way out
    TfOptions dialog(owner, appTitle, DataCapChoices(knownAdapters, options.DataCapAdapter));
    return RunOptionsDialog(options, dialog);
}

} // namespace pg::settings
