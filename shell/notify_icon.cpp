/*
 * Keeps one notification area icon in step with the icon and tip assigned to it. A hidden window
 * takes the shell's callbacks and passes them on as events, while add, modify and delete requests
 * share the record FIconData. Plain assignments reach the shell at once when the icon is visible;
 * live tips may be held back until they are due or wanted. The window must exist before the icon
 * is added, because the record names it.
 */
#include "shell/notify_icon.h"

#include "core/shell/notify_rules.h"
#include "shell/message_filter.h"
#include "shell/shell_notify.h"
#include "ui/app.h"
#include "ui/menu.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace pg::shell {
namespace {

constexpr char kMsgWindowClass[] = "TNotifyIconMsgWindow";

// The record starts zeroed, so a failed query reads as version 0.0.
OSVERSIONINFOA WindowsVersion() {
    OSVERSIONINFOA v{};
    v.dwOSVersionInfoSize = sizeof v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&v);
#pragma GCC diagnostic pop
    return v;
}

UINT TaskbarCreatedMessage() {
    static const UINT msg = RegisterWindowMessageA("TaskbarCreated");
    return msg;
}

} // namespace

unsigned NotifyIconMajorVersion() {
    static const unsigned major = WindowsVersion().dwMajorVersion;
    return major;
}

DWORD NotifyIconDataSize() {
    // The sizes of the record forms on this build's architecture: 88, 488 and
    // 504 bytes on 32-bit Windows; the 64-bit shell knows its own, larger ones.
    static const DWORD size = [] {
        OSVERSIONINFOA v = WindowsVersion();
        switch (pg::NotifyRecordFormFor(v.dwMajorVersion, v.dwMinorVersion)) {
        case pg::NotifyRecordForm::First:
            return static_cast<DWORD>(NOTIFYICONDATAA_V1_SIZE);
        case pg::NotifyRecordForm::Win2000:
            return static_cast<DWORD>(NOTIFYICONDATAA_V2_SIZE);
        case pg::NotifyRecordForm::Later:
            break;
        }
        return static_cast<DWORD>(NOTIFYICONDATAA_V3_SIZE);
    }();
    return size;
}

#ifndef _WIN64
static_assert(NOTIFYICONDATAA_V1_SIZE == 88 && NOTIFYICONDATAA_V2_SIZE == 488 &&
              NOTIFYICONDATAA_V3_SIZE == 504);
#endif
static_assert(sizeof(NOTIFYICONDATAA) >= NOTIFYICONDATAA_V3_SIZE);

// ---------------------------------------------------------------- TMsgWindow

TMsgWindow::TMsgWindow(TNotifyIcon& icon) : FNotifyIcon(icon) {}

TMsgWindow::~TMsgWindow() {
    Destroy();
}

void TMsgWindow::CreateHandle() {
    ui::EnsureWindowClass({.name = kMsgWindowClass, .style = 0, .background = nullptr});
    TaskbarCreatedMessage();
    // An unowned popup is a top-level window and so receives broadcasts such as "TaskbarCreated";
    // a message-only window would not. It has no WS_VISIBLE and stays hidden.
    if (!CreateEx(WS_EX_TOOLWINDOW, kMsgWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr))
        throw std::runtime_error("Cannot create the notification icon's message window");
    // Started elevated, the program would not hear Explorer's restart.
    FTaskbarCreatedAllowed = AllowMessageFromLowerLevels(Handle(), TaskbarCreatedMessage());
    FNotifyIcon.SetCallbackWindow(Handle());
}

LRESULT TMsgWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == ui::WM_NOTIFYICON) {
        WMNotifyIcon(wp, lp);
        return 0;
    }
    // A failed registration yields 0, which is also WM_NULL; without the second test such a
    // message would pass for a shell restart.
    if (msg == TaskbarCreatedMessage() && msg != 0) {
        FNotifyIcon.TaskbarCreated();
        return 0;
    }
    // No return here: the message still goes on to the default handling.
    if (msg == WM_SETTINGCHANGE && wp == SPI_SETSCREENREADER)
        FNotifyIcon.ReadScreenReaderFlag();
    // The icon's menu, tracked with this window as its owner, in a dark theme.
    if (LRESULT result = 0; ui::HandleMenuItemMessage(msg, wp, lp, result))
        return result;
    return Default(msg, wp, lp);
}

// The low part of lp holds the mouse message or NIN_ code. OnClick runs on the press, so a double
// click fires OnClick for the first press and OnDblClick for the second.
void TMsgWindow::WMNotifyIcon(WPARAM wp, LPARAM lp) {
    TNotifyIcon& n = FNotifyIcon;
    switch (static_cast<UINT>(lp)) {
    case WM_MOUSEMOVE:
        n.PointerCame();
        n.Fire(n.OnMouseMove);
        break;
    case NIN_SELECT:
    case NIN_KEYSELECT:
        n.TipWanted();
        Default(ui::WM_NOTIFYICON, wp, lp);
        break;
    case WM_LBUTTONDOWN:
        n.Fire(n.OnClick);
        break;
    case WM_LBUTTONDBLCLK:
        n.Fire(n.OnDblClick);
        break;
    case WM_RBUTTONUP:
        n.DoRightClick();
        break;
    case NIN_BALLOONSHOW:
        n.Fire(n.OnBalloonShow);
        break;
    case NIN_BALLOONHIDE:
        n.Fire(n.OnBalloonHide);
        break;
    case NIN_BALLOONTIMEOUT:
        n.Fire(n.OnBalloonTimeout);
        break;
    case NIN_BALLOONUSERCLICK:
        n.Fire(n.OnBalloonClick);
        break;
    default:
        Default(ui::WM_NOTIFYICON, wp, lp);
        break;
    }
}

