/*
 * Drives a TNotifyIcon through its methods and through messages to its message window, and
 * compares the shell calls that result with literal sequences. A ShellCallRecorder takes each call
 * and keeps a copy of its record, so a test can read an earlier call after the component has
 * changed its own data. The recorder is declared before the icon because locals die in reverse
 * order: the hook is then still in place when a visible icon removes itself. Traffic from the
 * shell is imitated with WM_NOTIFYICON, whose lParam carries the mouse or balloon code, and with
 * the registered "TaskbarCreated" message. The last test forwards its calls to the taskbar of the
 * session.
 */
#include "shell/notify_icon.h"

#include "shell/message_filter.h"
#include "shell_calls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace {

using pg::shell::TNotifyIcon;
using pg::ui::WM_NOTIFYICON;

// LoadIconA returns a shared system icon that must not be destroyed, so tests that need a handle
// they may free or give away wrap this in CopyIcon.
HICON StockIcon() {
    return LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
}

// Looks at bytes rather than strings, because a string comparison stops at the terminator and
// would miss stale text behind it. An empty range counts as zero.
bool AllZero(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i])
            return false;
    return true;
}

// The icon and the first tip are set while hidden and cause no call of their own; both travel in
// the NIM_ADD of the first show. Six setter calls therefore give four messages.
TEST(NotifyIconRecord, AddModifyAndDeleteCarryTheDocumentedMembers) {
    ShellCallRecorder shell;
    TNotifyIcon icon;
    EXPECT_TRUE(shell.calls.empty()) << "construction talks to the shell";
    HICON own = CopyIcon(StockIcon());
    icon.SetIcon(own);
    icon.SetToolTip("Pulsegauge\rsecond line");
    DestroyIcon(own); // the component keeps its own copy
    icon.SetVisible(true);
    icon.SetToolTip("changed");
    icon.SetVisible(false);

    // This has to be an ASSERT: the checks below index calls[0] to calls[3] and would read past
    // the end of a shorter list.
    ASSERT_EQ(shell.Messages(),
              (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION, NIM_MODIFY, NIM_DELETE}));
    const auto& add = shell.calls[0].data;
    EXPECT_EQ(add.cbSize, static_cast<DWORD>(NOTIFYICONDATAA_V3_SIZE))
        << "Wine reports 6.x or later";
    EXPECT_EQ(add.cbSize, pg::shell::NotifyIconDataSize());
    EXPECT_EQ(add.hWnd, icon.MessageWindow());
    EXPECT_TRUE(IsWindow(add.hWnd));
    EXPECT_EQ(add.uID, 0u);
    EXPECT_EQ(add.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(add.uCallbackMessage, WM_NOTIFYICON);
    EXPECT_EQ(add.hIcon, icon.Icon());
    EXPECT_NE(add.hIcon, own);
    // GetIconInfo fails for a destroyed icon, which makes it a test of life. On success it creates
    // two bitmaps that the caller has to delete.
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon.Icon(), &info)) << "the copy outlives the caller's icon";
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_STREQ(add.szTip, "Pulsegauge\rsecond line");
    // The tip has 22 characters, so this covers the remaining 106 of the 128 bytes, starting with
    // the terminator.
    EXPECT_TRUE(
        AllZero(add.szTip + std::strlen(add.szTip), sizeof add.szTip - std::strlen(add.szTip)));
    // Still 0 here because the record was copied at NIM_ADD; the version is filled in for the
    // NIM_SETVERSION that follows, as calls[1] shows.
    EXPECT_EQ(add.uVersion, 0u);
    EXPECT_EQ(add.dwState, 0u);
    EXPECT_EQ(add.dwStateMask, 0u);
    EXPECT_TRUE(AllZero(add.szInfo, sizeof add.szInfo));
    EXPECT_TRUE(AllZero(add.szInfoTitle, sizeof add.szInfoTitle));
    EXPECT_EQ(add.dwInfoFlags, 0u);
    EXPECT_TRUE(AllZero(&add.guidItem, sizeof add.guidItem));

    EXPECT_EQ(shell.calls[1].data.uVersion, static_cast<UINT>(NOTIFYICON_VERSION));
    const auto& modify = shell.calls[2].data;
    // NIF_MESSAGE is absent since the callback was registered by the add. The icon flag goes along
    // although just the tip has changed.
    EXPECT_EQ(modify.uFlags, static_cast<UINT>(NIF_ICON | NIF_TIP));
    EXPECT_STREQ(modify.szTip, "changed");
    // "changed" ends at index 7. Had the buffer not been cleared, "ge\rsecond line" from the
    // longer tip would still stand from index 8 on.
    EXPECT_TRUE(AllZero(modify.szTip + 7, sizeof modify.szTip - 7)) << "old tip left behind";
    EXPECT_EQ(shell.calls[3].data.hWnd, add.hWnd);
    EXPECT_EQ(shell.calls[3].data.uID, 0u);
}

