/*
 * Shows traffic per day or month as a chart, with a row of latency and loss under it and a list
 * below, and exports it as CSV. The adapter box, the period controls and a timer all end in
 * Refresh, which rebuilds the usage and quality tables and draws from them. Drawing and mouse
 * hints share those tables and barsLeft_, so a hint belongs to the bar under the pointer. Layout
 * places the controls and redraws, as a new size needs a new chart. Create has to run first;
 * ShowUsage then brings the window up, and closing it merely hides it.
 */
#include "usage/usage_form.h"

#include "core/common/dpi.h"
#include "core/common/placement.h"
#include "core/graph/history_graph.h"
#include "core/quality/quality_strip.h"
#include "core/usage/usage_chart.h"
#include "core/usage/usage_csv.h"
#include "ui/app.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/graph_labels.h"
#include "ui/library.h"
#include "ui/locale.h"
#include "ui/monitor.h"
#include "ui/theme.h"
#include "usage/code_page.h"
#include "usage/usage_file.h"

#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace pg::usage {

namespace {

// The design at 96 pixels per inch.
constexpr int kClientWidth = 600;
constexpr int kClientHeight = 470;
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 400;
constexpr int kMargin = 10;
constexpr int kLabelColumn = 67; // the top rows' labels; their boxes stand 3 after
constexpr int kChartGap = 9;     // between the top rows and the chart
constexpr int kChartHeight = 160;
constexpr int kQualityGap = 2;     // between the chart and its latency and loss row
constexpr int kQualityHeight = 36; // that row
constexpr int kButtonHeight = 23;
constexpr unsigned kRefreshInterval = 5000; // ms, while shown

constexpr int kLegendGap = 5; // between the chart and its legend, and the legend and the list
constexpr int kSwatch = 10;   // a legend colour's square
struct Column {
    const char* caption;
    int width; // at 96 pixels per inch
    ui::TextAlign align;
};
// Refresh fills a row with the usage table's cells and then the quality table's, so the order here
// must match that. The first caption becomes "Month" while a year is shown.
constexpr Column kColumns[] = {
    {"Date", 150, ui::TextAlign::Left},    {"Received", 110, ui::TextAlign::Right},
    {"Sent", 110, ui::TextAlign::Right},   {"Total", 110, ui::TextAlign::Right},
    {"Latency", 70, ui::TextAlign::Right}, {"Loss", 60, ui::TextAlign::Right},
    {"Outages", 100, ui::TextAlign::Right}};

std::string DocumentsFolder() {
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// `path` goes in as the suggested name and comes out as the chosen full path. It is left as it was
// when the result is false.
bool AskSaveAs(HWND owner, const std::string& folder, std::string& path) {
    char file[MAX_PATH] = {};
    lstrcpynA(file, path.c_str(), MAX_PATH);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrFilter = "CSV files (*.csv)\0*.csv\0All files (*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = "csv";
    // OFN_NOCHANGEDIR restores the process's current directory after the user has browsed;
    // otherwise relative paths used elsewhere would point into the chosen folder.
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    using SaveFileNameFn = BOOL(WINAPI*)(OPENFILENAMEA*);
    // Looked up at run time, so a failure to find the dialog is shown as an error here and costs
    // the export alone.
    const auto saveFileName = ui::SystemProc<SaveFileNameFn>("comdlg32.dll", "GetSaveFileNameA");
    if (!saveFileName) {
        ui::ShowErrorCode(owner, GetLastError());
        return false;
    }
    // Zero stands for a cancel as well as for a dialog error, so both end the export without a
    // message.
    if (!saveFileName(&ofn))
        return false;
    path = file;
    return true;
}

} // namespace

UsageForm::UsageForm(const UsageHistory& history, std::function<UsageDate()> today,
                     const QualityHistory* quality)
    : history_(history), quality_(quality), today_(std::move(today)) {
    // A replaceable default: ExportClick calls whatever function is set here, and does nothing
    // when it is empty.
    AskExportPath = AskSaveAs;
}

void UsageForm::Create(const TOptions& options, HICON icon, const std::string& appTitle) {
    // Only the size tells whether a placement was stored. Left and top may rightly be zero or
    // negative, as on a monitor to the left of the primary one.
    const bool placed = options.UsageViewWidth > 0 && options.UsageViewHeight > 0;
    const RECT kept{options.UsageViewLeft, options.UsageViewTop,
                    options.UsageViewLeft + options.UsageViewWidth,
                    options.UsageViewTop + options.UsageViewHeight};
    OpenOn(placed ? MonitorFromRect(&kept, MONITOR_DEFAULTTONEAREST)
                  : ui::MonitorForOwner(nullptr));
    ui::FormParams p;
    p.className = UsageFormClass;
    p.caption = "Usage - " + appTitle;
    p.style = WS_OVERLAPPEDWINDOW;
    p.exStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
    p.clientWidth = Scaled(kClientWidth);
    p.clientHeight = Scaled(kClientHeight);
    p.icon = icon;
    Form::Create(p);
    SetConstraints({Scaled(kMinWidth), Scaled(kMinHeight), 0, 0});
    exportFolder_ = options.UsageExportFolder;

    CreateDesign();
    if (placed)
        SetBounds(kept.left, kept.top, options.UsageViewWidth, options.UsageViewHeight);
    else
        CenterOnScreen();
    // Inside the work area of its monitor, no larger than it.
    const Rect area = ui::ToRect(ui::MonitorInfoOf(Handle()).rcWork);
    // A stored width of 1920 on a monitor whose work area is 1366 wide is cut to 1366 first;
    // KeptInside then has a rectangle that can fit.
    const int width = std::min(Width(), area.Width());
    const int height = std::min(Height(), area.Height());
    const Rect inside = KeptInside(area, {Left(), Top(), Left() + width, Top() + height});
    SetBounds(inside.left, inside.top, inside.Width(), inside.Height());

    // Set before the first Layout, because the DrawChart it ends in already reads the period.
    period_ = MonthOf(today_());
    lastMonth_ = period_.Month;
    // Attached after the bounds are settled, so the moves above do not each lay out and draw
    // through this handler; the call below does it once.
    OnResize = [this] { Layout(); };
    // Returning false refuses the close, so the window, its period and its export folder live on
    // for the next ShowUsage.
    OnCloseQuery = [this] {
        Hide();
        return false;
    };
    Layout();
    Refresh();
}

LRESULT UsageForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // Escape (the dialog manager's IDCANCEL) closes the window as its close box does.
    if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL && lp == 0) {
        Hide();
        return 0;
    }
    // A label's Alt key: the dialog manager asks the window to move the focus
    // to the label, then on, which only a dialog's own procedure would do.
    if (msg == WM_NEXTDLGCTL) {
        // With a nonzero low word in lp, wp is the handle of the control to focus. Otherwise wp
        // gives a direction from the focused control: nonzero for the previous tab stop, zero for
        // the next.
        HWND to = LOWORD(lp) ? reinterpret_cast<HWND>(wp)
                             : GetNextDlgTabItem(Handle(), GetFocus(), wp != 0);
        if (to)
            SetFocus(to);
        return 0;
    }
    return ui::Form::HandleMessage(msg, wp, lp);
}

