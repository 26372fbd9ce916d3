/*
 * Drives the tray form through real windows and messages, while a recorder collects its calls to
 * the shell. A form subclass stands in for the system's animation setting and notes zooms and
 * restores, so tests can check their order and rectangles without watching the screen. Tests
 * usually create the form hidden, bring it to a starting state, clear what was recorded, send one
 * message or run one action, and then compare visibility and records. The last test opens the real
 * notification menu and needs a timer to get out of its loop.
 */
#include "shell/notify_icon_form.h"

#include "shell/application.h"
#include "shell/usual_functions.h"
#include "shell_calls.h"
#include "ui/monitor.h"
#include "ui/status_bar.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using pg::shell::TNotifyIconForm;
using pg::ui::WM_NOTIFYICON;

struct Zoom {
    RECT from, to;
};

// Overrides the form's hooks to record what it does. Whatever steers creation, such as the pixels
// per inch or the designed status bar height, must be set before Create.
class TestForm : public TNotifyIconForm {
  public:
    explicit TestForm(int ppi = 96) { SetDpi(ppi); }
    // Wine's SPI_SETANIMATION changes nothing and SPI_GETANIMATION always
    // reports 0, so the system setting is played by this flag.
    bool GetMinAnimate() const override { return animate; }
    void SetMinAnimate(bool value) override { animate = value; }
    bool animate = false;
    int designedStatusBar = 0; // a status bar of that height in the design
    pg::ui::StatusBar* statusBar = nullptr;
    std::vector<Zoom> zooms;
    bool restoreThrows = false;
    int restores = 0;
    // Starts as true so that a check for false also fails when RestoreWindow was never called.
    bool animateDuringRestore = true;
    // Starts as true for the same reason: it turns false only if CreateDesign ran and found the
    // icon up.
    bool designedBeforeIcon = true;

  protected:
    void CreateDesign() override {
        designedBeforeIcon = !NotifyIcon.Visible();
        if (designedStatusBar) {
            statusBar = &Add<pg::ui::StatusBar>();
            DesignStatusBarHeight(*statusBar, designedStatusBar);
        }
    }
    void DrawZoom(const RECT& from, const RECT& to) override { zooms.push_back({from, to}); }
    // The setting is noted before the real restore and the exception comes after it, so a failing
    // test form has already left its minimized state when the error reaches the caller.
    void RestoreWindow() override {
        ++restores;
        animateDuringRestore = GetMinAnimate();
        TNotifyIconForm::RestoreWindow();
        if (restoreThrows)
            throw std::runtime_error("restore failed");
    }
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Each test gets the application's title and icon set as the program sets them.
class NotifyIconFormTest : public ::testing::Test {
  protected:
    // Registering fills in the ActivateMessage number, which the activation test sends.
    void SetUp() override {
        pg::shell::App().Title = "Form test title";
        pg::shell::App().Icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
        pg::shell::RegisterActivateMessage();
    }
    // Empties the thread's queue, which the tests share, so that leftover messages do not reach
    // the next one.
    void TearDown() override { PumpMessages(); }
    // Plays the shell's part: it sends the callback message with the icon's id, 0, in wParam and
    // the mouse message in lParam. SendMessageA returns only after the form has dealt with it.
    static void Click(TNotifyIconForm& f, UINT code) {
        SendMessageA(f.NotifyIcon.MessageWindow(), WM_NOTIFYICON, 0, static_cast<LPARAM>(code));
    }
    // A member of the fixture, so it outlives the forms, which are locals of the test bodies.
    ShellCallRecorder shell;
};

TEST_F(NotifyIconFormTest, ConstructionAddsTheIconWithTheApplicationsIconAndTitle) {
    TestForm form;
    form.Create("PgShellTestForm");
    ASSERT_TRUE(IsWindow(form.Handle()));
    EXPECT_FALSE(form.Visible()) << "created hidden; showing is the start-up's business";
    // A window without an owner gets a taskbar button of its own, which minimizing relies on.
    EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), nullptr);
    char cls[64] = {};
    GetClassNameA(form.Handle(), cls, sizeof cls);
    EXPECT_STREQ(cls, "PgShellTestForm");
    // The icon comes up with its picture and tip in its first call, before
    // the rest of the form is made.
    ASSERT_EQ(shell.Messages(), (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION, NIM_MODIFY}));
    EXPECT_EQ(form.NotifyIcon.ToolTip(), "Form test title");
    EXPECT_NE(form.NotifyIcon.Icon(), nullptr);
    // The first call is the add and the last the modify; both must carry the full picture and tip.
    for (const ShellCall& c : {shell.calls.front(), shell.calls.back()}) {
        EXPECT_STREQ(c.data.szTip, "Form test title");
        EXPECT_EQ(c.data.hIcon, form.NotifyIcon.Icon());
    }
    EXPECT_FALSE(form.designedBeforeIcon) << "the icon is up before the form's own design";
}