// The icon graph hands a fresh icon over every second: the shell gets that
// very handle, and it lives until the next one takes its place.
TEST(NotifyIconRecord, AnIconHandedOverIsSentAsItIsAndFreedByTheNext) {
    ShellCallRecorder shell;
    TNotifyIcon icon;
    icon.SetVisible(true);
    // Both icons exist before either is handed over. One created after the first was freed might
    // get the same handle value, and the checks could not tell them apart.
    HICON first = CopyIcon(StockIcon());
    HICON second = CopyIcon(StockIcon());
    ASSERT_TRUE(first && second);
    // Passing a UniqueIcon moves ownership into the component, unlike the plain HICON overload,
    // which copies. From here on `first` is just a value to compare with and must not be destroyed
    // by the test.
    icon.SetIcon(pg::ui::UniqueIcon(first));
    ASSERT_EQ(shell.Messages(), (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION, NIM_MODIFY}));
    EXPECT_EQ(shell.calls.back().data.hIcon, first);
    EXPECT_EQ(icon.Icon(), first);
    auto alive = [](HICON h) {
        ICONINFO info{};
        if (!GetIconInfo(h, &info))
            return false;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return true;
    };
    EXPECT_TRUE(alive(first));
    icon.SetIcon(pg::ui::UniqueIcon(second));
    EXPECT_EQ(shell.calls.back().data.hIcon, second);
    EXPECT_FALSE(alive(first)) << "the icon before stays behind";
    EXPECT_TRUE(alive(second));
    icon.SetVisible(false);
}

// Which calls each step makes, and whether it counts as an assignment (a
// caller that remembers the count relies on every change of icon or tip
// moving it on, and on nothing else doing so).
TEST(NotifyIconRecord, ShellCallsFollowEachAssignment) {
    auto fresh = [] { return pg::ui::UniqueIcon(CopyIcon(StockIcon())); };
    // The steps share one icon and run in order, so each expectation depends on the state left by
    // the steps before: "show again" expects no call because "show" already made the icon visible.
    // Calls and assignments vary independently: setting an icon while hidden counts but is silent,
    // a refresh calls the shell but does not count.
    struct Step {
        const char* what;
        std::function<void(TNotifyIcon&)> run;
        std::vector<DWORD> calls;
        bool assigns;
    } steps[] = {
        {"icon while hidden", [](TNotifyIcon& n) { n.SetIcon(StockIcon()); }, {}, true},
        {"tip while hidden", [](TNotifyIcon& n) { n.SetToolTip("t"); }, {}, true},
        {"both while hidden", [&](TNotifyIcon& n) { n.SetIconAndToolTip(fresh(), "t"); }, {}, true},
        {"hide while hidden", [](TNotifyIcon& n) { n.SetVisible(false); }, {}, false},
        {"show", [](TNotifyIcon& n) { n.SetVisible(true); }, {NIM_ADD, NIM_SETVERSION}, false},
        {"show again", [](TNotifyIcon& n) { n.SetVisible(true); }, {}, false},
        {"icon", [](TNotifyIcon& n) { n.SetIcon(StockIcon()); }, {NIM_MODIFY}, true},
        {"icon and tip together",
         [&](TNotifyIcon& n) { n.SetIconAndToolTip(fresh(), "u"); },
         {NIM_MODIFY},
         true},
        {"handed-over icon", [&](TNotifyIcon& n) { n.SetIcon(fresh()); }, {NIM_MODIFY}, true},
        {"empty icon", [](TNotifyIcon& n) { n.SetIcon(nullptr); }, {NIM_MODIFY}, true},
        {"same tip", [](TNotifyIcon& n) { n.SetToolTip("t"); }, {NIM_MODIFY}, true},
        {"refresh", [](TNotifyIcon& n) { n.RefreshIcon(); }, {NIM_MODIFY}, false},
        {"new message window",
         [](TNotifyIcon& n) { n.RecreateMessageWindow(); },
         {NIM_DELETE, NIM_ADD, NIM_SETVERSION},
         false},
        {"hide", [](TNotifyIcon& n) { n.SetVisible(false); }, {NIM_DELETE}, false},
        {"refresh hidden", [](TNotifyIcon& n) { n.RefreshIcon(); }, {}, false},
        {"show once more",
         [](TNotifyIcon& n) { n.SetVisible(true); },
         {NIM_ADD, NIM_SETVERSION},
         false},
    };
    ShellCallRecorder shell;
    TNotifyIcon icon;
    for (const auto& s : steps) {
        shell.Clear();
        const std::uint64_t before = icon.Assignments();
        s.run(icon);
        EXPECT_EQ(shell.Messages(), s.calls) << s.what;
        // Compares for a change, not for a step of one, so a setter that takes icon and tip
        // together may move the count by any amount.
        EXPECT_EQ(icon.Assignments() != before, s.assigns) << s.what;
    }
    // What is left in the recorder comes from the last step, "show once more", so calls[0] is its
    // NIM_ADD. The icon was emptied several steps earlier and has not been set since.
    ASSERT_FALSE(shell.calls.empty());
    EXPECT_EQ(shell.calls[0].data.hIcon, nullptr) << "an empty icon goes as handle 0";
}