void UsageForm::CreateDesign() {
    // The two top rows at the design's lengths (96 pixels per inch); the
    // rest follows the window's size in pixels (Layout). Tab order: the
    // order of creation.
    const HWND self = Handle();
    // The boxes of both rows start at 10 + 67 + 3 = 80 design pixels: margin, label column and
    // column gap.
    top_ = std::make_unique<layout::Grid>(layout::Grid::Params{
        .columns = {kLabelColumn, 0}, .columnGap = 3, .rowGap = 3, .padding = {kMargin, kMargin}});
    top_->Row(27);
    top_->Add(0, layout_.Text(Add<ui::Label>(self, "&Adapter:", 0, 0)), {.dy = 3});
    cbAdapter = &Add<ui::ComboBox>(self, 0, 0, 0, 0);
    top_->Add(1, layout_.DropDown(*cbAdapter, 300, 240));
    cbAdapter->OnChange = [this] { Refresh(); };
    top_->Row();
    top_->Add(0, layout_.Text(Add<ui::Label>(self, "&Period:", 0, 0)), {.dy = 3});
    // The period's row: a box, three buttons a pixel higher, the period's name.
    auto& row = top_->Add(1, std::make_unique<layout::Stack>(layout::Stack::Params{
                                 .direction = layout::Direction::Across, .spacing = 4}));
    cbPeriodKind = &Add<ui::ComboBox>(self, 0, 0, 0, 0);
    row.Add(layout_.DropDown(*cbPeriodKind, 90, 120), {.minLength = 94});
    // The order matters: SetPeriod and PeriodKindChange take index 0 as a month and 1 as a year.
    cbPeriodKind->AddItem("Month");
    cbPeriodKind->AddItem("Year");
    cbPeriodKind->SetItemIndex(0);
    cbPeriodKind->OnChange = [this] { PeriodKindChange(); };
    const auto button = [&](const char* caption, int cell) -> ui::Button& {
        auto& b = Add<ui::Button>(self, caption, 0, 0, 0, 0);
        row.Add(layout_.Grown(b.Handle(), {80, kButtonHeight}), {.minLength = cell, .offset = -1});
        return b;
    };
    btnPrevious = &button("< P&revious", 80);
    btnPrevious->OnClick = [this] { SetPeriod(PreviousPeriod(period_)); };
    btnNext = &button("&Next >", 80);
    btnNext->OnClick = [this] { SetPeriod(NextPeriod(period_)); };
    btnThisMonth = &button("&This month", 86);
    btnThisMonth->OnClick = [this] {
        // Asked at the click, since the window may have stood open past midnight. The kind of
        // period stays: from a year it goes to the current year (month 0 marks a year), from a
        // month to the current month.
        const UsageDate today = today_();
        SetPeriod(period_.IsYear() ? UsagePeriod{today.Year, 0} : MonthOf(today));
    };
    lblPeriod = &Add<ui::Label>(self, "", 0, 0);
    row.Add(layout_.Text(*lblPeriod), {.offset = 3});

    // The sizes given to the images and the list are placeholders; Layout sets the real bounds
    // from the window's size.
    imgChart = &Add<ui::Image>(self, 0, 0, Scaled(100), Scaled(kChartHeight));
    imgChart->OnMouseMove = [this](int x, int) { ChartMouseMove(x); };
    imgQuality = &Add<ui::Image>(self, 0, 0, Scaled(100), Scaled(kQualityHeight));
    imgQuality->OnMouseMove = [this](int x, int) {
        ShowQualityHint(UsageBarAt(x, static_cast<int>(qualityTable_.Bars.size()),
                                   imgQuality->Canvas().Width(), barsLeft_));
    };
    imgReceived = &Add<ui::Image>(self, 0, 0, Scaled(kSwatch), Scaled(kSwatch));
    lblReceived = &Add<ui::Label>(self, "Received", 0, 0);
    imgSent = &Add<ui::Image>(self, 0, 0, Scaled(kSwatch), Scaled(kSwatch));
    lblSent = &Add<ui::Label>(self, "Sent", 0, 0);
    lblQuality = &Add<ui::Label>(self, "", 0, 0);
    lvUsage = &Add<ui::ListView>(self, 0, 0, Scaled(100), Scaled(100));
    for (const Column& c : kColumns)
        lvUsage->AddColumn(c.caption, Scaled(c.width), c.align);
    chkWholeHistory = &Add<ui::CheckBox>(self, "&Whole history", 0, 0, 0, 0);
    btnExport = &Add<ui::Button>(self, "&Export...", 0, 0, 0, 0);
    btnExport->OnClick = [this] { ExportClick(); };
    sbStatus = &Add<ui::StatusBar>();
    sbStatus->SetPanels({-1});
    topHeight_ = layout_.Arrange(*top_).height;

    // ShowUsage switches the timer on, and Refresh switches it off once it finds the window
    // hidden.
    RefreshTimer = &AddTimer();
    RefreshTimer->SetInterval(kRefreshInterval);
    RefreshTimer->OnTimer = [this] { Refresh(); };
}

