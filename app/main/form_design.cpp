// The main window's design: frame, status bar, tool bar in its band, scroll
// box, timer, image list, commands and menus, as the window is built.
#include "app/main/program_pictures.h"
#include "app/main_window.h"
#include "core/common/dpi.h"
#include "ui/app.h"

namespace pg {
namespace {

// Design lengths, in pixels at 96 dpi. The band height and the status part widths go through
// Scaled() in this code; the client size, the snap distance and the status bar height are handed
// over as they stand.
constexpr int kClientWidth = 742;
constexpr int kClientHeight = 454;
constexpr int kMinWidth = 500; // scaled to the screen by the base form
constexpr int kSnapDistance = 15;
constexpr int kStatusBarHeight = 19;
constexpr int kToolBandHeight = 26;
// The status bar's part widths; the last part, the data cap's, takes the rest of the bar.
constexpr int kStatusPanels[] = {100, 230, 110, 50};

// Image indexes of the program's image list.
enum ImageIndex {
    // Counted from 0 in this order, so imgExit is 0 and imgUsage is 9. The order has to match that
    // of the pictures in the program's image list: a value put in the middle shifts every later
    // picture. Commands without a picture pass -1.
    imgExit,
    imgShow,
    imgRefresh,
    imgDetails,
    imgUpdateSpeed,
    imgTrayGraph,
    imgHistoryGraphs,
    imgClearHistory,
    imgOptions,
    imgUsage
};

// The cast keeps a char above 127 from turning negative when it is widened. Letters are given in
// upper case, as 'D' or 'T', because those codes are also the virtual-key codes.
constexpr ui::ShortCut Ctrl(char key) {
    return ui::MakeShortCut(static_cast<std::uint8_t>(key), ui::kCtrl);
}

} // namespace

// The designed notification icon; PlainIcon keeps a copy of it.
void TfMain_Pulsegauge::DesignNotifyIcon() {
    NotifyIcon.SetIcon(MakeNotifyIconPicture().Get());
}

// The order matters: the images come before whatever takes them, the actions before the menus and
// buttons that dereference them, and the menus before the tool bar, whose drop-down button needs
// PopupMenuUpdateSpeed.
void TfMain_Pulsegauge::CreateDesign() {
    // System menu and minimise box only: the height follows the panels.
    LONG_PTR style = GetWindowLongPtrA(Handle(), GWL_STYLE);
    SetWindowLongPtrA(Handle(), GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_MAXIMIZEBOX));
    // Windows keeps the frame as last computed; SWP_FRAMECHANGED makes it apply the new style. The
    // zero place and size are ignored because of the other flags.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetClientSize(kClientWidth, kClientHeight);
    SetScreenSnap(kSnapDistance);

    ImageList = &AddProgramImages(*this);

    CreateActions();

    CoolBar = &Add<ui::CoolBar>();
    // A child of the cool bar, not of the form, so the cool bar has to exist first.
    ToolBar = &Add<ui::ToolBar>(CoolBar->Handle());
    ToolBar->SetImages(*ImageList);
    StatusBar = &Add<ui::StatusBar>();
    ScaleStatusPanels();
    StatusBar->SetAlign(ui::Align::Bottom);
    DesignStatusBarHeight(*StatusBar, kStatusBarHeight);
    ScrollBox = &Add<ui::ScrollBox>();
    ScrollBox->SetAlign(ui::Align::Client);

    CreateMenus();
    CreateToolBar();
    CoolBar->AddBand(*ToolBar, Scaled(kToolBandHeight));

    // FormCreate enables both timers after the first history reset, and only if deps_.startTimer
    // is set; SaveForNextStart stops them again.
    Timer = &AddTimer();
    Timer->SetInterval(TickInterval);
    Timer->OnTimer = [this] { TimerTimer(); };
    UsageTimer = &AddTimer();
    UsageTimer->SetInterval(usage::kSaveInterval);
    // A failed save while running goes through ShowError, which drops the text if an error box is
    // already open, so repeated failures don't stack boxes.
    UsageTimer->OnTimer = [this] {
        SaveUsage([this](const std::string& text) { ShowError(text); }, usage::SaveMoment::Running);
    };

    // Assigned after the window got its size above, so that this sizing doesn't reach FormResize
    // while the design is half made.
    OnResize = [this] { FormResize(); };
    DesignedConstraints.minWidth = kMinWidth;
}

