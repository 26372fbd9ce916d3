#include "shell/notify_icon_form.h"

#include "core/shell/notify_rules.h"
#include "shell/application.h"
#include "shell/usual_functions.h"

namespace pg::shell {
namespace {

// The form's own copy of the activation message, registered from the same name.
UINT FormActivateMessage() {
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
    actExit = {"File", "E&xit", "Exit", 0x8058, [this] { actExitExecute(); }};
    actShow = {"", "&Show", "Show main window", 0, [this] { actShowExecute(); }};
    actCloseWindow = {"File", "&Close window", "", 0, [this] { actCloseWindowExecute(); }};
    mnShowP = NotifyIconPopupMenu.AddItem(
        actShow.Caption, [this] { actShow.Execute(); }, actShow.ShortCut, true);
    N1 = NotifyIconPopupMenu.AddSeparator();
    mnExitP = NotifyIconPopupMenu.AddItem(
        actExit.Caption, [this] { actExit.Execute(); }, actExit.ShortCut);
    NotifyIcon.PopupMenu = &NotifyIconPopupMenu;
    NotifyIcon.OnClick = [this] { NotifyIconClick(); };
    NotifyIcon.OnDblClick = [this] { NotifyIconDblClick(); };
}

TNotifyIconForm::~TNotifyIconForm() {
    if (App().MainForm == this)
        App().MainForm = nullptr;
    Destroy();
}

void TNotifyIconForm::Create(const char* className) {
    FormActivateMessage();
    RegisterClass(className, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), App().Icon);
    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT r{0, 0, 742, 473};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    // No owner: an unowned top-level window has a taskbar button of its own.
    CreateEx(0, className, "NotifyIconForm", style, 350, 200, r.right - r.left, r.bottom - r.top,
             nullptr);

    NotifyIcon.SetVisible(true); // the design asks for a visible icon
    NotifyIcon.RefreshIcon();
    const int ppi = ScreenPixelsPerInch();
    Constraints.MinHeight = pg::ScaleDesignedSize(Constraints.MinHeight, ppi);
    Constraints.MinWidth = pg::ScaleDesignedSize(Constraints.MinWidth, ppi);
    for (int& h : StatusBarHeights)
        h = pg::ScaleDesignedSize(h, ppi);
    if (!NotifyIcon.Icon())
        NotifyIcon.SetIcon(App().Icon);
    if (NotifyIcon.ToolTip().empty())
        NotifyIcon.SetToolTip(App().Title);
    FormCreate();
}

void TNotifyIconForm::FormCreate() {
    // The notification menu shows no shortcut text; the action keeps Alt+X.
    NotifyIconPopupMenu.SetShortCut(mnExitP, 0);
}

int TNotifyIconForm::ScreenPixelsPerInch() const {
    pg::ui::WindowDc dc(nullptr);
    return GetDeviceCaps(dc.Get(), LOGPIXELSY);
}

void TNotifyIconForm::Show() {
    ShowWindow(Handle(), SW_SHOW);
    FormShow();
}

void TNotifyIconForm::Hide() {
    ShowWindow(Handle(), SW_HIDE);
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
            return Default(msg, wp, lp);
        if (wp == SC_CLOSE) {
            HideToTray();
            return 0;
        }
        break;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lp);
        if (Constraints.MinWidth > 0)
            info->ptMinTrackSize.x = Constraints.MinWidth;
        if (Constraints.MinHeight > 0)
            info->ptMinTrackSize.y = Constraints.MinHeight;
        return 0;
    }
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
        if (msg == FormActivateMessage() && msg != 0) {
            ActivatePreviousInstanceReceived();
            return Default(msg, wp, lp);
        }
        break;
    }
    return Default(msg, wp, lp);
}

void TNotifyIconForm::ActivatePreviousInstanceReceived() {
    NotifyIcon.SetVisible(false);
    NotifyIcon.SetVisible(true);
    if (Visible())
        SetForegroundWindow(Handle());
    else
        ShowFromTray();
    if (Minimized())
        ShowWindow(Handle(), SW_RESTORE);
}

void TNotifyIconForm::NotifyIconClick() {
    if (SingleClickRestore) {
        if (Visible())
            HideToTray();
        else
            actShow.Execute();
    } else if (Visible()) {
        SetForegroundWindow(Handle());
    }
}

void TNotifyIconForm::NotifyIconDblClick() {
    if (!SingleClickRestore && !Visible())
        actShow.Execute();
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
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoA(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &mi);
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
    SystemParametersInfoA(SPI_SETANIMATION, sizeof info, &info, 0);
}

void TNotifyIconForm::DrawZoom(const RECT& from, const RECT& to) {
    DrawAnimatedRects(Handle(), IDANI_CAPTION, &from, &to);
}

void TNotifyIconForm::HideToTray() {
    const RECT target = ZoomTarget();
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
    if (GetMinAnimate())
        DrawZoom(target, BoundsRect());
    Show();
    SetForegroundWindow(Handle());
}

} // namespace pg::shell