// The base class goes first, so that every Scaled call after it uses the new resolution. The
// list's column widths are set again from the design because they are held in pixels.
void UsageForm::ApplyDpi(int dpi) {
    ui::Form::ApplyDpi(dpi);
    SetConstraints({Scaled(kMinWidth), Scaled(kMinHeight), 0, 0});
    topHeight_ = layout_.Arrange(*top_).height;
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        SendMessageA(lvUsage->Handle(), LVM_SETCOLUMNWIDTH, i, Scaled(kColumns[i].width));
    Layout(); // the chart drawn again with labels of the new size
    // Drop-down lists that shrank leave their old edges and texts on the
    // form, which repaints only what a control uncovered: all of it anew.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void UsageForm::Layout() {
    // The status bar is created after all the other controls placed here, so once it exists their
    // pointers can be used too. Before that there is nothing to lay out.
    if (!sbStatus)
        return;
    // In pixels, from under the top rows to above the status bar: the chart,
    // its legend (a swatch of each colour before its name), the list that
    // takes the height left, and the row of the export.
    const int m = Scaled(kMargin), gap = Scaled(kLegendGap);
    const auto place = [](ui::Control* c) {
        return [c](const layout::Box& b) { c->SetBounds(b.left, b.top, b.width, b.height); };
    };
    // A leaf holds its size as a plain value. That is enough because the whole tree is built anew
    // on each call, from the labels' sizes at that moment.
    const auto leaf = [](layout::Size s, std::function<void(const layout::Box&)> at) {
        return std::make_unique<layout::Leaf>([s] { return s; }, std::move(at));
    };
    // topHeight_ is in design pixels, so it is scaled together with the gap: at 144 pixels per
    // inch, 63 + 9 = 72 becomes 108.
    const int chartTop = Scaled(topHeight_ + kChartGap);
    layout::Stack column({.padding = {m, chartTop, m, m}});
    column.Add(leaf({1, Scaled(kChartHeight)}, place(imgChart)), {.align = layout::Align::Stretch});
    column.Add(layout::Space({0, Scaled(kQualityGap)}));
    column.Add(leaf({1, Scaled(kQualityHeight)}, place(imgQuality)),
               {.align = layout::Align::Stretch});
    column.Add(layout::Space({0, gap}));
    auto& legend = column.Add(std::make_unique<layout::Stack>(
        layout::Stack::Params{.direction = layout::Direction::Across}));
    const int swatch = Scaled(kSwatch);
    for (const auto& kind : {std::pair{imgReceived, lblReceived}, std::pair{imgSent, lblSent}}) {
        ui::Image* image = kind.first;
        ui::Label* name = kind.second;
        if (image == imgSent)
            legend.Add(layout::Space({Scaled(12), 0}));
        // Level with the middle of its name, half a pixel up.
        legend.Add(leaf({swatch, name->Height()}, [image, swatch](const layout::Box& b) {
            // A name 13 high and a swatch of 10 leave 3, and 3 / 2 is 1: one pixel above the
            // swatch and two below it.
            image->SetBounds(b.left, b.top + (b.height - swatch) / 2, swatch, swatch);
        }));
        legend.Add(layout::Space({Scaled(4), 0}));
        legend.Add(leaf({name->Width(), name->Height()}, place(name)));
    }
    // The period's latency, loss and outages, after the colours.
    legend.Add(layout::Space({Scaled(24), 0}));
    legend.Add(leaf({lblQuality->Width(), lblQuality->Height()}, place(lblQuality)));
    column.Add(layout::Space({0, gap}));
    // The one leaf of the column with `fill`, so a taller window lengthens the list while the
    // chart and the quality row keep their heights.
    column.Add(leaf({1, 1}, place(lvUsage)), {.align = layout::Align::Stretch, .fill = true});
    column.Add(layout::Space({0, m}));
    auto& bottom = column.Add(std::make_unique<layout::Stack>(
                                  layout::Stack::Params{.direction = layout::Direction::Across}),
                              {.align = layout::Align::Stretch});
    const layout::Size check = layout_.Growth(chkWholeHistory->Handle());
    bottom.Add(leaf({Scaled(160 + check.width), Scaled(20 + check.height)}, place(chkWholeHistory)),
               {.offset = Scaled(2)});
    bottom.Add(layout::Space(), {.fill = true});
    const layout::Size more = layout_.Growth(btnExport->Handle());
    bottom.Add(
        leaf({Scaled(90 + more.width), Scaled(kButtonHeight + more.height)}, place(btnExport)));
    column.Measure();
    column.Arrange({0, 0, ClientWidth(), ClientHeight() - sbStatus->Height()});
    // The images have their new bounds by now, so their canvases are made and painted again at
    // that size.
    PaintSwatches();
    DrawChart();
}

