#pragma once
// The program's main window: one framed panel per network adapter with live
// statistics and history graphs, the optional icon graph, and the commands of
// its menus and tool bar. It lives in the notification area through its base
// form. The implementation is split by job into the files of app/main/.
#include "app/graph/graph_painter.h"
#include "app/iphelper/system_clock.h"
#include "app/iphelper/win_ip_helper.h"
#include "app/panel/adapter_panel.h"
#include "controls/xp_system_button.h"
#include "core/common/layout_metrics.h"
#include "core/quality/quality_targets.h"
#include "core/quality/quality_watch.h"
#include "core/settings/options_dialog_rules.h"
#include "core/settings/settings_target.h"
#include "core/text/statistics_texts.h"
#include "core/traffic/sampling.h"
#include "core/traffic/traffic_store.h"
#include "quality/host_resolver.h"
#include "quality/icmp_port.h"
#include "quality/quality_keeper.h"
#include "settings/settings_store.h"
#include "shell/notify_icon_form.h"
#include "ui/controls.h"
#include "ui/image_list.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/scroll_box.h"
#include "ui/status_bar.h"
#include "ui/timer.h"
#include "ui/tool_bar.h"
#include "usage/usage_form.h"
#include "usage/usage_keeper.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pg {

inline constexpr char MainWindowClass[] = "TfMain_Pulsegauge";

struct MainWindowDeps {
    IpHelper* ip = nullptr;        // null: the real WinIpHelper
    Clock* clock = nullptr;        // null: the real SystemClock
    bool startTimer = true;        // false: tests drive TimerTimer() themselves
    std::string usageFolder;       // the usage file's folder; empty: the user's application data
    TOptions* settings = nullptr;  // null: a record of the window's own, zero-filled until loaded
    EchoPortMaker* echo = nullptr; // null: ICMP echo requests
    bool quality = true;           // false: no echo requests at all (tests of other parts)
};

