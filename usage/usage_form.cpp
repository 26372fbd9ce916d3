#include "usage/usage_form.h"

#include "core/common/dpi.h"
#include "core/graph/history_graph.h"
#include "core/usage/usage_chart.h"
#include "core/usage/usage_csv.h"
#include "ui/app.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/library.h"
#include "ui/locale.h"
#include "ui/monitor.h"
#include "usage/code_page.h"
#include "usage/usage_file.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace pg::usage {

namespace {

// The design at 96 pixels per inch.
constexpr int kClientWidth = 600;
constexpr int kClientHeight = 470;
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 400;
constexpr int kMargin = 10;
constexpr int kChartHeight = 160;
constexpr int kButtonHeight = 23;
constexpr unsigned kRefreshInterval = 5000; // ms, while shown

constexpr int kLabelMargin = 3; // the chart's labels from its left edge, as the history graph's
struct Column {
    const char* caption;
    int width; // at 96 pixels per inch
    ui::TextAlign align;
};
constexpr Column kColumns[] = {{"Date", 150, ui::TextAlign::Left},
                               {"Received", 110, ui::TextAlign::Right},
                               {"Sent", 110, ui::TextAlign::Right},
                               {"Total", 110, ui::TextAlign::Right}};

constexpr COLORREF kLabelText = RGB(255, 255, 255);
constexpr COLORREF kLabelBack = RGB(0, 0, 0);

bool AskSaveAs(HWND owner, std::string& path) {
    char file[MAX_PATH] = {};
    lstrcpynA(file, path.c_str(), MAX_PATH);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = "CSV files (*.csv)\0*.csv\0All files (*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = "csv";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    using SaveFileNameFn = BOOL(WINAPI*)(OPENFILENAMEA*);
    const auto saveFileName = ui::SystemProc<SaveFileNameFn>("comdlg32.dll", "GetSaveFileNameA");
    if (!saveFileName) {
        ui::ShowErrorCode(owner, GetLastError());
        return false;
    }
    if (!saveFileName(&ofn))
        return false;
    path = file;
    return true;
}

} // namespace

UsageForm::UsageForm(const UsageHistory& history, std::function<UsageDate()> today)
    : history_(history), today_(std::move(today)) {
    AskExportPath = AskSaveAs;
}

void UsageForm::Create(const TOptions& options, HICON icon) {
    const bool placed = options.UsageViewWidth > 0 && options.UsageViewHeight > 0;
    const RECT kept{options.UsageViewLeft, options.UsageViewTop,
                    options.UsageViewLeft + options.UsageViewWidth,
                    options.UsageViewTop + options.UsageViewHeight};
    OpenOn(placed ? MonitorFromRect(&kept, MONITOR_DEFAULTTONEAREST)
                  : ui::MonitorForOwner(nullptr));
    ui::FormParams p;
    p.className = UsageFormClass;
    p.caption = "Usage";
    p.style = WS_OVERLAPPEDWINDOW;
    p.exStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
    p.clientWidth = Scaled(kClientWidth);
    p.clientHeight = Scaled(kClientHeight);
    p.icon = icon;
    Form::Create(p);
    SetConstraints({Scaled(kMinWidth), Scaled(kMinHeight), 0, 0});

    CreateDesign();
    if (placed)
        SetBounds(kept.left, kept.top, options.UsageViewWidth, options.UsageViewHeight);
    else
        CenterOnScreen();
    // Inside the work area of its monitor, top left corner first.
    const RECT w = ui::MonitorInfoOf(Handle()).rcWork;
    const int width = std::min(Width(), static_cast<int>(w.right - w.left));
    const int height = std::min(Height(), static_cast<int>(w.bottom - w.top));
    const int left =
        std::clamp(Left(), static_cast<int>(w.left), static_cast<int>(w.right) - width);
    const int top = std::clamp(Top(), static_cast<int>(w.top), static_cast<int>(w.bottom) - height);
    SetBounds(left, top, width, height);

    period_ = MonthOf(today_());
    lastMonth_ = period_.Month;
    OnResize = [this] { Layout(); };
    OnCloseQuery = [this] {
        Hide();
        return false;
    };
    Layout();
    Refresh();
}