// A theme changes colours and no sizes, so the pictures are drawn again without a Layout.
void UsageForm::ThemeChanged() {
    PaintSwatches();
    DrawChart();
}

void UsageForm::PaintSwatches() {
    const GraphPalette& colours = ui::CurrentTheme().Graph;
    for (const auto& [image, colour] :
         {std::pair{imgReceived, colours.Received}, std::pair{imgSent, colours.Sent}}) {
        image->Resize(ui::ColorRefOf(colour));
        image->Repaint();
    }
}

void UsageForm::ShowUsage() {
    // Create may have run long before the window is first shown, so the first showing starts at
    // the current month. Later ones keep the period the user left, subject to Refresh.
    if (!shownOnce_) {
        shownOnce_ = true;
        SetPeriod(MonthOf(today_()));
    } else {
        Refresh();
    }
    Show();
    // A minimized window still counts as visible, so showing it is not enough to bring it back on
    // screen.
    if (IsIconic(Handle()))
        ShowWindow(Handle(), SW_RESTORE);
    SetForegroundWindow(Handle());
    // Last, because the Refresh above may have run while the window was hidden, and that switches
    // the timer off.
    RefreshTimer->SetEnabled(true);
}

// The buttons and the period box change the period through here, which keeps the box, the button's
// caption and the remembered month in step with it. A year leaves lastMonth_ alone, so that a
// return to months finds it.
void UsageForm::SetPeriod(UsagePeriod p) {
    period_ = p;
    shownOn_ = today_(); // chosen today: it follows the date from today on
    if (!p.IsYear())
        lastMonth_ = p.Month;
    cbPeriodKind->SetItemIndex(p.IsYear() ? 1 : 0);
    btnThisMonth->SetText(ThisPeriodCaption(p));
    Refresh();
}

