// The main window's commands through their real menu items, shortcuts and
// tool-bar button: views, speeds, stay on top, refresh, clear history, hiding
// adapters, the options dialog and the About box.
#include "main_fixture.h"

namespace pg::maintest {
namespace {

// Items are looked up by caption alone, and the expected string adds a tab and the shortcut where
// there is one. The ampersands and the trailing blank of the taskbar item belong to the captions.
TEST_F(MainWindowTest, MenuCarriesTheCommandsWithTheirShortcuts) {
    AddAdapter({});
    Build();
    struct Item {
        const char* text;
        const char* full;
    } items[] = {
        {"&Close window", "&Close window"},
        {"E&xit", "E&xit\tAlt+X"},
        {"Adapter &details", "Adapter &details\tCtrl+D"},
        {"History graphs", "History graphs"},
        {"Graph in taskbar &icon ", "Graph in taskbar &icon "},
        {"&Toolbar", "&Toolbar\tCtrl+T"},
        {"&High", "&High\tCtrl+1"},
        {"&Medium", "&Medium\tCtrl+2"},
        {"&Low", "&Low\tCtrl+3"},
        {"&Very low", "&Very low\tCtrl+4"},
        {"&Always on top", "&Always on top\tCtrl+A"},
        {"&Refresh adapters list", "&Refresh adapters list\tF5"},
        {"Clear &history", "Clear &history"},
        {"Options...", "Options..."},
        {"&About", "&About"},
    };
    for (const Item& i : items)
        EXPECT_EQ(MenuText(i.text), i.full);
    // The top-level menus are read by position, so this also fixes their order.
    HMENU bar = GetMenu(Main());
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    const char* tops[] = {"&File", "&View", "&Options", "&Help"};
    for (int i = 0; i < 4; ++i) {
        char buf[64] = {};
        GetMenuStringA(bar, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
        EXPECT_STREQ(buf, tops[i]);
    }
}

// Each view remembers its own place and width. The simple view is put at 40,60 and the detailed
// one at 70,30, then the test switches back and forth and expects each rectangle to return
// unmixed.
TEST_F(MainWindowTest, DetailedViewToggleReturnsToEachViewsPosition) {
    AddAdapter({});
    Build();
    MoveTo(Main(), 40, 60, 520);
    Key('D', true);
    EXPECT_EQ(Status(0), "Detailed view");
    EXPECT_TRUE(MenuChecked("Adapter &details"));
    // The 520 pixels of the simple view are too narrow for the detailed view, so the first switch
    // widens the window to 900.
    EXPECT_EQ(WindowRect(Main()).right - WindowRect(Main()).left, 900) << "detailed minimum";
    MoveTo(Main(), 70, 30, 940); // inside the 1024-pixel work area

    Key('D', true);
    EXPECT_EQ(Status(0), "Simple view");
    RECT s = WindowRect(Main());
    EXPECT_EQ(s.left, 40);
    EXPECT_EQ(s.top, 60);
    EXPECT_EQ(s.right - s.left, 520);

    // The width comes back as the 940 set by the move, not as the 900 minimum, which shows that
    // the position was remembered and not worked out anew.
    Command("Adapter &details"); // the menu item does the same
    RECT d = WindowRect(Main());
    EXPECT_EQ(d.left, 70);
    EXPECT_EQ(d.top, 30);
    EXPECT_EQ(d.right - d.left, 940);
    EXPECT_EQ(Status(0), "Detailed view");
}

// One speed: the digit pressed with Ctrl, the menu item that must then be checked, and the hint
// expected on the panel's received-rate line.
struct SpeedCase {
    UINT key;
    const char* item;
    const char* rateHint; // of the received-rate line
};

TEST_F(MainWindowTest, SpeedShortcutsCheckTheirItemAndChangeTheWording) {
    AddAdapter({.index = 3, .description = "Only"});
    Build();
    HWND panel = PanelOf("Only");
    // High is the speed at the start, so it comes last: every step is then a real change, and the
    // loop ends on High for the check without Ctrl below.
    const SpeedCase cases[] = {
        {'2', "&Medium", "Avg. data received per second in the last 4 second(s)"},
        {'3', "&Low", "Avg. data received per second in the last 12 second(s)"},
        {'4', "&Very low", "Avg. data received per second in the last 40 second(s)"},
        {'1', "&High", "Data received in the last second"},
    };
    const char* all[] = {"&High", "&Medium", "&Low", "&Very low"};
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.item);
        Key(c.key, true);
        // The four items act as one group, so exactly the chosen one may be checked.
        for (const char* i : all)
            EXPECT_EQ(MenuChecked(i), std::string(i) == c.item) << i;
        // No Tick runs between the key and this check, so the new wording must come from the speed
        // command itself and not from the next timer update.
        EXPECT_EQ(Hint(LabelStarting(panel, "Data received").hwnd), c.rateHint)
            << "redrawn at once";
    }
    // Without Ctrl the digits are no shortcut.
    Key('3', false);
    EXPECT_TRUE(MenuChecked("&High"));
}

// Clicking the face of the drop-down button is a command of its own. The test starts from Low
// because a click that sets High would show nothing if High were already chosen.
TEST_F(MainWindowTest, SpeedButtonFaceSetsHighSpeed) {
    AddAdapter({});
    Build();
    Key('3', true);
    ASSERT_TRUE(MenuChecked("&Low"));
    HWND bar = FindDescendant(Main(), TOOLBARCLASSNAMEA);
    ASSERT_NE(bar, nullptr);
    int n = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    int speed = -1;
    for (int i = 0; i < n; ++i) {
        TBBUTTON b{};
        SendMessageA(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b));
        // The speed button is recognised by its drop-down style, not by a fixed index, so adding
        // other buttons does not disturb this test.
        if (b.fsStyle & BTNS_DROPDOWN)
            speed = i;
    }
    ASSERT_GE(speed, 0) << "no drop-down button on the tool bar";
    RECT r{};
    SendMessageA(bar, TB_GETITEMRECT, speed, reinterpret_cast<LPARAM>(&r));
    // Four pixels in from the left edge lies on the button's face, away from the drop-down arrow
    // at its right, which would ask for the menu instead. The coordinates are relative to the tool
    // bar.
    LPARAM at = MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2);
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(bar, WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_TRUE(MenuChecked("&High"));
    EXPECT_FALSE(MenuChecked("&Low"));
}

