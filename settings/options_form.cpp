#include "settings/options_form.h"

#include "ui/monitor.h"

#include <utility>

namespace pg::settings {
namespace {

ui::CheckBox& AddCheck(ui::Form& f, HWND parent, const char* caption, int l, int t, int w,
                       const char* hint) {
    auto& c =
        f.Add<ui::CheckBox>(parent, caption, f.Scaled(l), f.Scaled(t), f.Scaled(w), f.Scaled(17));
    c.SetHint(hint);
    return c;
}

void PlaceNumberBox(ui::Form& f, controls::TNumberEdit& e, HWND parent, int l, int t, int maxLength,
                    const char* hint) {
    e.Create(parent, f.Scaled(l), f.Scaled(t), f.Scaled(41), f.Scaled(21), f.NextId());
    e.SetMaxLength(maxLength);
    SendMessageA(e.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(f.Font()), FALSE);
    f.SetToolTip(e.Handle(), hint);
}

} // namespace

TfOptions::TfOptions(HWND owner, const std::string& appTitle, std::vector<AdapterChoice> adapters)
    : adapters_(std::move(adapters)) {
    OpenOn(ui::MonitorForOwner(owner));
    // The design's lengths at 96 pixels per inch (the font grows with the resolution).
    const auto S = [this](int designed) { return Scaled(designed); };
    ui::FormParams p;
    p.className = "TfOptions";
    p.caption = OptionsDialogCaption(appTitle);
    p.owner = owner;
    p.style = ui::FormParams::kDialogStyle;
    p.exStyle = ui::FormParams::kDialogExStyle;
    p.clientWidth = S(342);
    p.clientHeight = S(443);
    Create(p);
    HWND form = Handle();

    // Created in tab order inside each parent.
    gbGeneral = &Add<ui::GroupBox>(form, "General", S(10), S(5), S(321), S(106));
    HWND general = gbGeneral->Handle();
    cbAlwaysOnTop = &AddCheck(*this, general, "Always on top", 10, 20, 91,
                              "Show window on top of other windows");
    cbStartWithWindows = &AddCheck(*this, general, "Start with Windows", 165, 20, 116,
                                   "Executes the program at session start (as taskbar icon)");
    PlaceNumberBox(*this, edGraphHeight, general, 165, 47, 3,
                   "Height in pixels of the main window history graphs when using simple view");
    PlaceNumberBox(*this, edGraphHeightDetailed, general, 215, 47, 3,
                   "Height in pixels of the main window history graphs when using detailed view");
    const char* rangeHint =
        "Minimum top value of the Y axis for the history graphs (main window and taskbar icon)";
    PlaceNumberBox(*this, edGraphMinimunRange, general, 165, 77, 5, rangeHint);
    lblGraphHeight = &Add<ui::Label>(general, "Graph height (simple/detailed):", S(10), S(50));
    lblGraphHeight->SetHint(
        "Height in pixels of the main window history graphs when for simple/detailed views");
    lblGraphMinimunRange = &Add<ui::Label>(general, "Minimum top value for graphs:", S(10), S(80));
    lblGraphMinimunRange->SetHint(rangeHint);
    lblPixels = &Add<ui::Label>(general, "pixels", S(265), S(50));
    lblKB = &Add<ui::Label>(general, "KB/s", S(215), S(80));
    lblSlash = &Add<ui::Label>(general, "/", S(209), S(50));

    gbDefault = &Add<ui::GroupBox>(form, "Default display options", S(10), S(120), S(321), S(86));
    HWND def = gbDefault->Handle();
    cbShowHistoryGraphs = &AddCheck(*this, def, "Show history graphs", 10, 20, 121,
                                    "Show history graphs in the main window");
    cbShowGraphInTaskbar = &AddCheck(*this, def, "Show graphs in taskbar icon", 160, 20, 151,
                                     "Show history graphs in the taskbar icon");
    cbShowDetails =
        &AddCheck(*this, def, "Show adapter details", 10, 40, 121, "Show adapter details");
    cbShowAll = &AddCheck(*this, def, "Show all adapters", 160, 40, 106,
                          "Show all adapters at program start");
    cbShowToolbar = &AddCheck(*this, def, "Show toolbar", 10, 60, 81, "Show toolbar");

    rgUpdateSpeed =
        &Add<ui::RadioGroup>(form, "Default update speed", S(10), S(215), S(321), S(41),
                             std::vector<std::string>{"High", "Medium", "Low", "Very low"}, 4);
    rgUpdateSpeed->SetItemIndex(0);

    CreateDataCapGroup();

    btnOK = &Add<ui::Button>(form, "&OK", S(83), S(410), S(81), S(26));
    btnOK->SetModalResult(ui::mrOk);
    SetDefaultButton(btnOK);
    btnCancel = &Add<ui::Button>(form, "&Cancel", S(178), S(410), S(81), S(26));
    btnCancel->SetModalResult(ui::mrCancel);
    SetCancelButton(btnCancel);

    edGraphHeight.OnExit = [this] { edGraphHeightExit(); };
    edGraphHeightDetailed.OnExit = [this] { edGraphHeightDetailedExit(); };
    edGraphMinimunRange.OnExit = [this] { edGraphMinimunRangeExit(); };
    edDataCapGB.OnExit = [this] { edDataCapGBExit(); };
    edDataCapStartDay.OnExit = [this] { edDataCapStartDayExit(); };
    CenterOnScreen();
}

void TfOptions::CreateDataCapGroup() {
    gbDataCap =
        &Add<ui::GroupBox>(Handle(), "Data cap", Scaled(10), Scaled(265), Scaled(321), Scaled(136));
    HWND cap = gbDataCap->Handle();
    cbDataCap = &AddCheck(*this, cap, "Warn before a monthly data cap is reached", 10, 20, 261,
                          "Warn in the notification area when the traffic of the period reaches "
                          "80 % and 100 % of the cap");
    const char* capHint = "The data volume of the plan for one month, received plus sent, in GB";
    PlaceNumberBox(*this, edDataCapGB, cap, 165, 47, 5, capHint);
    const char* countHint = "The adapter whose traffic counts toward the cap, or all adapters";
    cbxDataCapAdapter = &Add<ui::ComboBox>(cap, Scaled(165), Scaled(77), Scaled(146), Scaled(150));
    cbxDataCapAdapter->SetHint(countHint);
    for (const AdapterChoice& a : adapters_)
        cbxDataCapAdapter->AddItem(a.description);
    const char* dayHint =
        "The day of the month the plan's period starts on (a day past the month's end means its "
        "last day)";
    PlaceNumberBox(*this, edDataCapStartDay, cap, 165, 107, 2, dayHint);
    lblDataCapGB = &Add<ui::Label>(cap, "Cap (GB):", Scaled(10), Scaled(50));
    lblDataCapGB->SetHint(capHint);
    lblDataCapAdapter = &Add<ui::Label>(cap, "Count:", Scaled(10), Scaled(80));
    lblDataCapAdapter->SetHint(countHint);
    lblDataCapStartDay = &Add<ui::Label>(cap, "Month starts on day:", Scaled(10), Scaled(110));
    lblDataCapStartDay->SetHint(dayHint);
}

void TfOptions::edGraphHeightExit() {
    edGraphHeight.SetNumber(RaiseToMinimum(edGraphHeight.Number(), MinGraphHeight));
}

void TfOptions::edGraphHeightDetailedExit() {
    edGraphHeightDetailed.SetNumber(
        RaiseToMinimum(edGraphHeightDetailed.Number(), MinGraphHeightDetailed));
}

void TfOptions::edGraphMinimunRangeExit() {
    edGraphMinimunRange.SetNumber(
        RaiseToMinimum(edGraphMinimunRange.Number(), MinGraphMinimumRange));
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
    rgUpdateSpeed->SetItemIndex(s.rgUpdateSpeed);
    edGraphHeight.SetNumber(s.edGraphHeight);
    edGraphHeightDetailed.SetNumber(s.edGraphHeightDetailed);
    edGraphMinimunRange.SetNumber(s.edGraphMinimunRange);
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
    s.rgUpdateSpeed = rgUpdateSpeed->ItemIndex();
    s.edGraphHeight = edGraphHeight.Number();
    s.edGraphHeightDetailed = edGraphHeightDetailed.Number();
    s.edGraphMinimunRange = edGraphMinimunRange.Number();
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