class TfMain_Pulsegauge : public shell::TNotifyIconForm,
                          public SettingsTarget,
                          private QualityEvents {
  public:
    explicit TfMain_Pulsegauge(MainWindowDeps deps = {});
    ~TfMain_Pulsegauge() override;

    void Create();     // the whole FormCreate, as at program start (not shown)
    void TimerTimer(); // one tick, as the timer runs it

    void BuildAdapterList(bool FullRefresh);
    void FreeAdapterPanels();
    void ResetHistory();
    void UpdateStatisticsView();
    void UpdateTrayGraph();

    const TrafficStore& Store() const { return store_; }
    usage::UsageKeeper& Usage() { return usage_; }
    // The connection quality record kept day by day beside the usage history.
    quality::QualityKeeper& QualityRecord() { return qualityRecord_; }
    // The Usage window, once it has been asked for.
    usage::UsageForm* UsageWindow() const { return usageForm_.get(); }
    bool Building() const { return building_; }
    // The echo probes of the adapters shown.
    const QualityWatch& Quality() const { return quality_; }

    // SettingsTarget: what applying the settings does to this window.
    bool IsAlwaysOnTopChecked() const override;
    void SetAlwaysOnTop(bool value) override;
    void SetChecked(ViewCommand command, bool checked) override;
    void ExecuteShowToolBar() override;
    void ExecuteUpdateSpeed(SpeedCommand command) override;
    void SetTheme(int32_t choice) override;

    // The settings in force, loaded at creation and saved at the end.
    TOptions& Settings() { return options_; }
    const TOptions& Settings() const { return options_; }
    // Commands, as the menus and the tool bar run them.
    ui::Action& Command(ViewCommand command) const;
    ui::Action& Command(SpeedCommand command) const;
    ui::Action& RefreshListCommand() const { return *actRefreshList; }
    ui::Action& OptionsCommand() const { return *actShowOptions; }
    // The menu command id of "About".
    int AboutCommandId() const { return mnAbout->Id(); }
    // Writes the usage history every five minutes.
    ui::Timer& UsageSaveTimer() const { return *UsageTimer; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void DesignNotifyIcon() override;
    void CreateDesign() override;
    void FormCreate() override;
    void actShowExecute() override;
    // Moved to a screen of another resolution: the layout, fonts, images and
    // tool bar are made again at it, in the suggested rectangle.
    void OnDpiChanged(int dpi, const RECT& suggested) override;
    void ApplyDpi(int dpi) override;
    void ThemeChanged() override;

  private:
    // The design, made by CreateDesign.
    ui::StatusBar* StatusBar = nullptr;
    ui::CoolBar* CoolBar = nullptr;
    ui::ToolBar* ToolBar = nullptr;
    ui::ScrollBox* ScrollBox = nullptr;
    ui::Timer* Timer = nullptr;
    ui::ImageList* ImageList = nullptr;
    ui::Menu* MainMenu = nullptr;
    ui::Menu* PopupMenuUpdateSpeed = nullptr;
    ui::MenuItem* mnAbout = nullptr;
    ui::Action* actShowDetails = nullptr;
    ui::Action* actShowHistoryGraphs = nullptr;
    ui::Action* actShowGraphInTaskbar = nullptr;
    ui::Action* actShowToolBar = nullptr;
    ui::Action* actUpdateSpeedHigh = nullptr;
    ui::Action* actUpdateSpeedMedium = nullptr;
    ui::Action* actUpdateSpeedLow = nullptr;
    ui::Action* actUpdateSpeedVeryLow = nullptr;
    ui::Action* actAlwaysOnTop = nullptr;
    ui::Action* actRefreshList = nullptr;
    ui::Action* actClearHistory = nullptr;
    ui::Action* actShowOptions = nullptr;
    ui::Action* actShowUsage = nullptr;
    ui::Timer* UsageTimer = nullptr;

    // Life cycle (app/main/life_cycle.cpp).
    void FormDestroy();
    // Windows is logging off or shutting down and ends the process without
    // destroying the window: what destruction would save is saved now.
    void SessionEnding();
    // The machine woke from sleep (PBT_APMRESUMEAUTOMATIC or PBT_APMRESUMESUSPEND).
    void Woken();
    // What the end of the program keeps for the next start: the timer stops,
    // the place of the view in force is stored and the settings are written,
    // once, at destruction or at the end of the session, whichever is first.
    // A failure goes to `report`.
    void SaveForNextStart(const settings::FailureReport& report);
    void FormResize();
    void StoreCurrentPosition();
    void KeepInsideWorkArea();
    // The stored place of a view (fields of the settings).
    struct ViewPlace {
        int32_t& top;
        int32_t& left;
        int32_t& width;
    };
    ViewPlace PlaceOf(bool detailed);
    void StorePlace(bool detailed, const RECT& r);
    void ReportTickOutcome(const TickOutcome& outcome);
    // The window's error boxes: at most one open at a time.
    void ShowError(const std::string& text);

    // Design (app/main/form_design.cpp).
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    // The design's status bar parts, images, tool bar and band at the form's resolution again.
    void ScaleDesign();
    void ScaleStatusPanels();

    // Adapter list (app/main/adapter_list.cpp).
    void RunBuild(bool fullRefresh);
    void SetCaptionFromNetworkParams();
    int WidestDescription(const std::vector<AdapterInfo>& adapters);
    // The detailed view's columns in the message font (none in Tahoma 8).
    ColumnGrowth MeasureColumnGrowth();
    void SettleWidth(int widest);
    void SizeWindow(int lastBottom, bool anyPanel, int widest);
    void WriteStatusBar(size_t adapterCount, size_t hiddenCount);
    void PlaceWindow(bool centre, const RECT& before);
    void ShowNoAdapterLabel(const std::string& text);
    int CapWindowHeight(int height) const;

    // Panels (app/main/panel_builder.cpp).
    // An adapter shown: its place in the adapter list and its row (-1: none).
    struct PanelPlan {
        const AdapterInfo* adapter;
        int position;
        int rowIndex;
    };
    app::PanelSite PanelSiteNow();
    // The panels of the plan, top to bottom, kept when a build would make
    // them again as they are; the last one's bottom.
    int PlacePanels(const std::vector<PanelPlan>& plan);

    // Statistics and graphs (app/main/statistics_view.cpp, app/main/tray_graph.cpp).
    // The notification icon's side, SM_CXSMICON at the window's resolution;
    // true when it changed.
    bool ReadTrayIconSide();
    // The resolution or the system's settings changed: the side is read
    // again, and an icon graph of another size is drawn at once.
    void TrayIconMetricsChanged();
    void PaintPanelGraph(app::AdapterPanel& panel, size_t slot);
    // Each panel's status and speed lines from its row of the last read;
    // a line is written only when its text changed.
    void UpdateLinkLines();
    GraphRequest BaseGraphRequest() const;

    // Data cap (app/main/data_cap_view.cpp).
    static constexpr size_t kCapStatusPart = 3;
    void UpdateDataCap();
    bool TrayGraphShown() const;
    std::vector<AdapterChoice> KnownAdapters() const;

    // The notification icon's tip (app/main/tray_tip.cpp).
    // Every tick: the tip of the designed icon or of the icon graph, handed
    // to the notification icon only when its text changed.
    void UpdateToolTip();
    // Title, the rates summed over the panels, Today and the cap's line.
    void ComposePlainToolTip(std::string& out) const;
    // Title, the graph's adapter, its highest value, its rates and the cap's line.
    void ComposeTrayToolTip(std::string& out);

    // Usage history and connection quality record (app/main/usage_view.cpp).
    void StartUsage();
    void CountUsage();
    void UpdateTodayText();
    // Writes both files; `moment` Final as the program ends. Their failures
    // go in one report.
    void SaveUsage(const settings::FailureReport& report, usage::SaveMoment moment);
    // Before the machine sleeps: every failure goes to the event log.
    void SaveUsageBeforeSleep();
    void actShowUsageExecute();

    // Connection quality (app/main/quality_view.cpp).
    // The probes follow the adapters shown and the settings (at a build).
    void SetQualityTargets();
    bool Measuring() const;
    QualityHost QualityHostNow() const;
    // The adapter would be measured: its panel has the latency line.
    bool HasQualityTarget(const AdapterInfo& adapter) const;
    // Each panel's latency line and its hint, written only when changed.
    void UpdateQualityLines();
    // Every tick, shown or hidden: the answers read, the next requests sent.
    // `seconds`: the history slots the tick made (TickOutcome::seconds).
    void MeasureQuality(uint32_t seconds);
    // The probe the notification icon's tip tells of: the icon graph's
    // adapter, or that of the IPv4 default route with the lowest metric, or the
    // first adapter shown with a target; null: none.
    const EchoProbe* TipProbe() const;
    // The quality record's number for the adapter of an interface, if it has a row.
    std::optional<uint32_t> QualityAdapterOf(uint32_t ifIndex);
    void OnRequest(const EchoTarget& target, bool answered, uint32_t rttMs) override;
    void OnOutage(const EchoTarget& target, const OutageEvent& event) override;

    // Commands (app/main/commands.cpp).
    void actShowDetailsExecute();
    void actShowHistoryGraphsExecute();
    void actShowGraphInTaskbarExecute();
    void ShowPlainIcon(); // the designed icon and its tip
    void actShowToolBarExecute();
    void actUpdateSpeedExecute(ui::Action& action, SpeedCommand command);
    void actAlwaysOnTopExecute();
    void actRefreshListExecute();
    void actClearHistoryExecute();
    void actShowOptionsExecute();
    void btnUpdateSpeedClick();
    void XPSystemButtonClick(int position);
    void RadioTaskbarGraphClick(ui::RadioButton& button);
    void mnAboutClick();

    bool Detailed() const;

    MainWindowDeps deps_;
    TOptions ownOptions_;
    TOptions& options_;
    WinIpHelper realIp_;
    SystemClock realClock_;
    IpHelper& ip_;
    Clock& clock_;
    TrafficStore store_;
    Sampler sampler_;
    LayoutMetrics metrics_{};
    ColumnGrowth columnGrowth_{};      // of the last build
    app::GraphPainter painter_{Dpi()}; // made again at the Dpi the window is created at
    ui::UniqueIcon PlainIcon;

    // A build asked for while the window was minimised, run at the restore.
    bool buildWhenRestored_ = false;
    bool fullRefreshWhenRestored_ = false;
    std::vector<std::unique_ptr<app::AdapterPanel>> panels_;
    ui::Label* noAdapterLabel_ = nullptr;
    std::vector<AdapterInfo> adapters_;
    NetworkParams params_;
    // The IPv4 default routes as the last build read them (none when the read failed).
    std::vector<DefaultRoute> defaultRoutes_;

    // Reused by every refresh, so that a steady one allocates nothing.
    StatisticsTexts texts_;
    std::string startTimeText_;
    std::string rowStartTimeText_; // a row that came after the reset
    bool awaitingWake_ = false;    // the machine went to sleep; no resume message yet
    std::string toolTip_;
    std::string tipNext_;    // the tip composed at a tick, before it is compared
    std::string countLine_;  // "2 network adapter(s) found", for a tip without panels
    std::string trayHint_;   // the icon graph's highest value at its last redraw
    int trayHintIndex_ = -1; // the TaskbarGraphIndex that hint belongs to
    std::string trayLines_;  // the icon graph's rates and cap lines
    // The icon graph's last picture handed to the notification icon, and the
    // icon's assignment count just after: while neither has moved on, an
    // equal picture and tip would change nothing the shell shows.
    PixelBuffer trayPicture_;
    std::uint64_t trayAssignments_ = 0;
    int trayIconSide_ = 0;  // 0 until first read
    std::string todayText_; // "Today: 1.40 GB", as the status bar shows it
    std::string todayNext_;
    // The data cap's line ("This period: ..."; empty with the cap off) with
    // its next value beside it.
    std::string capLine_;
    std::string capLineNext_;

    usage::UsageKeeper usage_;
    quality::QualityKeeper qualityRecord_; // in the usage history's folder
    std::unique_ptr<usage::UsageForm> usageForm_;

    quality::IcmpPortMaker realEcho_;
    QualityWatch quality_;
    // Adapters whose outage was told, so that its end is told too (and only then).
    std::vector<uint32_t> warnedOutages_;
    std::string qualityLine_; // the tip's latency line
    std::string balloonText_;
    quality::HostResolver resolver_;
    std::string hostAddress_; // the host name's address, once resolved
    bool hostV6_ = false;
    std::string graphHint_; // a measured adapter's graph hint with its latency line

    // A build lets pending messages run once; commands and rebuild requests
    // that arrive then wait until it has finished.
    bool building_ = false;
    struct DeferredMessage {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
    };
    std::vector<DeferredMessage> deferred_;
    // An error box of this window is open; ticks go on beneath it.
    bool errorBoxOpen_ = false;
    bool savedForNextStart_ = false;
    bool destroyed_ = false;
    // Creation has placed the window from the settings.
    bool started_ = false;
    // The view (1 detailed, 0 simple) of the last build, -1 before the first.
    int placedView_ = -1;
};

} // namespace pg
