// The main window's life: construction, creation, the timer tick, the
// history reset, resizing, the rebuild message and destruction.
#include "app/main_window.h"
#include "core/common/dpi.h"
#include "settings/settings_store.h"
#include "shell/application.h"
#include "ui/app.h"
#include "ui/error_box.h"
#include "ui/event_log.h"
#include "ui/monitor.h"

namespace pg {

TfMain_Pulsegauge::TfMain_Pulsegauge(MainWindowDeps deps)
    : deps_(deps), options_(deps.settings ? *deps.settings : ownOptions_),
      ip_(deps.ip ? *deps.ip : realIp_), clock_(deps.clock ? *deps.clock : realClock_),
      sampler_(ip_, clock_),
      usage_(deps.usageFolder.empty() ? usage::DefaultUsageFolder() : deps.usageFolder),
      qualityRecord_(usage_.File().Folder()), quality_(deps.echo ? *deps.echo : realEcho_) {
    warnedOutages_.reserve(MaxAdapters);
    qualityLine_.reserve(64);
}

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
    metrics_ = ComputeLayoutMetrics(Dpi());
    painter_.SetDpi(Dpi());

    settings::LoadSettings(Handle(), options_, *this);
    StartUsage();
    store_.InterfaceTable.dwNumEntries = 0;
    BuildAdapterList(false);

    const bool detailed = Detailed();
    SetBounds(detailed ? options_.DetailedViewLeft : options_.SimpleViewLeft,
              detailed ? options_.DetailedViewTop : options_.SimpleViewTop,
              detailed ? options_.DetailedViewWidth : options_.SimpleViewWidth, Height());
    KeepInsideWorkArea();
    started_ = true;

    ResetHistory();
    if (deps_.startTimer) {
        Timer->SetEnabled(true);
        UsageTimer->SetEnabled(true);
    }
}

void TfMain_Pulsegauge::KeepInsideWorkArea() {
    // Bottom and right first, so that the top left corner stays visible when
    // the window is larger than the work area.
    if (IsIconic(Handle()))
        return;
    const Rect now = ui::ToRect(ui::NormalWindowRect(Handle()));
    const Rect kept = KeptInside(ui::ToRect(ui::MonitorInfoOf(Handle()).rcWork), now);
    if (!(kept == now))
        SetBounds(kept.left, kept.top, kept.Width(), kept.Height());
}

void TfMain_Pulsegauge::TimerTimer() {
    const TickOutcome outcome = sampler_.Tick(store_);
    MeasureQuality(outcome.seconds);
    UpdateQualityLines();
    CountUsage();
    UpdateDataCap();
    UpdateLinkLines();
    UpdateTodayText();
    if (outcome.redraw) {
        UpdateStatisticsView();
        UpdateTrayGraph();
    }
    UpdateToolTip();
    ReportTickOutcome(outcome);
}

void TfMain_Pulsegauge::Woken() {
    // The first of the two resume messages. Adapters may have come or gone
    // while asleep: the tables are read afresh; unless a late timer message
    // came first, the read after the break is taken now, so the first rates
    // are those of a whole second awake.
    awaitingWake_ = false;
    sampler_.EndBreak();
    BuildAdapterList(false);
    if (sampler_.BreakPending())
        TimerTimer();
}