// The icon graph's redraw: the icon handed over and the tip reach the shell
// in the same record, and the component holds both as if set one by one.
TEST(NotifyIconRecord, IconAndTipTogetherAreOneModifyCarryingBoth) {
    ShellCallRecorder shell;
    TNotifyIcon icon;
    icon.SetToolTip("before");
    icon.SetVisible(true);
    std::string longTip(200, 'x');
    // Replaces six characters by six, so the length stays 200 and the tip is still too long for
    // the shell's 128-byte field.
    longTip.replace(0, 6, "graph\r");
    for (const std::string& tip : {std::string("Pulsegauge\rgraph\rMax. 1 KB/s"), longTip}) {
        HICON h = CopyIcon(StockIcon());
        ASSERT_TRUE(h);
        shell.Clear();
        icon.SetIconAndToolTip(pg::ui::UniqueIcon(h), tip);
        ASSERT_EQ(shell.Messages(), std::vector<DWORD>{NIM_MODIFY});
        const auto& m = shell.calls[0].data;
        EXPECT_EQ(m.uFlags, static_cast<UINT>(NIF_ICON | NIF_TIP));
        EXPECT_EQ(m.hIcon, h) << "the very icon handed over";
        // At most 127 characters fit beside the terminator. The first tip is shorter, so substr
        // returns it whole; the 200-character one loses its last 73.
        EXPECT_EQ(std::string(m.szTip), tip.substr(0, 127));
        EXPECT_TRUE(AllZero(m.szTip + std::strlen(m.szTip), sizeof m.szTip - std::strlen(m.szTip)));
        EXPECT_EQ(icon.Icon(), h);
        EXPECT_EQ(icon.ToolTip(), tip) << "kept whole; only the shell's copy is cut";
    }
    icon.SetVisible(false);
}

TEST(NotifyIconRecord, FailedAddSkipsTheVersionButKeepsTheRequest) {
    ShellCallRecorder shell;
    TNotifyIcon icon;
    // The recorder resets this after one call, so it is the NIM_ADD that fails and the later
    // NIM_MODIFY succeeds.
    shell.failNext = true;
    icon.SetVisible(true);
    // NIM_SETVERSION follows only an add that succeeded. The icon nevertheless counts as visible,
    // which is why the next tip goes out as NIM_MODIFY and not as a new NIM_ADD.
    EXPECT_EQ(shell.Messages(), std::vector<DWORD>{NIM_ADD});
    EXPECT_TRUE(icon.Visible());
    EXPECT_EQ(icon.IconData().uVersion, 0u);
    shell.Clear();
    icon.SetToolTip("later");
    EXPECT_EQ(shell.Messages(), std::vector<DWORD>{NIM_MODIFY});
}

