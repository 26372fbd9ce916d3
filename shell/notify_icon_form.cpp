#include "shell/notify_icon_form.h"

#include "core/shell/notify_rules.h"
#include "shell/application.h"
#include "shell/usual_functions.h"
#include "ui/app.h"
#include "ui/monitor.h"

#include <algorithm>

namespace pg::shell {
namespace {

// The form's own copy of the activation message, registered from the same name.
UINT FormActivateMessage() {
    // Windows gives the same number to each program that registers this name, so another process
    // can send it.
    static const UINT msg = RegisterWindowMessageA(ActivateMessageName);
    return msg;
}

// Writes the system animation setting back on every path out of a scope.
class MinAnimateRestorer {
  public:
    MinAnimateRestorer(TNotifyIconForm& form, bool value) : form_(form), value_(value) {}
    ~MinAnimateRestorer() { form_.SetMinAnimate(value_); }
    MinAnimateRestorer(const MinAnimateRestorer&) = delete;
    MinAnimateRestorer& operator=(const MinAnimateRestorer&) = delete;

  private:
    TNotifyIconForm& form_;
    bool value_;
};

} // namespace

TNotifyIconForm::TNotifyIconForm() {
    NotifyIcon.OnClick = [this] { NotifyIconClick(); };
    NotifyIcon.OnDblClick = [this] { NotifyIconDblClick(); };
}

TNotifyIconForm::~TNotifyIconForm() {
    NotifyIcon.PopupMenu = nullptr;
    // Cleared before Destroy, so that WM_DESTROY does not find this form as the main one and post
    // a quit.
    if (App().MainForm == this)
        App().MainForm = nullptr;
    Destroy();
}

void TNotifyIconForm::Create(const char* className) {
    FormActivateMessage();
    pg::ui::FormParams p;
    p.className = className;
    p.caption = "NotifyIconForm";
    p.owner = nullptr; // unowned: a taskbar button of its own
    p.left = 350;
    p.top = 200;
    p.clientWidth = 742;
    p.clientHeight = 473;
    p.icon = App().Icon;
    Form::Create(p);

    actExit = &AddAction();
    actExit->SetCaption("E&xit").SetHint("Exit").SetShortCut(0x8058); // Alt+X
    actExit->OnExecute = [this](pg::ui::Action&) { actExitExecute(); };
    actShow = &AddAction();
    actShow->SetCaption("&Show").SetHint("Show main window");
    actShow->OnExecute = [this](pg::ui::Action&) { actShowExecute(); };
    actCloseWindow = &AddAction();
    actCloseWindow->SetCaption("&Close window");
    actCloseWindow->OnExecute = [this](pg::ui::Action&) { actCloseWindowExecute(); };

    NotifyIconPopupMenu = &Add<pg::ui::Menu>(true);
    mnShowP = &NotifyIconPopupMenu->Add(*actShow);
    mnShowP->SetDefault(true);
    N1 = &NotifyIconPopupMenu->AddSeparator();
    mnExitP = &NotifyIconPopupMenu->Add(*actExit);
    popup_ = std::make_unique<MenuPopup>(*NotifyIconPopupMenu);
    NotifyIcon.PopupMenu = popup_.get();

    // What a quiet start shows first, and all it shows: the icon with its
    // picture and tip in its first call, then the rest of the form.
    DesignNotifyIcon();
    if (!NotifyIcon.Icon())
        NotifyIcon.SetIcon(App().Icon);
    if (NotifyIcon.ToolTip().empty())
        NotifyIcon.SetToolTip(App().Title);
    NotifyIcon.SetVisible(true); // the design asks for a visible icon
    NotifyIcon.RefreshIcon();
    CreateDesign();
    // A bar of the design without a height of its own keeps the one it was made with.
    for (const auto& component : Components()) {
        auto* bar = pg::ui::As<pg::ui::StatusBar>(component.get());
        if (!bar)
            continue;
        if (std::none_of(designedBars_.begin(), designedBars_.end(),
                         [bar](const auto& entry) { return entry.first == bar; }))
            designedBars_.emplace_back(bar, bar->Height());
    }
    ScaleDesignedSizes();
    FormCreate();
}

void TNotifyIconForm::ScaleDesignedSizes() {
    // Starts from the design values each time, not from the current sizes: a bar of 20 that was
    // scaled to 30 is computed from 20 again at the next change, so factors do not pile up.
    pg::ui::SizeConstraints c = DesignedConstraints;
    c.minHeight = Scaled(c.minHeight);
    c.minWidth = Scaled(c.minWidth);
    SetConstraints(c);
    for (const auto& [bar, height] : designedBars_)
        bar->SetBarHeight(Scaled(height));
}

void TNotifyIconForm::ApplyDpi(int dpi) {
    pg::ui::Form::ApplyDpi(dpi);
    ScaleDesignedSizes();
}

void TNotifyIconForm::DesignStatusBarHeight(pg::ui::StatusBar& bar, int height) {
    // Recorded unscaled. The list keeps a plain pointer, so the bar must live as long as the list
    // is used.
    designedBars_.emplace_back(&bar, height);
    bar.SetBarHeight(height);
}

void TNotifyIconForm::FormCreate() {
    // The notification menu shows no shortcut text; the action keeps Alt+X.
    mnExitP->SetShortCut(0);
}

RECT TNotifyIconForm::BoundsRect() const {
    RECT r{};
    GetWindowRect(Handle(), &r);
    return r;
}

LRESULT TNotifyIconForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SYSCOMMAND:
        if (wp == SC_MINIMIZE)
            return Default(msg, wp, lp); // straight to the default procedure
        // Returning 0 keeps the default procedure from sending WM_CLOSE, so the window survives
        // and is only hidden.
        if (wp == SC_CLOSE) {
            HideToTray();
            return 0;
        }
        break;
    case WM_ACTIVATEAPP:
        // Brings the program's last active popup (an open dialog) along.
        if (wp) {
            HWND popup = GetLastActivePopup(Handle());
            if (popup && popup != Handle())
                BringWindowToTop(popup);
        }
        break;
    case WM_DESTROY:
        if (App().MainForm == this)
            PostQuitMessage(0);
        break;
    default:
        // The number is known only at run time, so it cannot be a case label; 0 would mean that
        // registration failed.
        if (msg == FormActivateMessage() && msg != 0) {
            ActivatePreviousInstanceReceived();
            return Form::HandleMessage(msg, wp, lp);
        }
        break;
    }
    return Form::HandleMessage(msg, wp, lp);
}