// The tool bar, left to right, as the user sees it: each command's button
// by its name, the drop-down speed button and the dividers; the view
// buttons show their command's state.
TEST_F(MainWindowTest, ToolBarCarriesTheCommandsInOrderWithTheirState) {
    AddAdapter({});
    Build();
    HWND bar = FindDescendant(Main(), TOOLBARCLASSNAMEA);
    ASSERT_NE(bar, nullptr);
    struct Button {
        const char* text; // "" for a divider
        BYTE style;
    } want[] = {{"Adapter &details", BTNS_CHECK},
                {"History graphs", BTNS_CHECK},
                {"Graph in taskbar &icon ", BTNS_CHECK},
                {"&Usage...", BTNS_BUTTON},
                {"", BTNS_SEP},
                {"&Update speed", BTNS_DROPDOWN},
                {"&Refresh adapters list", BTNS_BUTTON},
                {"Clear &history", BTNS_BUTTON},
                {"", BTNS_SEP},
                {"Options...", BTNS_BUTTON},
                {"", BTNS_SEP},
                {"E&xit", BTNS_BUTTON}};
    const int n = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    ASSERT_EQ(n, static_cast<int>(std::size(want)));
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) {
        TBBUTTON b{};
        SendMessageA(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b));
        // Divider ids are stored as well, so that an index into ids is also the button's position
        // on the bar.
        ids.push_back(b.idCommand);
        // Only these three style bits are compared. BTNS_BUTTON is zero, so a plain button passes
        // when none of them is set.
        EXPECT_EQ(b.fsStyle & (BTNS_SEP | BTNS_CHECK | BTNS_DROPDOWN), want[i].style) << i;
        if (want[i].style == BTNS_SEP)
            continue;
        char text[128] = {};
        // This message takes the command id, whereas TB_GETBUTTON above takes the position.
        SendMessageA(bar, TB_GETBUTTONTEXTA, b.idCommand, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, want[i].text) << i;
    }
    const auto checked = [&](int i) {
        return SendMessageA(bar, TB_ISBUTTONCHECKED, ids[i], 0) != 0;
    };
    // Positions 0, 1 and 2 are details, history graphs and the taskbar graph. At the start only
    // history graphs is on; the two commands below flip the first two.
    EXPECT_FALSE(checked(0));
    EXPECT_TRUE(checked(1));
    EXPECT_FALSE(checked(2));
    Key('D', true);
    Command("History graphs");
    EXPECT_TRUE(checked(0));
    EXPECT_FALSE(checked(1));
}

