#pragma once
// Base of a window that lives in the notification area: the close box hides
// it into its icon with a zoom, the icon, its menu and a second start bring it
// back, and minimizing keeps it on the taskbar as an ordinary window.
#include "shell/action.h"
#include "shell/notify_icon.h"
#include "shell/popup_menu.h"
#include "ui/window.h"

#include <vector>

namespace pg::shell {

class TNotifyIconForm : public pg::ui::Window {
  public:
    TNotifyIconForm();
    ~TNotifyIconForm() override;

    // Creates the window of the given class (registered on the way) and runs
    // the construction steps, ending with FormCreate.
    void Create(const char* className = "TNotifyIconForm");

    bool Visible() const { return Handle() && IsWindowVisible(Handle()); }
    bool Minimized() const { return Handle() && IsIconic(Handle()); }
    void Show();
    void Hide();
    RECT BoundsRect() const;

    void HideToTray();
    void ShowFromTray();
    void SetAlwaysOnTop(bool value);

    // The rectangle the zoom aims at: the taskbar's notification area, or a
    // 100 x 30 corner of the monitor's size when there is none.
    RECT ZoomTarget() const;
    static bool GetTrayNotifyRect(RECT& r);
    // The system-wide minimize/restore animation (SPI_GETANIMATION and
    // SPI_SETANIMATION, neither written to the profile nor broadcast).
    virtual bool GetMinAnimate() const;
    virtual void SetMinAnimate(bool value);

    bool SingleClickRestore = false;

    TNotifyIcon NotifyIcon;
    PopupMenu NotifyIconPopupMenu;
    Action actExit, actShow, actCloseWindow;
    int mnShowP = -1, N1 = -1, mnExitP = -1; // item indexes in NotifyIconPopupMenu

    // Minimum window size; designed at 96 pixels per inch, scaled by Create.
    struct {
        int MinWidth = 0;
        int MinHeight = 0;
    } Constraints;
    // Heights of the status bars the form owns, scaled by Create the same way.
    std::vector<int> StatusBarHeights;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    virtual void FormCreate();
    virtual void FormShow() {}
    virtual void actShowExecute();
    virtual void actExitExecute();
    virtual void actCloseWindowExecute();
    virtual void NotifyIconClick();
    virtual void NotifyIconDblClick();

    // Seams for what a test cannot see or cause on the real desktop.
    virtual int ScreenPixelsPerInch() const;
    virtual void RestoreWindow() { ShowWindow(Handle(), SW_RESTORE); }
    virtual void DrawZoom(const RECT& from, const RECT& to);

  private:
    void ActivatePreviousInstanceReceived();
};

} // namespace pg::shell