void TNotifyIconForm::ActivatePreviousInstanceReceived() {
    // Off and on deletes the icon and adds it again, which brings back one the shell has lost.
    NotifyIcon.SetVisible(false);
    NotifyIcon.SetVisible(true);
    if (Visible())
        SetForegroundWindow(Handle());
    else
        actShow->Execute(); // as from the icon's menu: a form refreshes what it shows
    if (Minimized())
        ShowWindow(Handle(), SW_RESTORE);
}

void TNotifyIconForm::NotifyIconClick() {
    // Single-click mode toggles the form; otherwise a click only raises a visible form, and a
    // hidden one waits for the double click.
    if (SingleClickRestore) {
        if (Visible())
            HideToTray();
        else
            actShow->Execute();
    } else if (Visible()) {
        SetForegroundWindow(Handle());
    }
}

void TNotifyIconForm::NotifyIconDblClick() {
    // In single-click mode the first press has already toggled the form, so the double click must
    // do nothing.
    if (!SingleClickRestore && !Visible())
        actShow->Execute();
}

void TNotifyIconForm::actShowExecute() {
    if (!Visible())
        ShowFromTray();
}

void TNotifyIconForm::actExitExecute() {
    App().Terminate();
}

void TNotifyIconForm::actCloseWindowExecute() {
    HideToTray();
}

void TNotifyIconForm::SetAlwaysOnTop(bool value) {
    // The flags make the call ignore the zeros, so only the stacking order changes.
    SetWindowPos(Handle(), value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
}

bool TNotifyIconForm::GetTrayNotifyRect(RECT& r) {
    HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
    if (!tray)
        return false;
    HWND area = FindWindowExA(tray, nullptr, "TrayNotifyWnd", nullptr);
    return area && GetWindowRect(area, &r);
}

RECT TNotifyIconForm::ZoomTarget() const {
    RECT r{};
    if (GetTrayNotifyRect(r))
        return r;
    const MONITORINFO mi = pg::ui::MonitorInfoOf(Handle());
    const LONG w = mi.rcMonitor.right - mi.rcMonitor.left;
    const LONG h = mi.rcMonitor.bottom - mi.rcMonitor.top;
    return RECT{w - 100, h - 30, w, h};
}

bool TNotifyIconForm::GetMinAnimate() const {
    ANIMATIONINFO info{};
    info.cbSize = sizeof info;
    return SystemParametersInfoA(SPI_GETANIMATION, sizeof info, &info, 0) && info.iMinAnimate != 0;
}

void TNotifyIconForm::SetMinAnimate(bool value) {
    ANIMATIONINFO info{};
    info.cbSize = sizeof info;
    info.iMinAnimate = value ? 1 : 0;
    // The last argument, 0, changes the running system only: nothing is saved to the user's
    // profile or announced to other windows.
    SystemParametersInfoA(SPI_SETANIMATION, sizeof info, &info, 0);
}

void TNotifyIconForm::DrawZoom(const RECT& from, const RECT& to) {
    DrawAnimatedRects(Handle(), IDANI_CAPTION, &from, &to);
}

void TNotifyIconForm::HideToTray() {
    const RECT target = ZoomTarget();
    // A minimized window has no useful bounds to zoom from, so it is restored first, with the
    // system animation off to keep that step unseen. The restorer ends with this block, so the
    // GetMinAnimate below sees the user's setting again.
    if (Minimized()) {
        MinAnimateRestorer restorer(*this, GetMinAnimate());
        SetMinAnimate(false);
        RestoreWindow();
    }
    Hide();
    if (GetMinAnimate())
        DrawZoom(BoundsRect(), target);
}

void TNotifyIconForm::ShowFromTray() {
    const RECT target = ZoomTarget();
    // Drawn before Show, so that the zoom seems to end in the window.
    if (GetMinAnimate())
        DrawZoom(target, BoundsRect());
    Show();
    SetForegroundWindow(Handle());
}

} // namespace pg::shell
