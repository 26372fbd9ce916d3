// The main window's life: construction, creation, the timer tick, the
// history reset, resizing, the rebuild message and destruction.
#include "app/main_window.h"
#include "core/common/dpi.h"
#include "settings/settings_store.h"
#include "shell/application.h"
#include "ui/app.h"
#include "ui/error_box.h"
#include "ui/event_log.h"

namespace pg {

TfMain_Pulsegauge::TfMain_Pulsegauge(MainWindowDeps deps)
    : deps_(deps), ip_(deps.ip ? *deps.ip : realIp_), clock_(deps.clock ? *deps.clock : realClock_),
      sampler_(ip_, clock_) {}

TfMain_Pulsegauge::~TfMain_Pulsegauge() {
    // Destroyed while still this class, so that its destruction handler runs.
    Destroy();
}

void TfMain_Pulsegauge::Create() {
    TNotifyIconForm::Create(MainWindowClass);
}

void TfMain_Pulsegauge::FormCreate() {
    TNotifyIconForm::FormCreate();
    if (NotifyIcon.Icon())
        PlainIcon.Reset(CopyIcon(NotifyIcon.Icon()));
    ui::SetHintHidePause(5000);
    store_.RedrawElapsed = 0;
    ToolBar->SetDoubleBuffered(true);
    metrics_ = ComputeLayoutMetrics(ScreenPixelsPerInch());

    settings::LoadSettings(Handle(), Options, *this);
    store_.InterfaceTable.dwNumEntries = 0;
    BuildAdapterList(false);

    const bool detailed = Detailed();
    SetBounds(detailed ? Options.DetailedViewLeft : Options.SimpleViewLeft,
              detailed ? Options.DetailedViewTop : Options.SimpleViewTop,
              detailed ? Options.DetailedViewWidth : Options.SimpleViewWidth, Height());
    KeepInsideWorkArea();

    ResetHistory();
    if (deps_.startTimer)
        Timer->SetEnabled(true);
}

namespace {
RECT WorkAreaOf(HWND hwnd) {
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoA(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi);
    return mi.rcWork;
}
} // namespace

void TfMain_Pulsegauge::KeepInsideWorkArea() {
    // Bottom and right first, so that the top left corner stays visible when
    // the window is larger than the work area. The monitor may change with
    // every move, so its work area is fetched for each test.
    RECT w = WorkAreaOf(Handle());
    if (w.bottom < Top() + Height())
        SetBounds(Left(), w.bottom - Height(), Width(), Height());
    w = WorkAreaOf(Handle());
    if (w.top > Top())
        SetBounds(Left(), w.top, Width(), Height());
    w = WorkAreaOf(Handle());
    if (w.right < Left() + Width())
        SetBounds(w.right - Width(), Top(), Width(), Height());
    w = WorkAreaOf(Handle());
    if (w.left > Left())
        SetBounds(w.left, Top(), Width(), Height());
}

void TfMain_Pulsegauge::TimerTimer() {
    const TickOutcome outcome = sampler_.Tick(store_);
    if (outcome.redraw) {
        UpdateStatisticsView();
        UpdateTrayGraph();
    }
    ReportTickOutcome(outcome);
}

void TfMain_Pulsegauge::ResetHistory() {
    const TickOutcome outcome = sampler_.Reset(store_);
    if (outcome.redraw) {
        UpdateStatisticsView();
        UpdateTrayGraph();
    }
    UpdateStatisticsView();
    UpdateTrayGraph();
    ReportTickOutcome(outcome);
}

void TfMain_Pulsegauge::ReportTickOutcome(const TickOutcome& outcome) {
    if (!outcome.error && !outcome.failed)
        return;
    ShowError(outcome.error ? ui::SystemErrorText(outcome.error)
                            : std::string(outcome.message ? outcome.message : ""));
}

void TfMain_Pulsegauge::ShowError(const std::string& text) {
    // A box runs its own message loop in which ticks and posted rebuilds go
    // on; a failing read would otherwise stack one more box every second.
    // The one open already tells the user; later ones are dropped.
    if (errorBoxOpen_)
        return;
    errorBoxOpen_ = true;
    try {
        ui::ShowErrorText(Handle(), text);
    } catch (...) {
        errorBoxOpen_ = false;
        throw;
    }
    errorBoxOpen_ = false;
}

void TfMain_Pulsegauge::FormResize() {
    // The hide buttons keep their distance to the panel's right edge.
    for (auto& button : hideButtons_) {
        HWND h = button->Handle();
        HWND panel = h ? GetParent(h) : nullptr;
        if (!panel)
            continue;
        RECT rc{};
        GetClientRect(panel, &rc);
        RECT br{};
        GetWindowRect(h, &br);
        MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&br), 2);
        SetWindowPos(h, nullptr, rc.right - (br.right - br.left) - metrics_.HorzMargin / 2, br.top,
                     0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A build resizes the window several times; it refreshes the view once, when done.
    if (!building_)
        UpdateStatisticsView();
}

void TfMain_Pulsegauge::StoreCurrentPosition() {
    // A minimized window's rectangle is the taskbar placeholder; its normal
    // place is what the next start should use.
    RECT r{};
    GetWindowRect(Handle(), &r);
    if (IsIconic(Handle())) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        if (GetWindowPlacement(Handle(), &wp)) {
            r = wp.rcNormalPosition;
            // Placement rectangles are in work-area coordinates.
            MONITORINFO mi{};
            mi.cbSize = sizeof mi;
            GetMonitorInfoA(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &mi);
            OffsetRect(&r, mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top);
        }
    }
    if (Detailed()) {
        Options.DetailedViewTop = r.top;
        Options.DetailedViewLeft = r.left;
        Options.DetailedViewWidth = r.right - r.left;
    } else {
        Options.SimpleViewTop = r.top;
        Options.SimpleViewLeft = r.left;
        Options.SimpleViewWidth = r.right - r.left;
    }
}

