#pragma once
// The program's one icon in the notification area. Every change is pushed to
// the shell at once, one call per assignment (icon and tip handed over
// together are one assignment); the shell's callbacks arrive at a hidden
// window of the component's own and become events.
#include "ui/handle.h"
#include "ui/messages.h"
#include "ui/window.h"

#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pg::shell {

// cbSize of every record sent to the shell, chosen once from the Windows
// version: the first, the Windows 2000 or the later record form.
DWORD NotifyIconDataSize();
// The Windows major version the tip is clipped for.
unsigned NotifyIconMajorVersion();

class TNotifyIcon;

// The icon a balloon shows beside its title.
enum class BalloonIcon { None, Info, Warning, Error };

// What a right click on the icon opens: a popup menu of the form (see
// MenuPopup), or a recorder in tests.
class IconPopup {
  public:
    virtual ~IconPopup() = default;
    // Opens at screen point (x, y) with "owner" receiving the menu's messages.
    virtual void Popup(int x, int y, HWND owner) = 0;
    // The component that opened it last.
    const void* PopupComponent = nullptr;
};

// Owns the window handle the shell notifies. A hidden top-level window, so
// that it also receives the shell's "TaskbarCreated" broadcast.
class TMsgWindow : public pg::ui::Window {
  public:
    explicit TMsgWindow(TNotifyIcon& icon);
    ~TMsgWindow() override;
    // Creates the window and hands the new handle to the icon.
    void CreateHandle();
    // The system lets "TaskbarCreated" reach the window from Explorer also
    // when the program runs elevated (false where it filters nothing).
    bool TaskbarCreatedAllowed() const { return FTaskbarCreatedAllowed; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void WMNotifyIcon(WPARAM wp, LPARAM lp);
    TNotifyIcon& FNotifyIcon;
    bool FTaskbarCreatedAllowed = false;
};

class TNotifyIcon {
  public:
    using Event = std::function<void()>;

    TNotifyIcon();
    ~TNotifyIcon();
    TNotifyIcon(const TNotifyIcon&) = delete;
    TNotifyIcon& operator=(const TNotifyIcon&) = delete;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    // The component's own copy of the picture (null when empty).
    HICON Icon() const { return FIcon.Get(); }
    // Copies the given icon (null empties it); the caller keeps its own.
    void SetIcon(HICON icon);
    // Takes the icon over instead, as a shared picture is handed on: the
    // icon graph's fresh icon every second needs no copy of its own.
    void SetIcon(pg::ui::UniqueIcon icon);

    const std::string& ToolTip() const { return FToolTip; }
    void SetToolTip(const std::string& text);

    // A tip that follows the figures every tick. Every tip handed over makes
    // the shell update its tool tip, read or not (under Wine about 2 ms of
    // Explorer's and the server's time), so a live tip goes over at once only
    // while it can be read: the pointer on the icon (from its first move there
    // until it is found elsewhere), or a screen reader running, which reads
    // the icon's name as the keyboard reaches it. Otherwise it is held and
    // goes over at most once every kHeldTipMs (core/shell/notify_rules.h),
    // so that a keyboard user finds a recent one; the pointer's coming, or a
    // keyboard select, hands over the held one at once. `nowMs` is the
    // caller's steady clock.
    void SetLiveToolTip(const std::string& text, std::uint64_t nowMs);
    // At every tick: hands a held tip over when it is due.
    void KeepLiveToolTip(std::uint64_t nowMs);
    // A tip is assigned that the shell does not have yet.
    bool ToolTipHeld() const { return FTipHeld; }

    // Icon and tip in one, as the icon graph redraws: taken over like
    // SetIcon(UniqueIcon), then one modify carries both to the shell.
    void SetIconAndToolTip(pg::ui::UniqueIcon icon, const std::string& text);
    // Counts the assignments of icon or tip. A caller that remembers it
    // after its own can tell that nobody changed either since, and so that
    // handing the same picture and text over again would change nothing.
    std::uint64_t Assignments() const { return FAssignments; }

    IconPopup* PopupMenu = nullptr; // not owned
    bool RightClickBeepOnNoMenu = false;

    Event OnClick, OnRightClick, OnDblClick, OnMouseMove;
    Event OnBalloonShow, OnBalloonHide, OnBalloonTimeout, OnBalloonClick;

    // Shows a balloon over the visible icon: one modify that carries only the
    // balloon (icon and tip stay as they are). Title and text are cut to what
    // the record holds (63 and 255 characters). False when the icon is not
    // shown, the record form has no balloon (the first Windows), or the
    // shell refused it.
    bool ShowBalloon(const std::string& title, const std::string& text, BalloonIcon icon);

    // Makes sure the message window exists; then, if visible, a modify.
    void RefreshIcon();
    // Gives the component a fresh message window (for instance after its
    // old one had to go); a visible icon moves to the new handle.
    void RecreateMessageWindow();

    HWND MessageWindow() const { return FMsgWindow ? FMsgWindow->Handle() : nullptr; }
    bool TaskbarCreatedAllowed() const { return FMsgWindow && FMsgWindow->TaskbarCreatedAllowed(); }
    const NOTIFYICONDATAA& IconData() const { return FIconData; }

  private:
    friend class TMsgWindow;
    void SetCallbackWindow(HWND handle);
    bool AddIcon();
    bool ModifyIcon();
    bool DeleteIcon();
    // After each assignment: counted, and a visible icon modified.
    void Assigned();
    void FillIconAndTip();
    void DoRightClick();
    void Fire(const Event& e) {
        if (e)
            e();
    }
    // The shell restarted and lost its icons: register a visible one again.
    void TaskbarCreated();
    // Someone is about to read the tip: a held one goes over now.
    void TipWanted();
    void PointerCame();
    // A live tip goes over now: it can be read, or the last one is old.
    bool LiveTipDue(std::uint64_t nowMs);
    void HandOverLiveTip(std::uint64_t nowMs);
    void ReadScreenReaderFlag();

    bool FVisible = false;
    std::uint64_t FAssignments = 0;
    pg::ui::UniqueIcon FIcon;
    std::string FToolTip;
    bool FTipHeld = false;
    std::uint64_t FLiveTipMs = 0; // when the last live tip went over
    bool FLiveTipSent = false;
    // Where the pointer was when it last moved on the icon, while it may still be there.
    bool FPointerOn = false;
    POINT FPointerAt{};
    bool FScreenReader = false;
    NOTIFYICONDATAA FIconData{};
    std::unique_ptr<TMsgWindow> FMsgWindow;
};

} // namespace pg::shell
