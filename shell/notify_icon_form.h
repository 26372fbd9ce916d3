#pragma once
// Base of a window that lives in the notification area: the close box hides
// it into its icon with a zoom, the icon, its menu and a second start bring it
// back, and minimizing keeps it on the taskbar as an ordinary window.
#include "shell/notify_icon.h"
#include "ui/action.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/status_bar.h"

#include <memory>
#include <utility>
#include <vector>

namespace pg::shell {

// A popup menu of the widget layer, opened by the notification icon.
class MenuPopup : public IconPopup {
  public:
    explicit MenuPopup(pg::ui::Menu& menu) : menu_(menu) {}
    void Popup(int x, int y, HWND owner) override { menu_.Popup(x, y, owner); }

  private:
    pg::ui::Menu& menu_;
};

class TNotifyIconForm : public pg::ui::Form {
  public:
    TNotifyIconForm();
    ~TNotifyIconForm() override;

    // Creates the window of the given class (registered on the way) with the
    // form's design, adds the icon, scales the designed sizes and runs FormCreate.
    void Create(const char* className = "TNotifyIconForm");

    bool Minimized() const { return Handle() && IsIconic(Handle()); }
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
    // Made by Create, owned by the form.
    pg::ui::Menu* NotifyIconPopupMenu = nullptr;
    pg::ui::Action* actExit = nullptr;
    pg::ui::Action* actShow = nullptr;
    pg::ui::Action* actCloseWindow = nullptr;
    pg::ui::MenuItem* mnShowP = nullptr;
    pg::ui::MenuItem* N1 = nullptr;
    pg::ui::MenuItem* mnExitP = nullptr;

    // Minimum window size, designed at 96 pixels per inch; Create scales it
    // (and the height of every status bar the form owns) to the screen.
    pg::ui::SizeConstraints DesignedConstraints;
    // A status bar of the design and its height at 96 pixels per inch (read
    // back from a bar, the height may already carry the bar's own rounding).
    void DesignStatusBarHeight(pg::ui::StatusBar& bar, int height);

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    // Runs after construction; a derived form calls this one first.
    virtual void FormCreate();
    // The notification icon's own design (its picture), before the icon
    // shows: the icon is up before the rest of the form is made.
    virtual void DesignNotifyIcon() {}
    // A derived form adds its own design here (status bars, menus, ...),
    // before the designed sizes are scaled.
    virtual void CreateDesign() {}
    virtual void actShowExecute();
    virtual void actExitExecute();
    virtual void actCloseWindowExecute();
    virtual void NotifyIconClick();
    virtual void NotifyIconDblClick();

    // Seams for what a test cannot see or cause on the real desktop.
    virtual void RestoreWindow() { ShowWindow(Handle(), SW_RESTORE); }
    virtual void DrawZoom(const RECT& from, const RECT& to);
    // The designed sizes follow the new resolution too.
    void ApplyDpi(int dpi) override;

  private:
    void ActivatePreviousInstanceReceived();
    std::unique_ptr<MenuPopup> popup_;
    // The designed minimum size and status bar heights at the form's resolution.
    void ScaleDesignedSizes();
    std::vector<std::pair<pg::ui::StatusBar*, int>> designedBars_;
};

} // namespace pg::shell