TEST_F(NotifyIconFormTest, NotificationMenuShowsBoldShowSeparatorAndPlainExit) {
    TestForm form;
    form.Create("PgShellTestForm");
    EXPECT_EQ(pg::ui::ShortCutText(form.actExit->GetShortCut()), "Alt+X");
    HMENU menu = form.NotifyIconPopupMenu->Handle();
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    struct Expect {
        const char* text;
        bool separator, isDefault;
    } items[] = {{"&Show", false, true}, {"", true, false}, {"E&xit", false, false}};
    for (int i = 0; i < 3; ++i) {
        // Buffer and record are set up anew for each item, because GetMenuItemInfoA overwrites
        // `cch` with the length it found.
        char text[64] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        ASSERT_TRUE(GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info));
        EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, items[i].separator) << i;
        EXPECT_EQ((info.fState & MFS_DEFAULT) != 0, items[i].isDefault) << i;
        if (!items[i].separator) {
            EXPECT_STREQ(text, items[i].text) << "no shortcut text in the notification menu";
        }
    }
    // 0x58 is the key code of X, and 0x8000 marks Alt.
    EXPECT_EQ(form.actExit->GetShortCut(), 0x8058u) << "the action keeps Alt+X";
}

TEST_F(NotifyIconFormTest, CloseBoxHidesAndPlainCloseDestroys) {
    TestForm form;
    form.Create("PgShellTestForm");
    form.ShowFromTray();
    ASSERT_TRUE(form.Visible());
    shell.Clear();
    // Left to the default window procedure, SC_CLOSE would turn into WM_CLOSE and destroy the
    // window, so the form has to catch it first. A WM_CLOSE sent directly, as at the end of this
    // test, still destroys.
    SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(form.Handle()));
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(form.NotifyIcon.Visible());
    EXPECT_TRUE(shell.calls.empty()) << "hiding leaves the icon alone";

    form.actCloseWindow->Execute(); // hidden stays hidden
    EXPECT_FALSE(form.Visible());
    form.ShowFromTray();
    form.actCloseWindow->Execute();
    EXPECT_FALSE(form.Visible());

    // Kept in a local so that the last check asks about the very window that was closed.
    HWND h = form.Handle();
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(NotifyIconFormTest, MinimizeKeepsTheWindowOnTheTaskbar) {
    TestForm form;
    form.Create("PgShellTestForm");
    form.ShowFromTray();
    SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(form.Minimized());
    // A minimized window still counts as visible, which sets it apart from one hidden to the tray.
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.restores, 0);
}

TEST_F(NotifyIconFormTest, ZoomFollowsTheSystemAnimationSetting) {
    for (bool animate : {true, false}) {
        TestForm form;
        form.animate = animate;
        form.Create("PgShellTestForm");
        form.ShowFromTray();
        // Both rectangles are taken while the window is shown, since they serve as the ends of the
        // zoom out of the tray and of the one back into it.
        RECT shown = form.BoundsRect();
        RECT target = form.ZoomTarget();
        form.HideToTray();
        EXPECT_FALSE(form.Visible());
        if (!animate) {
            EXPECT_TRUE(form.zooms.empty());
            continue;
        }
        ASSERT_EQ(form.zooms.size(), 2u);
        EXPECT_TRUE(SameRect(form.zooms[0].from, target)) << "showing zooms out of the tray";
        EXPECT_TRUE(SameRect(form.zooms[0].to, shown));
        EXPECT_TRUE(SameRect(form.zooms[1].from, shown));
        EXPECT_TRUE(SameRect(form.zooms[1].to, target));
    }
}

TEST_F(NotifyIconFormTest, ZoomTargetFallsBackToTheMonitorCorner) {
    TestForm form;
    form.Create("PgShellTestForm");
    RECT tray{};
    // If the tray's rectangle could be found, the fallback would not be used and the check below
    // would mean nothing.
    ASSERT_FALSE(TNotifyIconForm::GetTrayNotifyRect(tray))
        << "Wine's taskbar has a TrayNotifyWnd now";
    const MONITORINFO mi = pg::ui::MonitorInfoOf(form.Handle());
    LONG w = mi.rcMonitor.right - mi.rcMonitor.left, h = mi.rcMonitor.bottom - mi.rcMonitor.top;
    RECT t = form.ZoomTarget();
    // The fallback is a box 100 wide and 30 high: on a monitor of 1024 by 768 it is 924, 738,
    // 1024, 768.
    EXPECT_TRUE(SameRect(t, RECT{w - 100, h - 30, w, h}))
        << t.left << "," << t.top << "," << t.right << "," << t.bottom;
}