// Wine 8 does not make a window topmost while it owns a topmost popup (a
// tool-tip window, as every form with hints has); Windows does.
bool PlatformMakesTooltipOwnersTopmost() {
    // Tries the behaviour out on two throwaway windows that are never shown: a plain owner and a
    // topmost popup belonging to it. The owner is asked to become topmost, and its extended style
    // tells whether the platform complied. The style has to be read before the windows are
    // destroyed.
    HWND owner = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND popup = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP, 0, 0, 5, 5, owner, nullptr,
                                 nullptr, nullptr);
    SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    bool topmost = (GetWindowLongPtrA(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    DestroyWindow(popup);
    DestroyWindow(owner);
    return topmost;
}

TEST_F(MainWindowTest, AlwaysOnTopFollowsItsCommand) {
    // Where the platform keeps an owner of a topmost popup (the tool-tip
    // window) out of the topmost band, only the command's own state is seen.
    const bool band = PlatformMakesTooltipOwnersTopmost();
    AddAdapter({});
    Build();
    auto topmost = [&] { return (GetWindowLongPtrA(Main(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    EXPECT_FALSE(topmost());
    Key('A', true);
    // Only the window style depends on the platform; the menu check mark is expected everywhere.
    // After the second command the window must not be topmost on either platform, so that check
    // needs no condition.
    if (band) {
        EXPECT_TRUE(topmost());
    }
    EXPECT_TRUE(MenuChecked("&Always on top"));
    Command("&Always on top");
    EXPECT_FALSE(topmost());
    EXPECT_FALSE(MenuChecked("&Always on top"));
}

// Hiding goes in two steps: the click posts WM_REBUILD_ADAPTERS, and the panels change only when
// that message is handled. The test looks at the state between the two steps, then hides until one
// adapter is left, and finally brings all of them back with F5.
TEST_F(MainWindowTest, HidingAdaptersRebuildsAfterTheClickAndKeepsTheLastOne) {
    AddAdapter({.index = 1, .description = "One"});
    AddAdapter({.index = 2, .description = "Two"});
    AddAdapter({.index = 3, .description = "Three"});
    Build();
    ASSERT_EQ(Panels().size(), 3u);

    ClickHide(PanelOf("Two"));
    MSG m;
    // PM_NOREMOVE leaves the message in the queue. Taking it out here would mean that the Pump
    // below has no rebuild to run.
    EXPECT_TRUE(
        PeekMessageA(&m, Main(), ui::WM_REBUILD_ADAPTERS, ui::WM_REBUILD_ADAPTERS, PM_NOREMOVE))
        << "the rebuild is posted";
    EXPECT_NE(PanelOf("Two"), nullptr) << "and runs only after the click";
    Pump();
    EXPECT_EQ(PanelOf("Two"), nullptr);
    ASSERT_EQ(Panels().size(), 2u);
    // Each visible panel has two radio buttons, one per direction, so two panels make four. The
    // status line still counts the hidden adapter among the three found.
    EXPECT_EQ(Radios().size(), 4u);
    EXPECT_EQ(Status(1), "3 network adapter(s) found (1 hidden)");
    // The rebuild must also leave a complete tool tip on the notification icon, with its lines
    // separated by carriage returns.
    const RecordedShellCall* tip = LastTipCall();
    ASSERT_NE(tip, nullptr);
    EXPECT_STREQ(tip->data.szTip, "Orvel Pulsegauge\rReceived: 0 B/s, sent: 0 B/s\rToday: 0 B");

    ClickHide(PanelOf("One"));
    Pump();
    ASSERT_EQ(Panels().size(), 1u);
    EXPECT_EQ(Status(1), "3 network adapter(s) found (2 hidden)");

    // The last visible adapter stays, and nothing is posted.
    ClickHide(PanelOf("Three"));
    EXPECT_FALSE(
        PeekMessageA(&m, Main(), ui::WM_REBUILD_ADAPTERS, ui::WM_REBUILD_ADAPTERS, PM_NOREMOVE));
    Pump();
    ASSERT_EQ(Panels().size(), 1u);
    EXPECT_NE(PanelOf("Three"), nullptr);
    EXPECT_EQ(Status(1), "3 network adapter(s) found (2 hidden)");
    EXPECT_TRUE(errors.empty());

    // Refresh shows all of them again, centred.
    Key(VK_F5, false);
    // Refresh forgets which adapters were hidden, so the hidden count disappears from the status
    // line as well.
    EXPECT_EQ(Panels().size(), 3u);
    EXPECT_EQ(Status(1), "3 network adapter(s) found");
}

TEST_F(MainWindowTest, RefreshAndClearHistoryRestartTheStatistics) {
    // Stored settings must be in place before Build, because the window loads them while it is
    // being made.
    StoreDword("Show details", 1);
    AddAdapter({.index = 4, .description = "Busy"});
    Build();
    for (int i = 0; i < 3; ++i) {
        // Three equal ticks of 10240 bytes average to 10240 / 1024 = 10.00 KB, which gives the
        // restart a value to wipe out.
        ip.Count(4, 10240, 5120);
        Tick();
    }
    HWND p = PanelOf("Busy");
    ASSERT_EQ(LabelStarting(p, "Avg. input").text, "Avg. input transfer: 10.00 KB");

    struct Restart {
        const char* item;
        UINT key;
    } restarts[] = {{"Clear &history", 0}, {"&Refresh adapters list", VK_F5}};
    // Both commands must give the same result: average, last second and peak return to zero while
    // counting goes on. A key of 0 means the item has no shortcut and is run from the menu.
    for (const Restart& r : restarts) {
        SCOPED_TRACE(r.item);
        if (r.key)
            Key(r.key, false);
        else
            Command(r.item);
        // The panel is looked up again after each restart, so the checks do not rely on the old
        // window handle still being valid.
        p = PanelOf("Busy");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(LabelStarting(p, "Avg. input").text, "Avg. input transfer: 0 B");
        EXPECT_EQ(LabelStarting(p, "Data received").text, "Data received last second: 0 B");
        std::string hint = Hint(LabelStarting(p, "Avg. input").hwnd);
        EXPECT_NE(hint.find("\rPeak value: 0 B"), std::string::npos) << hint;
        // 2048 bytes in the next tick must show as 2.00 KB, so the restart may neither stop the
        // timer nor lose the counter's base.
        ip.Count(4, 2048, 0);
        Tick();
        EXPECT_EQ(LabelStarting(p, "Data received").text, "Data received last second: 2.00 KB")
            << "the timer runs on";
        ip.Count(4, 0, 0); // quiet before the next restart
        Tick();
    }
}

TEST_F(MainWindowTest, AcceptedOptionsReplaceTheSessionsChoicesAndAreSaved) {
    AddAdapter({});
    Build();
    // The menu command changes the running session without storing anything. That gives the test a
    // difference between session and stored settings, which accepting the dialog must resolve in
    // favour of the latter.
    Command("History graphs"); // a session choice, discarded by accepting
    ASSERT_FALSE(MenuChecked("History graphs"));
    ASSERT_EQ(GraphImage(Panels()[0]), nullptr);

    // The first function opens the dialog and the second works in it while it is open. The second
    // has to end by closing the dialog, here with OK.
    bool ran = WithDialog(
        "TfOptions", [&] { Command("Options..."); },
        [&](HWND dlg) {
            EXPECT_EQ(WindowText(dlg), "Options - Orvel Pulsegauge");
            EXPECT_EQ(GetWindow(dlg, GW_OWNER), Main());
            ClickInDialog(dlg, "Show adapter details");
            ClickInDialog(dlg, "Medium");
            ClickInDialog(dlg, "&OK");
        });
    ASSERT_TRUE(ran) << "no options dialog";
    // FindWindowA gives null when no such dialog is left, and IsWindow is false for null.
    EXPECT_FALSE(IsWindow(FindWindowA("TfOptions", nullptr)));
    EXPECT_EQ(Status(0), "Detailed view");
    EXPECT_TRUE(MenuChecked("Adapter &details"));
    EXPECT_TRUE(MenuChecked("&Medium"));
    EXPECT_TRUE(MenuChecked("History graphs")) << "back to the stored default";
    EXPECT_NE(GraphImage(Panels()[0]), nullptr);
    uint32_t v = 0;
    ASSERT_TRUE(ReadStoredDword("Show details", v));
    EXPECT_EQ(v, 1u);
    // The speed is stored as a number, with Medium as 1. Both values must be in the store by the
    // time the command returns, without closing the window first.
    ASSERT_TRUE(ReadStoredDword("Update speed", v));
    EXPECT_EQ(v, 1u);
    EXPECT_TRUE(errors.empty());
}

// Counterpart of the accepting test: the same kind of clicks, ended with Cancel, must leave the
// view, the speed and the session's own choice alone.
TEST_F(MainWindowTest, CancelledOptionsChangeNothing) {
    AddAdapter({});
    Build();
    Command("History graphs");
    bool ran = WithDialog(
        "TfOptions", [&] { Command("Options..."); },
        [&](HWND dlg) {
            ClickInDialog(dlg, "Show adapter details");
            ClickInDialog(dlg, "Very low");
            ClickInDialog(dlg, "&Cancel");
        });
    ASSERT_TRUE(ran) << "no options dialog";
    EXPECT_EQ(Status(0), "Simple view");
    EXPECT_TRUE(MenuChecked("&High"));
    EXPECT_FALSE(MenuChecked("History graphs")) << "the session's choice stays";
    uint32_t v = 0;
    // The value was never stored in this test, so a failed read proves that Cancel wrote nothing.
    EXPECT_FALSE(ReadStoredDword("Show details", v)) << "nothing saved";
}

TEST_F(MainWindowTest, AlwaysOnTopIsLiftedWhileTheOptionsDialogIsOpen) {
    if (!PlatformMakesTooltipOwnersTopmost())
        GTEST_SKIP() << "this platform keeps an owner of a topmost popup out of the topmost band";
    StoreDword("Always on top", 1);
    AddAdapter({});
    Build();
    auto topmost = [&] { return (GetWindowLongPtrA(Main(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    ASSERT_TRUE(topmost());
    // Starts as true so that the test fails if the dialog never opens and the function inside
    // never runs.
    bool during = true;
    WithDialog(
        "TfOptions", [&] { Command("Options..."); },
        [&](HWND dlg) {
            during = topmost();
            ClickInDialog(dlg, "&Cancel");
        });
    EXPECT_FALSE(during);
    EXPECT_TRUE(topmost());
}

TEST_F(MainWindowTest, AboutShowsTheVersionLine) {
    AddAdapter({});
    Build();
    // Filled in while the dialog is open and checked after it has closed, since the dialog's
    // controls are gone by then.
    std::string version;
    // While the dialog is open the notification icon has no menu (its Exit
    // would end the program under the dialog); afterwards it has it again.
    shell::IconPopup* const menu = form->NotifyIcon.PopupMenu;
    ASSERT_NE(menu, nullptr);
    bool ran = WithDialog(
        "TfAbout", [&] { Command("&About"); },
        [&](HWND dlg) {
            EXPECT_EQ(form->NotifyIcon.PopupMenu, nullptr) << "a menu beside the dialog";
            EXPECT_EQ(GetWindow(dlg, GW_OWNER), Main());
            struct Find {
                std::string text;
            } f;
            // A lambda without captures can serve as the Windows callback, so the result travels
            // through LPARAM to f. Returning TRUE keeps the search going through the remaining
            // children.
            EnumChildWindows(
                dlg,
                [](HWND w, LPARAM lp) -> BOOL {
                    std::string t = WindowText(w);
                    // Class names are compared without regard to case, and the prefix picks the
                    // version line out of the other static texts.
                    if (_stricmp(ClassOf(w).c_str(), "Static") == 0 && t.rfind("Version ", 0) == 0)
                        reinterpret_cast<Find*>(lp)->text = t;
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&f));
            version = f.text;
            // The button is accepted with or without its mnemonic. If neither is found, the dialog
            // is closed by message, so that the test goes on instead of waiting in an open dialog.
            HWND ok = FindDescendant(dlg, "Button", "&OK");
            if (!ok)
                ok = FindDescendant(dlg, "Button", "OK");
            if (ok)
                SendMessageA(ok, BM_CLICK, 0, 0);
            else
                PostMessageA(dlg, WM_CLOSE, 0, 0);
        });
    ASSERT_TRUE(ran) << "no About dialog";
    EXPECT_EQ(form->NotifyIcon.PopupMenu, menu) << "the menu back";
    // If no version line was found the string is empty and this check fails. The next one catches
    // a format placeholder left in the text.
    EXPECT_EQ(version.rfind("Version ", 0), 0u) << "no version line";
    EXPECT_EQ(version.find('%'), std::string::npos) << version;
}

// The program hands the window the record its settings live in: the window
// loads into it, its commands change it, and that record is what is stored.
class GivenSettingsTest : public MainWindowTest {
  protected:
    // deps arrives by value, so the pointer is set in this copy before the form is built from it.
    // The form then works directly on the fixture's record, which lets a test read settings
    // without going through the store.
    std::unique_ptr<TfMain_Pulsegauge> MakeForm(MainWindowDeps deps) override {
        deps.settings = &record;
        return std::make_unique<TfMain_Pulsegauge>(deps);
    }
    TOptions record;
};

// Follows the record through its whole course: stored values appear in it after Build, a click
// changes it, and closing the window writes it back.
TEST_F(GivenSettingsTest, TheWindowLoadsChangesAndStoresTheRecordItIsGiven) {
    StoreDword("Update speed", 2);
    StoreDword("Show graphs in taskbar icon", 1);
    AddAdapter({.index = 3, .description = "Wired"});
    AddAdapter({.index = 7, .description = "Wireless"});
    Build();
    EXPECT_EQ(record.UpdateSpeed, 2);
    EXPECT_TRUE(record.ShowGraphInTaskbar);
    // Two radio buttons per adapter, received before sent, so index 3 is the sent button of row 1.
    // Sent tags are the row plus 100, hence 101.
    ASSERT_EQ(Radios().size(), 4u);
    // The second adapter's sent data in the icon: row 1's sent tag.
    SendMessageA(Radios()[3], BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(record.TaskbarGraphIndex, 101);
    // The record is checked before this call and the store after it, so the two steps are proved
    // separately.
    Destroy();
    uint32_t index = 0;
    ASSERT_TRUE(ReadStoredDword("Taskbar graph index", index));
    EXPECT_EQ(index, 101u);
}

} // namespace
} // namespace pg::maintest