void UsageForm::PeriodKindChange() {
    const bool year = cbPeriodKind->ItemIndex() == 1;
    // From March 2024, "Year" gives 2024 with month 0. One year back and then "Month" gives March
    // 2023, from lastMonth_. Choosing the kind already shown does nothing.
    if (year != period_.IsYear())
        SetPeriod(year ? UsagePeriod{period_.Year, 0} : UsagePeriod{period_.Year, lastMonth_});
}

// Empty stands for all adapters: entry 0, no selection, or a box not yet created. Entry 1 is
// adapterNames_[0], as "All adapters" has no name in the list.
std::string UsageForm::AdapterName() const {
    const int i = cbAdapter ? cbAdapter->ItemIndex() : 0;
    if (i <= 0 || static_cast<std::size_t>(i) > adapterNames_.size())
        return {};
    return adapterNames_[static_cast<std::size_t>(i) - 1];
}

void UsageForm::FillAdapters() {
    // The timer comes here every five seconds; filling the box again each time would disturb a
    // list the user has open. It is refilled when the number of adapters has changed.
    if (adaptersListed_ == history_.Adapters().size() && cbAdapter->Count() > 0)
        return;
    // Read before the names are cleared. The choice is kept by name and not by index, since a new
    // adapter may sort ahead of it and move it down.
    const std::string chosen = AdapterName();
    cbAdapter->Clear();
    adapterNames_.clear();
    cbAdapter->AddItem("All adapters");
    int select = 0;
    for (uint32_t a : history_.AdaptersByDescription()) {
        const UsageAdapter& adapter = history_.Adapters()[a];
        cbAdapter->AddItem(adapter.Description);
        adapterNames_.push_back(adapter.Name);
        // After the push the size equals the box's index for this adapter, because "All adapters"
        // holds index 0. A chosen name that is not found leaves 0 selected.
        if (adapter.Name == chosen)
            select = static_cast<int>(adapterNames_.size());
    }
    cbAdapter->SetItemIndex(select);
    adaptersListed_ = history_.Adapters().size();
}