TEST_F(NotifyIconFormTest, ClosingAMinimizedWindowRestoresItWithoutAnimationFirst) {
    TestForm form;
    form.animate = true;
    form.Create("PgShellTestForm");
    form.ShowFromTray();
    RECT normal = form.BoundsRect();
    SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(form.Minimized());
    // Drops the zoom recorded by ShowFromTray, so the single one counted below comes from closing.
    form.zooms.clear();
    SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(form.restores, 1);
    // The form switches the animation off around the restore, then puts it back; otherwise Windows
    // would animate the restore just before the form's own zoom.
    EXPECT_FALSE(form.animateDuringRestore);
    EXPECT_TRUE(form.animate) << "setting written back";
    EXPECT_FALSE(form.Minimized());
    EXPECT_FALSE(form.Visible());
    ASSERT_EQ(form.zooms.size(), 1u);
    EXPECT_TRUE(SameRect(form.zooms[0].from, normal)) << "zooms from the normal rectangle";
}

TEST_F(NotifyIconFormTest, AnimationSettingComesBackWhenTheRestoreFails) {
    TestForm form;
    form.animate = true;
    form.Create("PgShellTestForm");
    form.ShowFromTray();
    SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    form.restoreThrows = true;
    // Called directly and not through a message, so the exception does not have to cross a window
    // procedure to get here.
    EXPECT_THROW(form.HideToTray(), std::runtime_error);
    EXPECT_FALSE(form.animateDuringRestore);
    EXPECT_TRUE(form.animate);
}

TEST_F(NotifyIconFormTest, ActivationMessageReaddsTheIconAndBringsTheWindowBack) {
    enum class Start { Hidden, Shown, Minimized };
    for (Start start : {Start::Hidden, Start::Shown, Start::Minimized}) {
        TestForm form;
        form.animate = true;
        form.Create("PgShellTestForm");
        if (start != Start::Hidden)
            form.ShowFromTray();
        if (start == Start::Minimized)
            SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        form.zooms.clear();
        // Drops the calls made while the form was created, so the delete and the new add below
        // come from the activation message alone.
        shell.Clear();
        // From another process it arrives the same way: queued, not waited for.
        SendNotifyMessageA(form.Handle(), pg::shell::ActivateMessage, 0, 0);
        PumpMessages();
        int s = static_cast<int>(start);
        EXPECT_EQ(shell.Messages(), (std::vector<DWORD>{NIM_DELETE, NIM_ADD, NIM_SETVERSION})) << s;
        EXPECT_TRUE(form.Visible()) << s;
        EXPECT_FALSE(form.Minimized()) << s;
        EXPECT_EQ(GetForegroundWindow(), form.Handle()) << s;
        // Only a hidden window zooms out of the tray; one that was shown or minimized is brought
        // back without a zoom, although the animation is on.
        EXPECT_EQ(form.zooms.size(), start == Start::Hidden ? 1u : 0u) << s;
    }
}

// With the setting off, a button press does nothing and a double click shows the window but does
// not hide it. With it on, a press toggles and a double click is ignored. Windows reports a press
// before each double click, so acting on both would toggle the window twice.
TEST_F(NotifyIconFormTest, IconClicksHideAndShowByTheSingleClickSetting) {
    struct Case {
        bool singleClick, visible;
        UINT code;
        bool visibleAfter;
    } cases[] = {
        {false, false, WM_LBUTTONDOWN, false},  {false, true, WM_LBUTTONDOWN, true},
        {false, false, WM_LBUTTONDBLCLK, true}, {false, true, WM_LBUTTONDBLCLK, true},
        {true, false, WM_LBUTTONDOWN, true},    {true, true, WM_LBUTTONDOWN, false},
        {true, false, WM_LBUTTONDBLCLK, false}, {true, true, WM_LBUTTONDBLCLK, true},
    };
    for (const auto& c : cases) {
        TestForm form;
        form.Create("PgShellTestForm");
        form.SingleClickRestore = c.singleClick;
        if (c.visible)
            form.ShowFromTray();
        Click(form, c.code);
        EXPECT_EQ(form.Visible(), c.visibleAfter)
            << "single " << c.singleClick << " visible " << c.visible << " code " << c.code;
        if (c.visibleAfter) {
            EXPECT_EQ(GetForegroundWindow(), form.Handle());
        }
    }
}

TEST_F(NotifyIconFormTest, ShowAndExitActions) {
    TestForm form;
    form.Create("PgShellTestForm");
    form.actShow->Execute();
    EXPECT_TRUE(form.Visible());
    form.actShow->Execute(); // already shown: nothing
    EXPECT_TRUE(form.Visible());

    form.actExit->Execute();
    MSG m;
    // Exit only posts WM_QUIT. It must be removed here, or the next message loop on this thread
    // would end at once; the window itself stays.
    EXPECT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "exit ends the loop";
    EXPECT_TRUE(IsWindow(form.Handle()));
}

