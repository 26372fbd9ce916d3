/*
 * Builds the options dialog from nested layouts: a root stack holds the stack of groups and the
 * button row, and each group holds grids of rows. The helpers create a control, bind it to its
 * setting where it has one and place it in a grid in one step. Controls are created with no size
 * or position, which they get when the layout is applied at the end of the constructor and again
 * after a change of resolution. Values pass between controls and options through the bindings.
 */
#include "settings/options_form.h"

#include "ui/monitor.h"

#include <utility>

namespace pg::settings {

namespace {
// The dialog's design at 96 pixels per inch. Inside a group, rows stand
// kGap apart below its caption; a label beside a box stands kTextDrop lower,
// so that their texts line up. The groups grow with their rows, and the
// dialog with its groups.
constexpr layout::Insets kGroupPadding{10, 20, 6, 6};
// The group width is a minimum, shared by the groups so that they line up.
constexpr int kGap = 3, kTextDrop = 3, kGroupWidth = 321;
} // namespace

// Creates a group box and a stack for its rows. The caption needs the 20 pixels at the top of the
// padding; `minHeight` keeps the group from getting smaller when its rows need less.
TfOptions::Group TfOptions::AddGroup(const char* caption, int minHeight) {
    auto& box = Add<ui::GroupBox>(Handle(), caption, 0, 0, 0, 0);
    auto rows = std::make_unique<layout::Stack>(layout::Stack::Params{
        .spacing = kGap, .padding = kGroupPadding, .minimum = {kGroupWidth, minHeight}});
    // Taken before the pointer is moved into the holder; the stack itself stays where it is, so
    // the reference remains valid for the caller.
    layout::Stack& inside = *rows;
    groups_->Add(layout_.Holder(box.Handle(), std::move(rows)), {.align = layout::Align::Stretch});
    return {&box, &inside};
}

// Adds a grid to the group, below the blocks added before. Columns line up within a block only, so
// rows that need other widths get a block of their own.
TfOptions::Block TfOptions::AddBlock(Group& g, std::vector<int> columns) {
    auto grid = std::make_unique<layout::Grid>(
        layout::Grid::Params{.columns = std::move(columns), .columnGap = kGap, .rowGap = kGap});
    // The group box becomes the parent window of the block's controls, while the grid only places
    // them.
    return {g.box->Handle(), &g.rows->Add(std::move(grid))};
}

ui::CheckBox& TfOptions::AddCheck(Block& b, int column, bool TOptions::*setting,
                                  const char* caption, int width, const char* hint) {
    auto& c = Add<ui::CheckBox>(b.parent, caption, 0, 0, 0, 0);
    // Throws when the setting's row names another kind of control, so a wrong pairing shows as
    // soon as the dialog is built.
    bindings_.Bind(c, setting);
    c.SetHint(hint);
    b.grid->Add(column, layout_.Check(c, {width, 17}));
    return c;
}

ui::Label& TfOptions::AddLabel(Block& b, int column, const char* caption, const char* hint) {
    auto& l = Add<ui::Label>(b.parent, caption, 0, 0);
    // Labels such as "/" and "pixels" pass no hint.
    if (hint)
        l.SetHint(hint);
    b.grid->Add(column, layout_.Text(l), {.dy = kTextDrop});
    return l;
}

// The box is owned by the form as a member and is not made through Add, so its font and tool tip
// are set by hand here.
void TfOptions::AddNumberBox(Block& b, int column, controls::TNumberEdit& e,
                             int32_t TOptions::*setting, const char* hint) {
    // Comes first, since the font message, the tool tip and the layout need the window handle.
    e.Create(b.parent, 0, 0, 0, 0, NextId());
    bindings_.Bind(e, setting); // its digits and the bounds it keeps when left
    SendMessageA(e.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    SetToolTip(e.Handle(), hint);
    // The digits come from the same row as the box's length limit, so the measured width fits what
    // can be typed.
    b.grid->Add(column, layout_.EditBox(e.Handle(), {41, 21}, BoxDigits(SettingOf(setting))));
}

// The choices are moved into a member because the data cap's binding keeps a reference to them for
// as long as the form lives.
TfOptions::TfOptions(HWND owner, const std::string& appTitle, std::vector<AdapterChoice> adapters)
    : adapters_(std::move(adapters)), layout_(*this),
      root_(std::make_unique<layout::Stack>(
          layout::Stack::Params{.spacing = 9, .padding = {0, 5, 0, 7}})) {
    // The groups between the dialog's side margins; the buttons centred on
    // the whole width.
    groups_ = &root_->Add(std::make_unique<layout::Stack>(
                              layout::Stack::Params{.spacing = 9, .padding = {10, 0, 11, 0}}),
                          {.align = layout::Align::Stretch});
    OpenOn(ui::MonitorForOwner(owner));
    ui::FormParams p;
    p.className = "TfOptions";
    p.caption = OptionsDialogCaption(appTitle);
    p.owner = owner;
    p.style = ui::FormParams::kDialogStyle;
    p.exStyle = ui::FormParams::kDialogExStyle;
    Create(p);

    // Created in tab order inside each parent. A group, a block of rows whose
    // columns line up or a row is one call each: the dialog grows with them.
    Group general = AddGroup("General", 126);
    Block top = AddBlock(general, {152, 0});
    // Opens a row; the controls added next go into it until another Row call.
    top.grid->Row(24);
    cbAlwaysOnTop = &AddCheck(top, 0, &TOptions::AlwaysOnTop, "Always on top", 91,
                              "Show window on top of other windows");
    cbStartWithWindows = &AddCheck(top, 1, &TOptions::StartWithWindows, "Start with Windows", 116,
                                   "Executes the program at session start (as taskbar icon)");
    gbGeneral = general.box;
    // Five columns for label, box, slash, box and unit. The row below uses the columns 0, 1 and 3,
    // so its "KB/s" stands where the second box is above it.
    Block graphs = AddBlock(general, {167, 41, 5, 47, 0});
    graphs.grid->Row(27);
    lblGraphHeight = &AddLabel(
        graphs, 0, "Graph height (simple/detailed):",
        "Height in pixels of the main window history graphs for the simple/detailed views");
    AddNumberBox(graphs, 1, edGraphHeight, &TOptions::GraphHeight,
                 "Height in pixels of the main window history graphs when using simple view");
    lblSlash = &AddLabel(graphs, 2, "/");
    AddNumberBox(graphs, 3, edGraphHeightDetailed, &TOptions::GraphHeightDetailed,
                 "Height in pixels of the main window history graphs when using detailed view");
    lblPixels = &AddLabel(graphs, 4, "pixels");
    graphs.grid->Row(23);
    const char* rangeHint =
        "Minimum top value of the Y axis for the history graphs (main window and taskbar icon)";
    lblGraphMinimumRange = &AddLabel(graphs, 0, "Minimum top value for graphs:", rangeHint);
    AddNumberBox(graphs, 1, edGraphMinimumRange, &TOptions::GraphMinimumRange, rangeHint);
    lblKB = &AddLabel(graphs, 3, "KB/s");
    Block units = AddBlock(general, {0});
    cbShowRatesInBits =
        &AddCheck(units, 0, &TOptions::ShowRatesInBits, "Show rates in bits per second", 176,
                  "Rates, averages and graph scales in kb/s, Mb/s and Gb/s "
                  "(1 Mb/s = 1,000,000 bits per second); amounts stay in bytes");
    Block look = AddBlock(general, {152, 0});
    look.grid->Row(27);
    const char* themeHint = "The colours of the program's windows: as the Windows app theme, "
                            "or always light or dark (high contrast wins over either)";
    lblTheme = &AddLabel(look, 0, "Theme:", themeHint);
    cbxTheme = &Add<ui::ComboBox>(look.parent, 0, 0, 0, 0);
    cbxTheme->SetHint(themeHint);
    // The index is what gets stored: 0 follows Windows, 1 is light, 2 is dark. Another order would
    // change the meaning of saved settings.
    for (const char* item : {"Follow Windows", "Light", "Dark"})
        cbxTheme->AddItem(item);
    bindings_.Bind(*cbxTheme, &TOptions::Theme);
    look.grid->Add(1, layout_.DropDown(*cbxTheme, 146, 80));

    // The second group has two columns of check boxes; its last row fills the first column only.
    Group shown = AddGroup("Default display options", 86);
    gbDefault = shown.box;
    Block checks = AddBlock(shown, {147, 0});
    checks.grid->Row(17);
    cbShowHistoryGraphs = &AddCheck(checks, 0, &TOptions::ShowHistoryGraphs, "Show history graphs",
                                    121, "Show history graphs in the main window");
    cbShowGraphInTaskbar =
        &AddCheck(checks, 1, &TOptions::ShowGraphInTaskbar, "Show graphs in taskbar icon", 151,
                  "Show history graphs in the taskbar icon");
    checks.grid->Row(17);
    cbShowDetails = &AddCheck(checks, 0, &TOptions::ShowDetails, "Show adapter details", 121,
                              "Show adapter details");
    cbShowAll = &AddCheck(checks, 1, &TOptions::ShowAllAdapters, "Show all adapters", 106,
                          "Show all adapters at program start");
    checks.grid->Row(17);
    cbShowToolbar =
        &AddCheck(checks, 0, &TOptions::ShowToolbar, "Show toolbar", 81, "Show toolbar");

    rgUpdateSpeed =
        &Add<ui::RadioGroup>(Handle(), "Default update speed", 0, 0, 0, 0,
                             std::vector<std::string>{"High", "Medium", "Low", "Very low"}, 4);
    // A selection to begin with, until the bindings load the stored one.
    rgUpdateSpeed->SetItemIndex(0);
    bindings_.Bind(*rgUpdateSpeed, &TOptions::UpdateSpeed);
    // A radio group draws its own frame and caption, so it goes straight into the stack of groups,
    // without AddGroup.
    groups_->Add(layout_.Grown(rgUpdateSpeed->Handle(), {kGroupWidth, 41}),
                 {.align = layout::Align::Stretch});

    // Called before the buttons are created, because the order of creation is the tab order; the
    // two groups also stand in this order.
    CreateDataCapGroup();
    CreateQualityGroup();

    auto buttons = std::make_unique<layout::Stack>(
        layout::Stack::Params{.direction = layout::Direction::Across, .spacing = 14});
    btnOK = &Add<ui::Button>(Handle(), "&OK", 0, 0, 0, 0);
    // The modal result tells the two buttons apart when the dialog closes; Enter presses the
    // default button and Escape the cancel button.
    btnOK->SetModalResult(ui::mrOk);
    SetDefaultButton(btnOK);
    buttons->Add(layout_.Grown(btnOK->Handle(), {81, 26}));
    btnCancel = &Add<ui::Button>(Handle(), "&Cancel", 0, 0, 0, 0);
    btnCancel->SetModalResult(ui::mrCancel);
    SetCancelButton(btnCancel);
    buttons->Add(layout_.Grown(btnCancel->Handle(), {81, 26}));
    root_->Add(std::move(buttons), {.align = layout::Align::Center});
    // Needs the complete tree, since the size of the dialog follows from its contents.
    layout_.Apply(*root_);

    // Comes after the layout, because centring depends on the final size.
    CenterOnScreen();
}

// Builds the cap's switch in a block of one column and its three fields in a block of two, so that
// the volume, the adapter and the start day line up. The fields are created whether or not the
// switch is on.
void TfOptions::CreateDataCapGroup() {
    Group cap = AddGroup("Data cap", 136);
    gbDataCap = cap.box;
    Block warn = AddBlock(cap, {0});
    warn.grid->Row(24);
    cbDataCap =
        &AddCheck(warn, 0, &TOptions::DataCapOn, "Warn before a monthly data cap is reached", 261,
                  "Warn in the notification area when the traffic of the period reaches "
                  "80 % and 100 % of the cap");
    Block fields = AddBlock(cap, {152, 0});
    fields.grid->Row(27);
    const char* capHint = "The data volume of the plan for one month, received plus sent, in GB";
    lblDataCapGB = &AddLabel(fields, 0, "Cap (GB):", capHint);
    AddNumberBox(fields, 1, edDataCapGB, &TOptions::DataCapGB, capHint);
    fields.grid->Row(27);
    const char* countHint = "The adapter whose traffic counts toward the cap, or all adapters";
    lblDataCapAdapter = &AddLabel(fields, 0, "Count:", countHint);
    cbxDataCapAdapter = &Add<ui::ComboBox>(fields.parent, 0, 0, 0, 0);
    cbxDataCapAdapter->SetHint(countHint);
    // Binds to the member, not to a local copy, because the binding looks the choices up again at
    // each load and read.
    bindings_.Bind(*cbxDataCapAdapter, &TOptions::DataCapAdapter, adapters_);
    // Shows the descriptions while the setting stores the name. The items must keep the order of
    // adapters_, as the binding turns the index of an item back into a name.
    for (const AdapterChoice& a : adapters_)
        cbxDataCapAdapter->AddItem(a.description);
    fields.grid->Add(1, layout_.DropDown(*cbxDataCapAdapter, 146, 150));
    fields.grid->Row();
    const char* dayHint =
        "The day of the month the plan's period starts on (a day past the month's end means its "
        "last day)";
    lblDataCapStartDay = &AddLabel(fields, 0, "Month starts on day:", dayHint);
    AddNumberBox(fields, 1, edDataCapStartDay, &TOptions::DataCapStartDay, dayHint);
}

void TfOptions::CreateQualityGroup() {
    // No minimum height: this group is as tall as its rows need.
    Group quality = AddGroup("Connection quality", 0);
    gbQuality = quality.box;
    Block measure = AddBlock(quality, {0});
    measure.grid->Row(17);
    cbMeasureLatency =
        &AddCheck(measure, 0, &TOptions::MeasureLatency, "Measure latency", 101,
                  "Ask each adapter's default gateway (or the host below) once a second and show "
                  "the round trip and the share of requests left unanswered");
    // A block of its own, so that the narrow label column does not affect the check boxes above
    // and below.
    Block host = AddBlock(quality, {40, 0});
    host.grid->Row(24);
    const char* hostHint = "A name or address to ask from each adapter's own address instead of "
                           "its gateway, e.g. 1.1.1.1 to see beyond the router; empty: the gateway";
    lblQualityHost = &AddLabel(host, 0, "Host:", hostHint);
    edQualityHost = &Add<ui::Edit>(host.parent, 0, 0, 0, 0);
    edQualityHost->SetHint(hostHint);
    // Also limits the length of the text to what the setting's row allows.
    bindings_.Bind(*edQualityHost, &TOptions::QualityHost);
    host.grid->Add(1, layout_.Grown(edQualityHost->Handle(), {200, 21}));
    Block warn = AddBlock(quality, {0});
    warn.grid->Row(17);
    cbWarnConnectionDrops = &AddCheck(
        warn, 0, &TOptions::WarnConnectionDrops, "Warn when the connection drops", 181,
        "Warn in the notification area when the target has not answered for 10 seconds, and "
        "again when it answers");
}

// Runs the form's own step first, so that Font() below returns the font for the new resolution.
// The layout comes last, as it measures texts in that font.
void TfOptions::ApplyDpi(int dpi) {
    ui::Form::ApplyDpi(dpi);
    // The number boxes are no controls of the form's: they get its font here.
    for (controls::TNumberEdit* e : bindings_.NumberBoxes())
        SendMessageA(e->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
    layout_.Apply(*root_);
}

void TfOptions::OnDpiChanged(int dpi, const RECT& suggested) {
    ui::Form::OnDpiChanged(dpi, suggested);
    // The system suggests the old size scaled; the rows measured at the new
    // font may need more or less.
    const SIZE s = layout_.Measured(*root_);
    // Replaces the suggested size, so it must follow the base class's handling.
    SetClientSize(s.cx, s.cy);
}

// Shows the dialog for `options` and returns what RunOptionsDialog reports. The choices for the
// data cap are made from the known adapters together with the adapter stored now, and the form
// takes them over as its own.
bool ShowOptionsDialog(TOptions& options, HWND owner, const std::string& appTitle,
                       const std::vector<AdapterChoice>& knownAdapters) {
    // destroyed on every way out
    TfOptions dialog(owner, appTitle, DataCapChoices(knownAdapters, options.DataCapAdapter));
    return RunOptionsDialog(options, dialog);
}

} // namespace pg::settings