// Brings everything shown up to date, in an order that counts: the adapter and the period are
// settled before the tables are built, and the tables before anything is drawn from them.
void UsageForm::Refresh() {
    if (!Handle())
        return;
    // This refresh still runs to its end for a hidden window, as Create and ShowUsage rely on it;
    // only the repeats stop.
    if (!Visible())
        RefreshTimer->SetEnabled(false);
    FillAdapters();
    const UsageDate today = today_();
    if (const UsagePeriod followed = FollowedPeriod(period_, shownOn_, today);
        !(followed == period_)) {
        period_ = followed;
        lastMonth_ = today.Month; // months shown next start at this one
        btnThisMonth->SetText(ThisPeriodCaption(period_));
    }
    // Moved on after FollowedPeriod has compared it with today. Set any earlier, both days would
    // be equal and a change of date would go unseen.
    shownOn_ = today;
    lblPeriod->SetText(PeriodCaption(period_));
    const char sep = ui::UserDecimalSeparator();
    BuildUsageTable(history_, AdapterName(), period_, today, sep, table_);
    BuildQualityTable(quality_ ? *quality_ : QualityHistory{}, AdapterName(), period_, today, sep,
                      qualityTable_);
    lvUsage->SetColumnCaption(0, period_.IsYear() ? "Month" : "Date");
    std::vector<std::vector<std::string>> rows;
    rows.reserve(table_.Lines.size());
    // The two tables are joined by index, so line i of both must be the same day or month. A line
    // without a quality counterpart keeps its traffic cells alone.
    for (std::size_t i = 0; i < table_.Lines.size(); ++i) {
        auto& row = rows.emplace_back(table_.Lines[i].begin(), table_.Lines[i].end());
        if (i < qualityTable_.Lines.size())
            row.insert(row.end(), qualityTable_.Lines[i].begin(), qualityTable_.Lines[i].end());
    }
    lvUsage->SetRows(rows);
    const std::string summary = QualitySummary(qualityTable_.Total, sep);
    // Layout moves every control, so it runs just when the text, and with it the label's width,
    // has changed.
    if (lblQuality->Text() != summary) {
        lblQuality->SetText(summary);
        Layout(); // the summary's width
    }
    DrawChart();
}

HGDIOBJ UsageForm::LabelFont() const {
    return ui::Tahoma7(Dpi());
}