// Needs StatusBar to be set. At 144 dpi, for example, the widths 100, 230, 110 and 50 become 150,
// 345, 165 and 75.
void TfMain_Pulsegauge::ScaleStatusPanels() {
    std::vector<int> widths;
    for (int w : kStatusPanels)
        widths.push_back(Scaled(w));
    StatusBar->SetPanels(widths);
}

// Called from ApplyDpi once the base form has taken the new resolution, so Scaled() and Dpi()
// already give the new values. The images are redrawn before the bar and the menus take them
// again.
void TfMain_Pulsegauge::ScaleDesign() {
    ScaleStatusPanels();
    ScaleProgramImages(*ImageList, Dpi());
    ToolBar->SetImages(*ImageList);
    // Makes the tool bar work out its size again, since its images have changed.
    SendMessageA(ToolBar->Handle(), TB_AUTOSIZE, 0, 0);
    // The bar's place and size are the band's to give (it lays the bar out
    // again when its height changes).
    CoolBar->SetBandHeight(*ToolBar, Scaled(kToolBandHeight));
    for (ui::Menu* menu : {MainMenu, PopupMenuUpdateSpeed, NotifyIconPopupMenu})
        menu->SetImages(*ImageList); // measured again at the images' new size
}

// Fills the action pointers that CreateMenus and CreateToolBar dereference. actExit and actShow
// exist already and only get their pictures here.
void TfMain_Pulsegauge::CreateActions() {
    actExit->SetImageIndex(imgExit);
    actShow->SetImageIndex(imgShow);

    // Makes a command that carries a tick. `checked` is the state until the stored settings are
    // applied, and a shortcut of 0 means none.
    auto view = [this](ui::Action*& a, const char* caption, const char* hint, int image,
                       ui::ShortCut sc, bool checked, void (TfMain_Pulsegauge::*handler)()) {
        a = &AddAction();
        a->SetCaption(caption).SetHint(hint).SetImageIndex(image).SetAutoCheck(true);
        if (sc)
            a->SetShortCut(sc);
        a->SetChecked(checked);
        // Captures the handler by value and not `a`: the action outlives this call, and the
        // lambda's parameters don't.
        a->OnExecute = [this, handler](ui::Action&) { (this->*handler)(); };
    };
    view(actShowDetails, "Adapter &details", "Show adapter details", imgDetails, Ctrl('D'), true,
         &TfMain_Pulsegauge::actShowDetailsExecute);
    view(actShowHistoryGraphs, "History graphs", "Show history graphs", imgHistoryGraphs, 0, true,
         &TfMain_Pulsegauge::actShowHistoryGraphsExecute);
    view(actShowGraphInTaskbar, "Graph in taskbar &icon ", "Show graph in taskbar icon",
         imgTrayGraph, 0, false, &TfMain_Pulsegauge::actShowGraphInTaskbarExecute);
    view(actShowToolBar, "&Toolbar", "Show toolbar", -1, Ctrl('T'), true,
         &TfMain_Pulsegauge::actShowToolBarExecute);

    // The four speeds share group 1, so they are alternatives; Medium starts as the chosen one.
    // The handler gets the action as well as its speed.
    auto speed = [this](ui::Action*& a, const char* caption, char key, SpeedCommand command,
                        bool checked) {
        a = &AddAction();
        a->SetCaption(caption).SetShortCut(Ctrl(key)).SetGroupIndex(1);
        a->SetChecked(checked);
        a->OnExecute = [this, command](ui::Action& self) { actUpdateSpeedExecute(self, command); };
    };
    speed(actUpdateSpeedHigh, "&High", '1', SpeedCommand::High, false);
    speed(actUpdateSpeedMedium, "&Medium", '2', SpeedCommand::Medium, true);
    speed(actUpdateSpeedLow, "&Low", '3', SpeedCommand::Low, false);
    speed(actUpdateSpeedVeryLow, "&Very low", '4', SpeedCommand::VeryLow, false);

    view(actAlwaysOnTop, "&Always on top", "Always on top", -1, Ctrl('A'), false,
         &TfMain_Pulsegauge::actAlwaysOnTopExecute);

    // Like `view`, but for commands that hold no state: no tick and no automatic checking.
    auto plain = [this](ui::Action*& a, const char* caption, const char* hint, int image,
                        ui::ShortCut sc, void (TfMain_Pulsegauge::*handler)()) {
        a = &AddAction();
        a->SetCaption(caption).SetHint(hint).SetImageIndex(image);
        if (sc)
            a->SetShortCut(sc);
        a->OnExecute = [this, handler](ui::Action&) { (this->*handler)(); };
    };
    plain(actRefreshList, "&Refresh adapters list", "Refresh adapters list", imgRefresh,
          ui::MakeShortCut(VK_F5, 0), &TfMain_Pulsegauge::actRefreshListExecute);
    plain(actClearHistory, "Clear &history", "Clear history", imgClearHistory, 0,
          &TfMain_Pulsegauge::actClearHistoryExecute);
    plain(actShowOptions, "Options...", "", imgOptions, 0,
          &TfMain_Pulsegauge::actShowOptionsExecute);
    plain(actShowUsage, "&Usage...", "Show usage history", imgUsage, Ctrl('U'),
          &TfMain_Pulsegauge::actShowUsageExecute);
}