TEST(NotifyIconRecord, LongTipIsClippedForTheShellOnly) {
    ShellCallRecorder shell;
    TNotifyIcon icon;
    std::string tip;
    // The running alphabet makes a shifted copy show as well as a wrong length: the last character
    // sent, index 126, must be 'w' (126 % 26 = 22).
    for (int i = 0; i < 200; ++i)
        tip.push_back(static_cast<char>('a' + i % 26));
    icon.SetToolTip(tip);
    icon.SetVisible(true);
    ASSERT_FALSE(shell.calls.empty());
    EXPECT_EQ(std::string(shell.calls[0].data.szTip), tip.substr(0, 127));
    EXPECT_EQ(icon.ToolTip(), tip);
}

TEST(NotifyIconLifetime, DestructionRemovesOnlyAVisibleIcon) {
    ShellCallRecorder shell;
    HWND window = nullptr;
    {
        TNotifyIcon icon;
        icon.SetVisible(true);
        window = icon.MessageWindow();
        // Drops the calls made by showing the icon, so that what follows comes from the destructor
        // alone.
        shell.Clear();
    }
    ASSERT_EQ(shell.Messages(), std::vector<DWORD>{NIM_DELETE});
    EXPECT_EQ(shell.calls[0].data.hWnd, window);
    EXPECT_FALSE(IsWindow(window)) << "the message window is destroyed with the component";
    shell.Clear();
    { TNotifyIcon hidden; }
    EXPECT_TRUE(shell.calls.empty());
}

TEST(NotifyIconLifetime, RecreatedMessageWindowMovesAVisibleIcon) {
    ShellCallRecorder shell;
    TNotifyIcon icon;
    icon.RecreateMessageWindow();
    EXPECT_TRUE(shell.calls.empty()) << "hidden icon: nothing to move";

    icon.SetVisible(true);
    HWND before = icon.MessageWindow();
    shell.Clear();
    icon.RecreateMessageWindow();
    HWND after = icon.MessageWindow();
    // The shell knows an icon by window and id, so the delete has to name the old window and the
    // add the new one.
    ASSERT_EQ(shell.Messages(), (std::vector<DWORD>{NIM_DELETE, NIM_ADD, NIM_SETVERSION}));
    EXPECT_EQ(shell.calls[0].data.hWnd, before);
    EXPECT_EQ(shell.calls[1].data.hWnd, after);
    EXPECT_NE(before, after);
    EXPECT_FALSE(IsWindow(before));
    EXPECT_TRUE(IsWindow(after));
}

TEST(NotifyIconLifetime, TaskbarCreatedBroadcastReaddsAVisibleIcon) {
    // Registering the same string gives the same number throughout the session, so this equals the
    // message the component listens for.
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    ShellCallRecorder shell;
    TNotifyIcon hidden;
    TNotifyIcon shown;
    shown.SetVisible(true);
    shell.Clear();
    // What a restarted shell sends to every top-level window.
    PostMessageA(HWND_BROADCAST, taskbarCreated, 0, 0);
    // A posted broadcast arrives at some later moment, so this polls for up to 50 rounds of 10 ms,
    // about half a second, and stops early at the three expected calls. The extra pump afterwards
    // lets a surplus call, such as one for the hidden icon, turn up before the comparison.
    for (int i = 0; i < 50 && shell.calls.size() < 3; ++i) {
        PumpMessages();
        Sleep(10);
    }
    PumpMessages();
    ASSERT_EQ(shell.Messages(), (std::vector<DWORD>{NIM_DELETE, NIM_ADD, NIM_SETVERSION}));
    for (const auto& c : shell.calls)
        EXPECT_EQ(c.data.hWnd, shown.MessageWindow()) << "only the visible icon is re-added";
}