void UsageForm::CreateDesign() {
    // The top row at the design's lengths (96 pixels per inch), placed through
    // design_; the rest follows the window's size (Layout).
    const HWND self = Handle();
    design_.Place(Add<ui::Label>(self, "&Adapter:", 0, 0), kMargin, kMargin + 3);
    cbAdapter = &design_.Place(Add<ui::ComboBox>(self, 0, 0, 0, 0), 80, kMargin, 300, 240);
    cbAdapter->OnChange = [this] { Refresh(); };
    design_.Place(Add<ui::Label>(self, "&Period:", 0, 0), kMargin, 43);
    cbPeriodKind = &design_.Place(Add<ui::ComboBox>(self, 0, 0, 0, 0), 80, 40, 90, 120);
    cbPeriodKind->AddItem("Month");
    cbPeriodKind->AddItem("Year");
    cbPeriodKind->SetItemIndex(0);
    cbPeriodKind->OnChange = [this] { PeriodKindChange(); };
    const auto button = [&](const char* caption, int left) -> ui::Button& {
        return design_.Place(Add<ui::Button>(self, caption, 0, 0, 0, 0), left, 39, 80,
                             kButtonHeight);
    };
    btnPrevious = &button("< P&revious", 178);
    btnPrevious->OnClick = [this] { SetPeriod(PreviousPeriod(period_)); };
    btnNext = &button("&Next >", 262);
    btnNext->OnClick = [this] { SetPeriod(NextPeriod(period_)); };
    btnThisMonth = &button("&This month", 346);
    btnThisMonth->OnClick = [this] { SetPeriod(MonthOf(today_())); };
    lblPeriod = &design_.Place(Add<ui::Label>(self, "", 0, 0), 436, 43);

    imgChart =
        &Add<ui::Image>(self, Scaled(kMargin), Scaled(72), Scaled(100), Scaled(kChartHeight));
    lvUsage = &Add<ui::ListView>(self, Scaled(kMargin), Scaled(240), Scaled(100), Scaled(100));
    for (const Column& c : kColumns)
        lvUsage->AddColumn(c.caption, Scaled(c.width), c.align);

    chkWholeHistory = &Add<ui::CheckBox>(self, "&Whole history", Scaled(kMargin), Scaled(400),
                                         Scaled(160), Scaled(20));
    btnExport = &Add<ui::Button>(self, "&Export...", Scaled(400), Scaled(400), Scaled(90),
                                 Scaled(kButtonHeight));
    btnExport->OnClick = [this] { ExportClick(); };

    RefreshTimer = &AddTimer();
    RefreshTimer->SetInterval(kRefreshInterval);
    RefreshTimer->OnTimer = [this] { Refresh(); };
}

void UsageForm::ApplyDpi(int dpi) {
    ui::Form::ApplyDpi(dpi);
    SetConstraints({Scaled(kMinWidth), Scaled(kMinHeight), 0, 0});
    design_.PlaceAll();
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        SendMessageA(lvUsage->Handle(), LVM_SETCOLUMNWIDTH, i, Scaled(kColumns[i].width));
    Layout(); // the chart drawn again with labels of the new size
}

void UsageForm::Layout() {
    if (!lvUsage)
        return;
    const int w = ClientWidth();
    const int h = ClientHeight();
    const int m = Scaled(kMargin);
    const int bottomRow = h - m - Scaled(kButtonHeight);
    imgChart->SetBounds(m, Scaled(72), std::max(w - 2 * m, 1), Scaled(kChartHeight));
    const int listTop = Scaled(72 + kChartHeight) + m;
    lvUsage->SetBounds(m, listTop, std::max(w - 2 * m, 1), std::max(bottomRow - m - listTop, 1));
    chkWholeHistory->SetBounds(m, bottomRow + Scaled(2), Scaled(160), Scaled(20));
    btnExport->SetBounds(w - m - Scaled(90), bottomRow, Scaled(90), Scaled(kButtonHeight));
    DrawChart();
}

void UsageForm::ShowUsage() {
    if (!shownOnce_) {
        shownOnce_ = true;
        SetPeriod(MonthOf(today_()));
    } else {
        Refresh();
    }
    Show();
    if (IsIconic(Handle()))
        ShowWindow(Handle(), SW_RESTORE);
    SetForegroundWindow(Handle());
    RefreshTimer->SetEnabled(true);
}

void UsageForm::SetPeriod(UsagePeriod p) {
    period_ = p;
    if (!p.IsYear())
        lastMonth_ = p.Month;
    cbPeriodKind->SetItemIndex(p.IsYear() ? 1 : 0);
    Refresh();
}

void UsageForm::PeriodKindChange() {
    const bool year = cbPeriodKind->ItemIndex() == 1;
    if (year != period_.IsYear())
        SetPeriod(year ? UsagePeriod{period_.Year, 0} : UsagePeriod{period_.Year, lastMonth_});
}

std::string UsageForm::AdapterName() const {
    const int i = cbAdapter ? cbAdapter->ItemIndex() : 0;
    if (i <= 0 || static_cast<std::size_t>(i) > adapterNames_.size())
        return {};
    return adapterNames_[static_cast<std::size_t>(i) - 1];
}

void UsageForm::FillAdapters() {
    if (adaptersListed_ == history_.Adapters().size() && cbAdapter->Count() > 0)
        return;
    const std::string chosen = AdapterName();
    cbAdapter->Clear();
    adapterNames_.clear();
    cbAdapter->AddItem("All adapters");
    int select = 0;
    for (uint32_t a : history_.AdaptersByDescription()) {
        const UsageAdapter& adapter = history_.Adapters()[a];
        cbAdapter->AddItem(adapter.Description);
        adapterNames_.push_back(adapter.Name);
        if (adapter.Name == chosen)
            select = static_cast<int>(adapterNames_.size());
    }
    cbAdapter->SetItemIndex(select);
    adaptersListed_ = history_.Adapters().size();
}