// --------------------------------------------------------------- TNotifyIcon

TNotifyIcon::TNotifyIcon() {
    FToolTip.reserve(sizeof FIconData.szTip); // a tip set every tick then allocates nothing
    FIconData.cbSize = NotifyIconDataSize();
    FIconData.uID = 0;
    FIconData.uCallbackMessage = ui::WM_NOTIFYICON;
    FMsgWindow = std::make_unique<TMsgWindow>(*this);
    // Calls back into SetCallbackWindow, which puts the new handle into FIconData.
    FMsgWindow->CreateHandle();
    ReadScreenReaderFlag();
}

// The icon goes before its window, since the shell finds it by window handle and uID.
TNotifyIcon::~TNotifyIcon() {
    if (FVisible)
        DeleteIcon();
    FMsgWindow.reset();
}

// FVisible records what was asked for, even if the shell refused the add; TaskbarCreated then
// tries again.
void TNotifyIcon::SetVisible(bool value) {
    if (value != FVisible) {
        if (value)
            AddIcon();
        else
            DeleteIcon();
    }
    FVisible = value;
}

// Works on a copy, so the caller keeps its own handle; the other overload takes ownership instead.
void TNotifyIcon::SetIcon(HICON icon) {
    FIcon.Reset(icon ? CopyIcon(icon) : nullptr);
    Assigned();
}

void TNotifyIcon::SetIcon(pg::ui::UniqueIcon icon) {
    FIcon = std::move(icon);
    Assigned();
}

void TNotifyIcon::SetToolTip(const std::string& text) {
    FToolTip = text;
    Assigned();
}

void TNotifyIcon::SetLiveToolTip(const std::string& text, std::uint64_t nowMs) {
    FToolTip = text;
    ++FAssignments;
    if (!FVisible)
        return; // the icon's add carries it
    if (LiveTipDue(nowMs))
        HandOverLiveTip(nowMs);
    else
        FTipHeld = true;
}

// Sends a held tip once it falls due, for when no newer text comes to push it out.
void TNotifyIcon::KeepLiveToolTip(std::uint64_t nowMs) {
    if (FTipHeld && FVisible && LiveTipDue(nowMs))
        HandOverLiveTip(nowMs);
}

bool TNotifyIcon::LiveTipDue(std::uint64_t nowMs) {
    // The difference is unsigned, so a clock behind FLiveTipMs wraps to a huge value instead of a
    // negative one.
    if (FScreenReader || !FLiveTipSent || nowMs - FLiveTipMs >= pg::kHeldTipMs)
        return true;
    if (!FPointerOn)
        return false;
    // The shell tells only of moves on the icon: a pointer found more than
    // an icon's side from where it last moved there has left.
    POINT now{};
    // With 16-pixel small icons and a last move at x = 1000, a pointer at 1016 still counts as on
    // the icon and one at 1017 has left. Once cleared, FPointerOn stays false until the next move
    // reported by the shell.
    const int reach = std::max(GetSystemMetrics(SM_CXSMICON), 16);
    if (!GetCursorPos(&now) || std::abs(now.x - FPointerAt.x) > reach ||
        std::abs(now.y - FPointerAt.y) > reach)
        FPointerOn = false;
    return FPointerOn;
}

// Starts the holding interval anew. A tip sent early through TipWanted does not, so the interval
// still runs from the last handover here.
void TNotifyIcon::HandOverLiveTip(std::uint64_t nowMs) {
    FLiveTipMs = nowMs;
    FLiveTipSent = true;
    ModifyIcon();
}

void TNotifyIcon::PointerCame() {
    FPointerOn = GetCursorPos(&FPointerAt) != FALSE;
    TipWanted();
}

void TNotifyIcon::TipWanted() {
    if (FTipHeld && FVisible)
        ModifyIcon();
}

// A failed query counts as no screen reader. While one runs, live tips are due at once, and a tip
// held until now is sent straight away.
void TNotifyIcon::ReadScreenReaderFlag() {
    BOOL on = FALSE;
    FScreenReader = SystemParametersInfoA(SPI_GETSCREENREADER, 0, &on, 0) && on;
    TipWanted();
}

void TNotifyIcon::SetIconAndToolTip(pg::ui::UniqueIcon icon, const std::string& text) {
    FIcon = std::move(icon);
    FToolTip = text;
    Assigned();
}

