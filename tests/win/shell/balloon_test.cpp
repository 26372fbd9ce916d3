/*
 * Checks the balloons of the notification icon in two ways. Most checks read the records passed to
 * the shell, which a recorder collects: the icon is shown first, the recorder is cleared, and what
 * remains belongs to the balloon alone. The last test uses the real shell and polls the balloons
 * on screen until the expected texts appear or vanish.
 */
#include "shell/notify_icon.h"

#include "shell_calls.h"
#include "tests/e2e/driver/balloon_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pg::shell::BalloonIcon;
using pg::shell::TNotifyIcon;

// LoadIconA returns a shared system icon, so callers must not destroy it.
HICON StockIcon() {
    return LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
}

// Picture and tip are set before the icon is made visible, so they are in place when it is added.
void ShowIcon(TNotifyIcon& icon) {
    icon.SetIcon(StockIcon());
    icon.SetToolTip("Orvel Pulsegauge\rtip");
    icon.SetVisible(true);
}

TEST(NotifyIconBalloon, OneModifyCarriesOnlyTheBalloonAndLeavesIconAndTip) {
    struct Case {
        BalloonIcon icon;
        DWORD flags;
    } cases[] = {{BalloonIcon::Warning, NIIF_WARNING},
                 {BalloonIcon::Info, NIIF_INFO},
                 {BalloonIcon::Error, NIIF_ERROR},
                 {BalloonIcon::None, NIIF_NONE}};
    for (const Case& c : cases) {
        // Declared before the icon and so destroyed after it, which keeps the recorder in place
        // for calls made by the icon's destructor.
        ShellCallRecorder shell;
        TNotifyIcon icon;
        ShowIcon(icon);
        shell.Clear();
        EXPECT_TRUE(icon.ShowBalloon("Orvel Pulsegauge",
                                     "Monthly data cap reached: 1.00 GB of 1.00 GB", c.icon));
        ASSERT_EQ(shell.Messages(), std::vector<DWORD>{NIM_MODIFY}) << c.flags;
        const NOTIFYICONDATAA& b = shell.calls[0].data;
        EXPECT_EQ(b.cbSize, pg::shell::NotifyIconDataSize());
        EXPECT_EQ(b.hWnd, icon.MessageWindow());
        EXPECT_EQ(b.uID, 0u);
        EXPECT_EQ(b.uFlags, static_cast<UINT>(NIF_INFO)) << "icon and tip are not sent again";
        EXPECT_STREQ(b.szInfoTitle, "Orvel Pulsegauge");
        EXPECT_STREQ(b.szInfo, "Monthly data cap reached: 1.00 GB of 1.00 GB");
        EXPECT_EQ(b.dwInfoFlags, c.flags);
        // uTimeout shares its storage with uVersion in NOTIFYICONDATA. That is why the icon's own
        // record is checked below: a timeout left in it would stand there as a version of 10000.
        EXPECT_EQ(b.uTimeout, 10000u);

        // What follows is an ordinary modify: no balloon again, the version kept.
        shell.Clear();
        icon.SetToolTip("Orvel Pulsegauge\rnext");
        ASSERT_EQ(shell.Messages(), std::vector<DWORD>{NIM_MODIFY});
        EXPECT_EQ(shell.calls[0].data.uFlags, static_cast<UINT>(NIF_ICON | NIF_TIP));
        EXPECT_EQ(icon.IconData().uVersion, static_cast<UINT>(NOTIFYICON_VERSION));
        EXPECT_STREQ(shell.calls[0].data.szTip, "Orvel Pulsegauge\rnext");
    }
}

TEST(NotifyIconBalloon, TextsAreCutToTheRecordAndAHiddenOrRefusedBalloonFails) {
    {
        ShellCallRecorder shell;
        TNotifyIcon icon;
        ShowIcon(icon);
        shell.Clear();
        EXPECT_TRUE(
            icon.ShowBalloon(std::string(100, 'T'), std::string(300, 'x'), BalloonIcon::Warning));
        ASSERT_EQ(shell.calls.size(), 1u);
        // szInfoTitle holds 64 characters and szInfo 256, each with its NUL, so 100 and 300
        // characters are cut to 63 and 255.
        EXPECT_EQ(std::string(shell.calls[0].data.szInfoTitle), std::string(63, 'T'));
        EXPECT_EQ(std::string(shell.calls[0].data.szInfo), std::string(255, 'x'));

        shell.Clear();
        shell.failNext = true;
        EXPECT_FALSE(icon.ShowBalloon("t", "refused", BalloonIcon::Warning));
        // A single call: a refused balloon is reported, not tried again.
        EXPECT_EQ(shell.calls.size(), 1u);
    }
    ShellCallRecorder shell;
    TNotifyIcon hidden;
    hidden.SetIcon(StockIcon());
    EXPECT_FALSE(hidden.ShowBalloon("t", "nowhere to show", BalloonIcon::Warning));
    // An icon that was never shown fails without asking the shell at all.
    EXPECT_TRUE(shell.calls.empty());
}

std::vector<std::string> BalloonTexts() {
    std::vector<std::string> texts;
    for (const auto& b : pg::e2e::ShownBalloons())
        texts.push_back(b.text);
    return texts;
}

// Polls up to 100 times with 20 ms between, so it gives up after about two seconds. The lists must
// match exactly, so an empty one waits until no balloon is left. Messages are pumped meanwhile so
// that this thread's windows can answer the shell.
bool WaitForBalloons(const std::vector<std::string>& texts) {
    for (int i = 0; i < 100; ++i) {
        if (BalloonTexts() == texts)
            return true;
        PumpMessages();
        Sleep(20);
    }
    return false;
}

// The balloon in Wine's real notification area: the shell shows it as a
// balloon tool tip of its own (Wine 8 gives its title to no one, so the
// title is checked in the recorded call).
TEST(NotifyIconBalloonShell, TheRealShellShowsTheBalloonOverTheIcon) {
    ASSERT_NE(FindWindowA("Shell_TrayWnd", nullptr), nullptr) << "no taskbar in this session";
    ShellCallRecorder shell(true);
    const std::string text = "80 % of the monthly data cap used: 819.20 MB of 1.00 GB";
    {
        TNotifyIcon icon;
        ShowIcon(icon);
        // Balloons left from before would spoil the exact comparison below, so they have to be
        // gone first.
        ASSERT_TRUE(WaitForBalloons({}));
        EXPECT_TRUE(icon.ShowBalloon("Orvel Pulsegauge", text, BalloonIcon::Warning));
        EXPECT_TRUE(shell.calls.back().result);
        EXPECT_TRUE(WaitForBalloons({text})) << "no balloon of the shell shows the text";
    }
    EXPECT_TRUE(WaitForBalloons({})) << "the balloon outlived its icon";
}

} // namespace