void UsageForm::Refresh() {
    if (!Handle())
        return;
    if (!Visible())
        RefreshTimer->SetEnabled(false);
    FillAdapters();
    lblPeriod->SetText(PeriodCaption(period_));
    const char sep = ui::UserDecimalSeparator();
    BuildUsageTable(history_, AdapterName(), period_, sep, table_);
    lvUsage->SetColumnCaption(0, period_.IsYear() ? "Month" : "Date");
    std::vector<std::vector<std::string>> rows;
    rows.reserve(table_.Lines.size());
    for (const UsageLine& line : table_.Lines)
        rows.emplace_back(line.begin(), line.end());
    lvUsage->SetRows(rows);
    DrawChart();
}

HGDIOBJ UsageForm::LabelFont() const {
    return ui::Tahoma7(Dpi());
}

void UsageForm::DrawChart() {
    if (!imgChart)
        return;
    imgChart->Resize(kLabelBack);
    ui::Bitmap& canvas = imgChart->Canvas();
    // A month that is one period shows the cap's daily share, on the scale.
    std::optional<DailyCap> cap;
    if (!period_.IsYear() && DailyCapOfMonth)
        cap = DailyCapOfMonth(period_.Year, period_.Month);
    const uint64_t minimumTop = cap ? cap->Share : 0;
    const uint64_t top = UsageChartTop(table_.Bars, minimumTop);
    AssignUsageScaleLabel(scaleLabel_, top, ui::UserDecimalSeparator());
    // The labels stand in columns of their own at the left, with a gap as
    // wide as their margin: the first bar starts after them, whatever its height.
    const HDC dc = canvas.Dc();
    SIZE label{}, zero{};
    if (dc) {
        ui::SelectGuard font(dc, LabelFont());
        GetTextExtentPoint32A(dc, scaleLabel_.c_str(), static_cast<int>(scaleLabel_.size()),
                              &label);
        GetTextExtentPoint32A(dc, "0", 1, &zero);
    }
    barsLeft_ = kLabelMargin + std::max(label.cx, zero.cx) + kLabelMargin;
    DrawUsageChart(pixels_, canvas.Width(), canvas.Height(), table_.Bars, minimumTop, barsLeft_);
    if (cap)
        DrawCapMark(pixels_, top, cap->Share);
    const std::string hint =
        cap ? CapMarkHint(cap->Cap, cap->Share, ui::UserDecimalSeparator()) : std::string();
    if (imgChart->Hint() != hint)
        imgChart->SetHint(hint);
    if (canvas.Pixels() && pixels_.Width() == canvas.Width())
        std::memcpy(canvas.Pixels(), pixels_.Data(),
                    static_cast<std::size_t>(canvas.Width()) * canvas.Height() * sizeof(Pixel));
    if (dc) {
        GdiFlush();
        ui::SelectGuard font(dc, LabelFont());
        SetTextColor(dc, kLabelText);
        SetBkColor(dc, kLabelBack);
        SetBkMode(dc, OPAQUE);
        TextOutA(dc, kLabelMargin, 2, scaleLabel_.c_str(), static_cast<int>(scaleLabel_.size()));
        TextOutA(dc, kLabelMargin, canvas.Height() - zero.cy - 2, "0", 1);
    }
    imgChart->Repaint();
}

std::string UsageForm::ExportTo(const std::string& path) const {
    std::string text;
    if (chkWholeHistory->Checked())
        WriteUsageCsv(history_, text, AnsiToUtf8, {}, CsvUse::Export);
    else
        WriteUsageCsv(history_, text, AnsiToUtf8, SelectionOf(period_, AdapterName()),
                      CsvUse::Export);
    const unsigned long err = WriteFileWhole(path, text);
    return err == 0 ? std::string() : "Cannot export to " + path + ": " + FailureCause(err);
}

void UsageForm::ExportClick() {
    std::string path =
        chkWholeHistory->Checked()
            ? std::string("usage.csv")
            : "usage-" +
                  (period_.IsYear() ? std::to_string(period_.Year)
                                    : DateText({period_.Year, period_.Month, 1}).substr(0, 7)) +
                  ".csv";
    if (!AskExportPath || !AskExportPath(Handle(), path))
        return;
    const std::string failure = ExportTo(path);
    if (!failure.empty())
        ui::ShowErrorText(Handle(), failure);
}

void UsageForm::StorePlacement(TOptions& options) const {
    if (!Handle())
        return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    RECT r{};
    GetWindowRect(Handle(), &r);
    if (IsIconic(Handle()) && GetWindowPlacement(Handle(), &wp))
        r = wp.rcNormalPosition;
    options.UsageViewLeft = r.left;
    options.UsageViewTop = r.top;
    options.UsageViewWidth = r.right - r.left;
    options.UsageViewHeight = r.bottom - r.top;
}

} // namespace pg::usage