void TfMain_Pulsegauge::SaveForNextStart(const settings::FailureReport& report) {
    if (savedForNextStart_)
        return;
    savedForNextStart_ = true;
    if (Timer)
        Timer->SetEnabled(false);
    StoreCurrentPosition();
    settings::SaveSettings(report, Options, shell::App().Title);
}

void TfMain_Pulsegauge::FormDestroy() {
    if (destroyed_)
        return;
    destroyed_ = true;
    SaveForNextStart([this](const std::string& text) { ui::ShowErrorText(Handle(), text); });
    PlainIcon.Reset();
    Options.VisibleAdapters.clear();
}

void TfMain_Pulsegauge::SessionEnding() {
    // A box now would hold the log-off up, and the process ends right after
    // this message: a failure is logged where an administrator can find it.
    SaveForNextStart([](const std::string& text) { ui::LogErrorEvent(shell::App().Title, text); });
}

LRESULT TfMain_Pulsegauge::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // A build lets pending messages run once; a command or rebuild request
    // then would free the panels the build is making. They run afterwards.
    if (building_ && (msg == WM_COMMAND || msg == WM_REBUILD_ADAPTERS)) {
        deferred_.push_back({msg, wp, lp});
        return 0;
    }
    switch (msg) {
    case WM_REBUILD_ADAPTERS:
        BuildAdapterList(false);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE; // nothing to ask the user: the settings are saved at the end
    case WM_ENDSESSION:
        if (wp)
            SessionEnding();
        return 0;
    case WM_DESTROY:
        FormDestroy();
        break;
    default:
        break;
    }
    return TNotifyIconForm::HandleMessage(msg, wp, lp);
}

bool TfMain_Pulsegauge::Detailed() const {
    return actShowDetails && actShowDetails->Checked();
}

} // namespace pg