TEST_F(NotifyIconFormTest, DesignedSizesScaleWithThePixelsPerInch) {
    struct Case {
        int ppi, minWidth, statusBar;
    } cases[] = {{96, 500, 19}, {120, 625, 24}, {144, 750, 28}};
    for (const auto& c : cases) {
        TestForm form(c.ppi);
        form.DesignedConstraints.minWidth = 500;
        form.designedStatusBar = 19;
        form.Create("PgShellTestForm");
        EXPECT_EQ(form.Constraints().minWidth, c.minWidth) << c.ppi;
        // A limit that the design leaves at 0 stays 0 at each scale.
        EXPECT_EQ(form.Constraints().minHeight, 0) << c.ppi;
        ASSERT_NE(form.statusBar, nullptr);
        // The bar gets the scaled height asked; it may keep a little more
        // for its font, just as a bar given that height directly does.
        auto& reference = form.Add<pg::ui::StatusBar>();
        reference.SetBarHeight(c.statusBar);
        EXPECT_EQ(form.statusBar->Height(), reference.Height()) << c.ppi;
        EXPECT_GE(form.statusBar->Height(), c.statusBar) << c.ppi;
        // The window manager holds the window to its scaled minimum.
        SetWindowPos(form.Handle(), nullptr, 0, 0, 100, 300, SWP_NOMOVE | SWP_NOZORDER);
        RECT r = form.BoundsRect();
        EXPECT_EQ(r.right - r.left, c.minWidth) << c.ppi;
    }
}

TEST_F(NotifyIconFormTest, MinAnimateReadsTheSystemSetting) {
    // Has no overrides, so the calls reach the form's own code and the real system setting, unlike
    // in TestForm.
    class RealAnimation : public TNotifyIconForm {
    } form;
    ANIMATIONINFO info{};
    info.cbSize = sizeof info;
    BOOL ok = SystemParametersInfoA(SPI_GETANIMATION, sizeof info, &info, 0);
    EXPECT_EQ(form.GetMinAnimate(), ok && info.iMinAnimate != 0);
    // Setting it must not fail or disturb anything, even where it changes nothing.
    bool before = form.GetMinAnimate();
    // Writes back the value just read, so the test does not change the setting for the session.
    form.SetMinAnimate(before);
    EXPECT_EQ(form.GetMinAnimate(), before);
}

TEST_F(NotifyIconFormTest, AlwaysOnTopMovesTheWindowInAndOutOfTheTopmostBand) {
    TestForm form;
    form.Create("PgShellTestForm");
    form.ShowFromTray();
    auto topmost = [&] {
        // Asks the window itself for its style instead of trusting what the form remembers.
        return (GetWindowLongPtrA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    };
    form.SetAlwaysOnTop(true);
    EXPECT_TRUE(topmost());
    form.SetAlwaysOnTop(false);
    EXPECT_FALSE(topmost());
}

} // namespace

namespace {

// Presses a key inside the menu's own loop; a second tick closes a menu
// that is still open, so that a fault cannot hang the test.
int g_menuTicks = 0;
// Runs from the menu's modal loop, which dispatches timer messages. The first tick types S, the
// access key of "&Show"; a second tick means that the key was not taken, so it closes the menu and
// stops the timer.
void CALLBACK ChooseFromMenu(HWND, UINT, UINT_PTR id, DWORD) {
    if (++g_menuTicks == 1) {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = 'S';
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
    } else {
        EndMenu();
        KillTimer(nullptr, id);
    }
}

TEST_F(NotifyIconFormTest, RightClickMenuShowsTheHiddenWindow) {
    TestForm form;
    form.Create("PgShellTestForm");
    ASSERT_FALSE(form.Visible());
    g_menuTicks = 0;
    // Must be set before the right click, because that SendMessageA does not return until the menu
    // has closed. At 300 ms a tick, the key has that long to work before the second tick.
    UINT_PTR timer = SetTimer(nullptr, 0, 300, ChooseFromMenu);
    SendMessageA(form.NotifyIcon.MessageWindow(), WM_NOTIFYICON, 0, WM_RBUTTONUP);
    // Needed when the key worked, since the callback stops the timer only on its second tick.
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_menuTicks, 1) << "the menu did not take the key";
    EXPECT_TRUE(form.Visible()) << "\"&Show\" was not run";
    EXPECT_EQ(form.NotifyIcon.PopupMenu->PopupComponent, &form.NotifyIcon);
}

} // namespace