void UsageForm::DrawChart() {
    if (!imgChart)
        return;
    const GraphPalette& colours = ui::CurrentTheme().Graph;
    imgChart->Resize(ui::ColorRefOf(colours.Background));
    ui::Bitmap& canvas = imgChart->Canvas();
    // A month that is one period shows the cap's daily share, on the scale.
    std::optional<DailyCap> cap;
    if (!period_.IsYear() && DailyCapOfMonth)
        cap = DailyCapOfMonth(period_.Year, period_.Month);
    // Given to both UsageChartTop and DrawUsageChart, so that the scale label, the bars and the
    // cap's mark agree on one scale. Zero asks for no minimum.
    const uint64_t minimumTop = cap ? cap->Share : 0;
    const uint64_t top = UsageChartTop(table_.Bars, minimumTop);
    AssignUsageScaleLabel(scaleLabel_, top, ui::UserDecimalSeparator());
    // The labels stand in columns of their own at the left, with a gap as
    // wide as their margin: the first bar starts after them, whatever its
    // height. The day numbers or month initials take a row of their own
    // under the bars.
    const HDC dc = canvas.Dc();
    // The latency and loss row below has its own two labels there: the bars
    // of both start after the widest of all, so that each day's columns line up.
    const QualityStripTops tops = QualityStripTopsOf(qualityTable_.Bars);
    roundTripLabel_ = std::to_string(tops.RoundTripMs) + " ms";
    lossLabel_ = std::to_string(tops.LossPercent) + " %";
    SIZE label{}, zero{}, roundTrip{}, loss{};
    // Without a device context the extents stay zero and no text is drawn, but the bars still are,
    // as they are made in pixels_.
    if (dc) {
        const ui::GraphLabelPen pen(dc, LabelFont());
        label = pen.Extent(scaleLabel_);
        zero = pen.Extent("0");
        roundTrip = pen.Extent(roundTripLabel_);
        loss = pen.Extent(lossLabel_);
    }
    barsLeft_ = ui::kGraphLabelMargin + std::max({label.cx, zero.cx, roundTrip.cx, loss.cx}) +
                ui::kGraphLabelMargin;
    // The 2 is a free pixel above and below the axis text. A canvas 160 high with text 11 high
    // gives bars of 147 and text on rows 148 to 158. A canvas too low for the text gives 0, not a
    // negative height.
    const int barsHeight = std::max(canvas.Height() - static_cast<int>(zero.cy) - 2, 0);
    barsHeight_ = barsHeight;
    DrawUsageChart(pixels_, colours, canvas.Width(), barsHeight, table_.Bars, minimumTop,
                   barsLeft_);
    // Drawn after the bars, so that the line crosses them and is not covered.
    if (cap)
        DrawCapMark(pixels_, top, cap->Share, colours.CapLine);
    capHint_ = cap ? CapMarkHint(cap->Cap, cap->Share, ui::UserDecimalSeparator()) : std::string();
    // ShowHint returns early when the bar is the one it last showed. No caller passes -2, so the
    // call below gets through and puts the new figures and cap hint in place of the old.
    hintBar_ = -2;
    ShowHint(-1);
    // One block copy is right only while both rows are equally wide. pixels_ may be lower than the
    // canvas: the rows beneath it keep the background and take the axis text.
    if (canvas.Pixels() && pixels_.Width() == canvas.Width() && pixels_.Height() <= canvas.Height())
        std::memcpy(canvas.Pixels(), pixels_.Data(),
                    static_cast<std::size_t>(canvas.Width()) * pixels_.Height() * sizeof(Pixel));
    if (dc) {
        GdiFlush();
        // Text comes after the copy, which would otherwise overwrite the scale labels.
        const ui::GraphLabelPen pen(dc, LabelFont());
        scaleLabels_ = ui::DrawScaleLabels(pen, scaleLabel_, barsHeight);
        DrawAxis(pen, barsHeight);
    }
    imgChart->Repaint();
    // Comes last, when barsLeft_ and the two quality labels hold this drawing's values.
    DrawQualityRow();
}

void UsageForm::DrawAxis(const ui::GraphLabelPen& pen, int barsHeight) {
    // Centred under their bars; a month's day numbers every fifth day where
    // a number is wider than its bar.
    const int n = static_cast<int>(table_.Bars.size());
    const int width = imgChart->Canvas().Width();
    // One wide sample stands for all labels of its kind, so the spacing does not depend on which
    // of them are drawn.
    const SIZE widest = pen.Extent(period_.IsYear() ? "M" : "28");
    const int step = period_.IsYear() ? 1 : UsageLabelStep(n, width, barsLeft_, widest.cx);
    for (int i = 0; i < n; i += step) {
        const std::string text = UsageAxisLabel(period_, i);
        const SIZE size = pen.Extent(text);
        const BarColumns bar = UsageBarColumns(i, n, width, barsLeft_);
        // For a bar from 100 to 116 and a text 10 wide, (100 + 116 - 10) / 2 = 103 leaves 3 on
        // either side. The 1 is the free pixel under the bars.
        pen.TextAt((bar.first + bar.end - size.cx) / 2, barsHeight + 1, text);
    }
}