// Started elevated, the program hears Explorer's restart only if it lets
// "TaskbarCreated" through from lower integrity levels: every message
// window, also a recreated one, asks for exactly that message. Wine has no
// integrity levels; it shows that the system's call is found and accepted,
// and that the broadcast still re-adds the icon after it.
TEST(NotifyIconLifetime, TaskbarCreatedIsLetThroughFromLowerIntegrityLevels) {
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    {
        ShellCallRecorder shell;
        TNotifyIcon real;
        EXPECT_TRUE(real.TaskbarCreatedAllowed()) << "ChangeWindowMessageFilterEx found and taken";
        real.SetVisible(true);
        shell.Clear();
        // Sent straight to the window, the message is handled before SendMessageA returns, so no
        // polling is needed here.
        SendMessageA(real.MessageWindow(), taskbarCreated, 0, 0);
        EXPECT_EQ(shell.Messages(), (std::vector<DWORD>{NIM_DELETE, NIM_ADD, NIM_SETVERSION}));
    }
    std::vector<std::pair<HWND, UINT>> asked;
    BOOL answer = TRUE;
    // The hook captures `asked` and `answer` by reference, so changing `answer` later alters what
    // the next request gets. It is taken out again below, before those locals go out of scope.
    pg::shell::SetMessageFilterHook([&](HWND window, UINT message, DWORD action) {
        // Let through: not MSGFLT_DISALLOW (2) or MSGFLT_RESET (0), which Wine takes alike.
        EXPECT_EQ(action, static_cast<DWORD>(MSGFLT_ALLOW));
        asked.emplace_back(window, message);
        return answer;
    });
    {
        TNotifyIcon icon;
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].first, icon.MessageWindow());
        EXPECT_EQ(asked[0].second, taskbarCreated);
        EXPECT_TRUE(icon.TaskbarCreatedAllowed());
        answer = FALSE; // a system that refuses, or one before Windows Vista
        icon.RecreateMessageWindow();
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1].first, icon.MessageWindow()) << "the new window, not the old";
        EXPECT_EQ(asked[1].second, taskbarCreated);
        // The flag reflects the request for the current window: the first was granted, the one for
        // the recreated window refused.
        EXPECT_FALSE(icon.TaskbarCreatedAllowed());
    }
    pg::shell::SetMessageFilterHook(nullptr);
}

// Which event each notification code of the shell fires.
TEST(NotifyIconDispatch, NotificationCodesFireTheirEvents) {
    // Of a press and its release just one half has an event: the left button reports on
    // WM_LBUTTONDOWN, the right one on WM_RBUTTONUP. The other halves are listed with "" so that
    // one click cannot fire twice unnoticed.
    struct Case {
        UINT code;
        const char* fired; // "" for no event
    } cases[] = {
        {WM_MOUSEMOVE, "move"},
        {WM_LBUTTONDOWN, "click"},
        {WM_LBUTTONDBLCLK, "dbl"},
        {WM_RBUTTONUP, "right"},
        {NIN_BALLOONSHOW, "bshow"},
        {NIN_BALLOONHIDE, "bhide"},
        {NIN_BALLOONTIMEOUT, "btimeout"},
        {NIN_BALLOONUSERCLICK, "bclick"},
        {WM_LBUTTONUP, ""},
        {WM_RBUTTONDOWN, ""},
        {WM_RBUTTONDBLCLK, ""},
        {WM_MBUTTONDOWN, ""},
        {WM_MBUTTONUP, ""},
        {WM_CONTEXTMENU, ""},
        {NIN_SELECT, ""},
        {NIN_KEYSELECT, ""},
        {0, ""},
    };
    ShellCallRecorder shell;
    TNotifyIcon icon;
    // Handlers append instead of assigning, so an event fired twice shows up as "clickclick" and
    // fails the comparison.
    std::string fired;
    icon.OnMouseMove = [&] { fired += "move"; };
    icon.OnClick = [&] { fired += "click"; };
    icon.OnDblClick = [&] { fired += "dbl"; };
    icon.OnRightClick = [&] { fired += "right"; };
    icon.OnBalloonShow = [&] { fired += "bshow"; };
    icon.OnBalloonHide = [&] { fired += "bhide"; };
    icon.OnBalloonTimeout = [&] { fired += "btimeout"; };
    icon.OnBalloonClick = [&] { fired += "bclick"; };
    for (const auto& c : cases) {
        fired.clear();
        SendMessageA(icon.MessageWindow(), WM_NOTIFYICON, 0, static_cast<LPARAM>(c.code));
        EXPECT_EQ(fired, c.fired) << "code 0x" << std::hex << c.code;
    }
    // Unassigned events are skipped without harm.
    TNotifyIcon bare;
    for (const auto& c : cases)
        SendMessageA(bare.MessageWindow(), WM_NOTIFYICON, 0, static_cast<LPARAM>(c.code));
}

// Notes how it was opened and returns at once, without showing a menu or processing messages.
class RecordingMenu : public pg::shell::IconPopup {
  public:
    void Popup(int x, int y, HWND owner) override {
        at = POINT{x, y};
        this->owner = owner;
        // Copied at the moment of opening, so the test sees what the component had set before it
        // called Popup.
        component = PopupComponent;
        ++opened;
    }
    POINT at{};
    HWND owner = nullptr;
    const void* component = nullptr;
    int opened = 0;
};