void TNotifyIcon::Assigned() {
    ++FAssignments;
    if (FVisible)
        ModifyIcon();
}

void TNotifyIcon::RefreshIcon() {
    if (!FMsgWindow || !FMsgWindow->Handle())
        RecreateMessageWindow();
    if (FVisible)
        ModifyIcon();
}

void TNotifyIcon::RecreateMessageWindow() {
    // The new window exists before the old one goes, so that the delete
    // still names the old, live handle.
    auto fresh = std::make_unique<TMsgWindow>(*this);
    // Through SetCallbackWindow this moves a visible icon to the new handle; the assignment below
    // may then destroy the old window.
    fresh->CreateHandle();
    FMsgWindow = std::move(fresh);
}

// The handle is part of the icon's identity, so a visible icon is deleted under the old one and
// added under the new. FVisible stays set throughout.
void TNotifyIcon::SetCallbackWindow(HWND handle) {
    if (FVisible)
        DeleteIcon();
    FIconData.hWnd = handle;
    if (FVisible)
        AddIcon();
}

void TNotifyIcon::FillIconAndTip() {
    FIconData.hIcon = FIcon.Get();
    // Cut in place: a tip is set on every icon-graph redraw, which must not allocate.
    const std::size_t n = std::min({FToolTip.size(), pg::MaxToolTipLength(NotifyIconMajorVersion()),
                                    sizeof FIconData.szTip - 1});
    // szTip has 128 bytes, so at most 127 are copied: a 200-byte text loses at least 73. Clearing
    // first supplies the terminator and removes the rest of a longer earlier tip.
    std::memset(FIconData.szTip, 0, sizeof FIconData.szTip);
    std::memcpy(FIconData.szTip, FToolTip.data(), n);
}

bool TNotifyIcon::AddIcon() {
    FIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    FillIconAndTip();
    FTipHeld = false;
    if (!ShellNotify(NIM_ADD, FIconData))
        return false;
    // The shell wants the version again after each add; without it NIN_SELECT and NIN_KEYSELECT
    // would not arrive. A refusal here returns false although the icon has been added.
    FIconData.uVersion = NOTIFYICON_VERSION;
    return ShellNotify(NIM_SETVERSION, FIconData) != FALSE;
}

bool TNotifyIcon::ModifyIcon() {
    // NIF_MESSAGE is left out because the callback message was set by the add and stays the same.
    FIconData.uFlags = NIF_ICON | NIF_TIP;
    FillIconAndTip();
    FTipHeld = false;
    return ShellNotify(NIM_MODIFY, FIconData) != FALSE;
}

// Needs a visible icon and a record form that has the balloon fields. Overlong texts are cut:
// szInfo has 256 bytes, so a 300-byte text keeps its first 255.
bool TNotifyIcon::ShowBalloon(const std::string& title, const std::string& text, BalloonIcon icon) {
    if (!FVisible || FIconData.cbSize < NOTIFYICONDATAA_V2_SIZE)
        return false;
    // A copy, because uTimeout shares its storage with uVersion and would overwrite it in
    // FIconData.
    NOTIFYICONDATAA balloon = FIconData;
    balloon.uFlags = NIF_INFO;
    auto copy = [](char* to, std::size_t room, const std::string& from) {
        const std::size_t n = std::min(from.size(), room - 1);
        std::memcpy(to, from.data(), n);
        to[n] = '\0';
    };
    copy(balloon.szInfoTitle, sizeof balloon.szInfoTitle, title);
    copy(balloon.szInfo, sizeof balloon.szInfo, text);
    balloon.uTimeout = 10000; // the shortest the shell allows before Windows Vista
    // By BalloonIcon, in its order.
    static constexpr DWORD kIconFlags[] = {NIIF_NONE, NIIF_INFO, NIIF_WARNING, NIIF_ERROR};
    balloon.dwInfoFlags = kIconFlags[static_cast<std::size_t>(icon)];
    return ShellNotify(NIM_MODIFY, balloon) != FALSE;
}

bool TNotifyIcon::DeleteIcon() {
    return ShellNotify(NIM_DELETE, FIconData) != FALSE;
}

void TNotifyIcon::TaskbarCreated() {
    if (!FVisible)
        return;
    // A shell that really restarted has no icon to delete; one that only
    // broadcast the message still has it. Either way the icon is there after.
    DeleteIcon();
    AddIcon();
}

// The position is taken before OnRightClick runs, so the menu opens where the click was even if
// the handler takes long. PopupMenu is tested afterwards, so the handler can still set or clear
// it.
void TNotifyIcon::DoRightClick() {
    POINT at{};
    GetCursorPos(&at);
    Fire(OnRightClick);
    if (PopupMenu) {
        HWND owner = MessageWindow();
        // Without the foreground, the menu would stay open when the user clicks elsewhere.
        SetForegroundWindow(owner);
        pg::ui::ProcessMessages();
        PopupMenu->PopupComponent = this;
        PopupMenu->Popup(at.x, at.y, owner);
    } else if (RightClickBeepOnNoMenu) {
        MessageBeep(0);
    }
}

} // namespace pg::shell