void UsageForm::ChartMouseMove(int x) {
    ShowHint(
        UsageBarAt(x, static_cast<int>(table_.Bars.size()), imgChart->Canvas().Width(), barsLeft_));
}

void UsageForm::ShowHint(int bar) {
    // Days and months still to come have no figures to tell.
    if (bar >= UsageBarsUpTo(period_, today_()))
        bar = -1;
    // Mouse moves within one bar end here, without building the text again.
    if (bar == hintBar_)
        return;
    hintBar_ = bar;
    std::string hint;
    if (bar >= 0)
        hint = UsageBarHint(period_, bar, table_.Bars[static_cast<std::size_t>(bar)],
                            ui::UserDecimalSeparator());
    // "\r" puts the cap on a line under the bar's figures. Off the bars the cap's text stands
    // alone.
    if (!capHint_.empty())
        hint += (hint.empty() ? "" : "\r") + capHint_;
    if (imgChart->Hint() != hint)
        imgChart->SetHint(hint);
}

std::string UsageForm::ExportTo(const std::string& path) const {
    std::string text;
    // Each day's connection quality goes with its traffic.
    const QualityHistory none;
    // `none` is declared outside the expression because this pointer may refer to it until the CSV
    // is made.
    const QualityHistory* quality = quality_ ? quality_ : &none;
    if (chkWholeHistory->Checked())
        WriteUsageCsv(history_, text, AnsiToUtf8, {}, CsvUse::Export, quality);
    else
        WriteUsageCsv(history_, text, AnsiToUtf8, SelectionOf(period_, AdapterName()),
                      CsvUse::Export, quality);
    // The text is complete before the disk is touched, and it goes through a temporary file, so a
    // failed export leaves an earlier file of that name as it was.
    const unsigned long err = WriteFileWhole(path, text);
    return err == 0 ? std::string() : "Cannot export to " + path + ": " + FailureCause(err) + ".";
}

std::string UsageForm::ExportFolder() const {
    return exportFolder_.empty() ? DocumentsFolder() : exportFolder_;
}

void UsageForm::ExportClick() {
    // The suggested name follows what will be exported: March 2024 is cut from "2024-03-01" to
    // "2024-03" and gives "usage-2024-03.csv", the year 2024 gives "usage-2024.csv".
    std::string path =
        chkWholeHistory->Checked()
            ? std::string("usage-history.csv")
            : "usage-" +
                  (period_.IsYear() ? std::to_string(period_.Year)
                                    : DateText({period_.Year, period_.Month, 1}).substr(0, 7)) +
                  ".csv";
    if (!AskExportPath || !AskExportPath(Handle(), ExportFolder(), path))
        return;
    const std::string failure = ExportTo(path);
    if (!failure.empty()) {
        // Cleared before the error box opens, so that an earlier "Exported to" does not stand
        // behind it.
        sbStatus->SetPanelText(0, "");
        ui::ShowErrorText(Handle(), failure);
        return;
    }
    // Remembered after a success only, so a folder that could not be written to is not offered
    // next time. StorePlacement carries it into the options.
    exportFolder_ = FolderOf(path);
    sbStatus->SetPanelText(0, "Exported to " + path);
}

void UsageForm::StorePlacement(TOptions& options) const {
    if (!Handle())
        return;
    // The restored rectangle, so that closing down while maximized or minimized does not store
    // that size. Without a window the options keep what they held.
    const RECT r = ui::NormalWindowRect(Handle());
    options.UsageViewLeft = r.left;
    options.UsageViewTop = r.top;
    options.UsageViewWidth = r.right - r.left;
    options.UsageViewHeight = r.bottom - r.top;
    options.UsageExportFolder = exportFolder_;
}

} // namespace pg::usage