TEST(NotifyIconRightClick, MenuOpensWherePointerWasAfterPendingMessages) {
    ShellCallRecorder shell;
    TNotifyIcon icon;
    RecordingMenu menu;
    icon.PopupMenu = &menu;
    bool moveHandled = false;
    bool moveHandledBeforeMenu = false;
    icon.OnMouseMove = [&] { moveHandled = true; };
    // The handler below moves the pointer to (400, 300). The menu can open at (120, 210) only if
    // the position was read before OnRightClick ran.
    ASSERT_TRUE(SetCursorPos(120, 210));
    icon.OnRightClick = [&] {
        // A slow handler: the pointer moves on and more notifications queue up.
        SetCursorPos(400, 300);
        // Posted, not sent: it waits in the queue until someone pumps. The test does not pump, so
        // a handled move means that the component did so while dealing with the right click.
        PostMessageA(icon.MessageWindow(), WM_NOTIFYICON, 0, WM_MOUSEMOVE);
        EXPECT_EQ(menu.opened, 0) << "the right-click event comes before the menu";
    };
    auto original = menu.PopupComponent;
    (void)original;
    SendMessageA(icon.MessageWindow(), WM_NOTIFYICON, 0, WM_RBUTTONUP);
    moveHandledBeforeMenu = moveHandled && menu.opened == 1;
    EXPECT_EQ(menu.opened, 1);
    EXPECT_EQ(menu.at.x, 120);
    EXPECT_EQ(menu.at.y, 210);
    EXPECT_EQ(menu.owner, icon.MessageWindow());
    EXPECT_EQ(menu.component, &icon);
    EXPECT_TRUE(moveHandledBeforeMenu) << "pending messages are processed before the menu opens";
}

TEST(NotifyIconRightClick, WithoutMenuOnlyTheEventFires) {
    ShellCallRecorder shell;
    TNotifyIcon icon;
    int rightClicks = 0;
    icon.OnRightClick = [&] { ++rightClicks; };
    // Runs once for each value of the flag; neither may suppress the event or cause a shell call,
    // hence two right clicks in total.
    for (bool beep : {false, true}) {
        icon.RightClickBeepOnNoMenu = beep;
        SendMessageA(icon.MessageWindow(), WM_NOTIFYICON, 0, WM_RBUTTONUP);
    }
    EXPECT_EQ(rightClicks, 2);
    EXPECT_TRUE(shell.calls.empty());
}

// The icon in Wine's real notification area.
TEST(NotifyIconShell, IconReallyAppearsAndGoesAway) {
    ASSERT_NE(FindWindowA("Shell_TrayWnd", nullptr), nullptr) << "no taskbar in this session";
    // With forwarding on, `result` in each recorded call is the real shell's answer.
    ShellCallRecorder shell(true);
    // Declared outside the block so that the same window and id can still be asked about after the
    // icon is gone.
    NOTIFYICONDATAA record{};
    {
        TNotifyIcon icon;
        icon.SetIcon(StockIcon());
        icon.SetToolTip("Pulsegauge test");
        icon.SetVisible(true);
        icon.SetToolTip("Pulsegauge test 2");
        ASSERT_EQ(shell.Messages(), (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION, NIM_MODIFY}));
        for (const auto& c : shell.calls)
            EXPECT_TRUE(c.result) << "shell call " << c.message;

        // The copy brings along the size, window and id, so the direct calls below address this
        // very icon. They go past the recorder and do not appear in `shell.calls`.
        record = icon.IconData();
        record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &record)) << "the id is taken: the icon is there";

        // After a (simulated) shell restart the icon is still registered.
        shell.Clear();
        SendMessageA(icon.MessageWindow(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
        // The taskbar has not really restarted, so the old entry still exists and the NIM_ADD
        // would be refused without the NIM_DELETE before it. calls[1] below is that add.
        ASSERT_EQ(shell.Messages(), (std::vector<DWORD>{NIM_DELETE, NIM_ADD, NIM_SETVERSION}));
        EXPECT_TRUE(shell.calls[1].result);
        record.uFlags = NIF_TIP;
        // A modify succeeds only for a registered icon, which makes it a probe for presence; the
        // same call after the block must fail.
        EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &record));
    }
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &record)) << "destruction left the icon behind";
}

} // namespace