void TfMain_Pulsegauge::ResetHistory() {
    const TickOutcome outcome = sampler_.Reset(store_);
    quality_.ForgetSilence();
    CountUsage();
    UpdateDataCap();
    if (outcome.redraw) {
        UpdateStatisticsView();
        UpdateTrayGraph();
    }
    UpdateStatisticsView();
    UpdateTrayGraph();
    UpdateTodayText();
    UpdateToolTip();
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
    for (auto& p : panels_) {
        HWND h = p->HideButton().Handle();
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
    if (building_)
        return;
    if (buildWhenRestored_ && !IsIconic(Handle())) {
        const bool full = fullRefreshWhenRestored_;
        buildWhenRestored_ = fullRefreshWhenRestored_ = false;
        BuildAdapterList(full);
        return;
    }
    UpdateStatisticsView();
}

void TfMain_Pulsegauge::StorePlace(bool detailed, const RECT& r) {
    const ViewPlace place = PlaceOf(detailed);
    place.top = r.top;
    place.left = r.left;
    place.width = r.right - r.left;
}

void TfMain_Pulsegauge::ApplyDpi(int dpi) {
    TNotifyIconForm::ApplyDpi(dpi);
    metrics_ = ComputeLayoutMetrics(Dpi());
    painter_.SetDpi(Dpi());
    ScaleDesign();
    // Until the rebuild sets its own, the view's minimum width at this
    // resolution and no height limit, so that the suggested rectangle holds.
    ui::SizeConstraints c = Constraints();
    c.minWidth = Detailed() ? metrics_.DetailedViewMinWidth : metrics_.SimpleViewMinWidth;
    c.minHeight = c.maxHeight = c.maxWidth = 0;
    SetConstraints(c);
    TrayIconMetricsChanged();
}

void TfMain_Pulsegauge::OnDpiChanged(int dpi, const RECT& suggested) {
    TNotifyIconForm::OnDpiChanged(dpi, suggested);
    // The panels are made anew at the new lengths; the rebuild keeps the
    // window's place and width, within the view's minimum at this resolution.
    BuildAdapterList(false);
}

void TfMain_Pulsegauge::StoreCurrentPosition() {
    StorePlace(Detailed(), ui::NormalWindowRect(Handle()));
}

void TfMain_Pulsegauge::SaveForNextStart(const settings::FailureReport& report) {
    if (savedForNextStart_)
        return;
    savedForNextStart_ = true;
    if (Timer)
        Timer->SetEnabled(false);
    if (UsageTimer)
        UsageTimer->SetEnabled(false);
    StoreCurrentPosition();
    if (usageForm_)
        usageForm_->StorePlacement(options_);
    SaveUsage(report, usage::SaveMoment::Final);
    settings::SaveSettings(report, options_, shell::App().Title);
}

void TfMain_Pulsegauge::FormDestroy() {
    if (destroyed_)
        return;
    destroyed_ = true;
    SaveForNextStart([this](const std::string& text) { ui::ShowErrorText(Handle(), text); });
    PlainIcon.Reset();
    options_.VisibleAdapters.clear();
}

void TfMain_Pulsegauge::SessionEnding() {
    // A box now would hold the log-off up, and the process ends right after
    // this message: a failure is logged where an administrator can find it.
    SaveForNextStart([](const std::string& text) { ui::LogErrorEvent(shell::App().Title, text); });
}

LRESULT TfMain_Pulsegauge::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // A build lets pending messages run once; a command or rebuild request
    // then would free the panels the build is making. They run afterwards.
    if (building_ && (msg == WM_COMMAND || msg == ui::WM_REBUILD_ADAPTERS)) {
        deferred_.push_back({msg, wp, lp});
        return 0;
    }
    switch (msg) {
    case ui::WM_REBUILD_ADAPTERS:
        BuildAdapterList(false);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE; // nothing to ask the user: the settings are saved at the end
    case WM_ENDSESSION:
        if (wp)
            SessionEnding();
        return 0;
    case WM_POWERBROADCAST:
        if (wp == PBT_APMSUSPEND) {
            // Before the machine sleeps: it may never wake. No box at this moment.
            SaveUsageBeforeSleep();
            // The time asleep is no traffic and no seconds of none.
            sampler_.BeginBreak();
            awaitingWake_ = true;
        } else if ((wp == PBT_APMRESUMEAUTOMATIC || wp == PBT_APMRESUMESUSPEND) && awaitingWake_) {
            Woken();
        }
        break;
    case WM_SETTINGCHANGE:
        TrayIconMetricsChanged();
        break;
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