void TfMain_Pulsegauge::CreateMenus() {
    // Very low is a plain item of the group: a tick instead of a dot.
    auto speedItem = [this](ui::MenuItem& item) {
        item.SetRadioItem(item.GetAction() != actUpdateSpeedVeryLow);
    };
    // Copies of the pointers, so the actions must have been made by now. Both speed menus list
    // them in this order.
    ui::Action* const speeds[] = {actUpdateSpeedHigh, actUpdateSpeedMedium, actUpdateSpeedLow,
                                  actUpdateSpeedVeryLow};

    MainMenu = &Add<ui::Menu>(false);
    ui::MenuItem& file = MainMenu->Add("&File");
    file.Add(*actCloseWindow);
    file.Add(*actExit);
    ui::MenuItem& view = MainMenu->Add("&View");
    view.Add(*actShowDetails);
    view.Add(*actShowHistoryGraphs);
    view.Add(*actShowGraphInTaskbar);
    view.AddSeparator();
    view.Add(*actShowUsage);
    view.AddSeparator();
    view.Add(*actShowToolBar);
    ui::MenuItem& options = MainMenu->Add("&Options");
    ui::MenuItem& speedMenu = options.Add("&Update speed");
    speedMenu.SetImageIndex(imgUpdateSpeed);
    for (ui::Action* a : speeds)
        speedItem(speedMenu.Add(*a));
    options.Add(*actAlwaysOnTop);
    options.AddSeparator();
    options.Add(*actRefreshList);
    options.Add(*actClearHistory);
    options.AddSeparator();
    options.Add(*actShowOptions);
    ui::MenuItem& help = MainMenu->Add("&Help");
    // The one item here with a click handler of its own instead of an action.
    mnAbout = &help.Add("&About");
    mnAbout->OnClick = [this] { mnAboutClick(); };
    MainMenu->SetImages(*ImageList);
    SetMainMenu(MainMenu);

    // Holds the same actions as the Update speed submenu, so a choice in either runs the same
    // handler. The tool bar's drop-down button opens it.
    PopupMenuUpdateSpeed = &Add<ui::Menu>(true);
    for (ui::Action* a : speeds)
        speedItem(PopupMenuUpdateSpeed->Add(*a));
    PopupMenuUpdateSpeed->SetImages(*ImageList);
    NotifyIconPopupMenu->Insert(1, *actShowUsage);
    NotifyIconPopupMenu->SetImages(*ImageList);
}

// Runs after CreateMenus, as the drop-down button takes a reference to PopupMenuUpdateSpeed.
void TfMain_Pulsegauge::CreateToolBar() {
    ToolBar->AddButton(*actShowDetails);
    ToolBar->AddButton(*actShowHistoryGraphs);
    ToolBar->AddButton(*actShowGraphInTaskbar);
    ToolBar->AddButton(*actShowUsage);
    ToolBar->AddSeparator();
    // This button stands for no action, so its caption, hint, picture and click handler are given
    // directly.
    ToolBar->AddDropDown("&Update speed", "Update speed", imgUpdateSpeed, *PopupMenuUpdateSpeed,
                         [this] { btnUpdateSpeedClick(); });
    ToolBar->AddButton(*actRefreshList);
    ToolBar->AddButton(*actClearHistory);
    ToolBar->AddSeparator();
    ToolBar->AddButton(*actShowOptions);
    ToolBar->AddSeparator();
    ToolBar->AddButton(*actExit);
}

} // namespace pg
