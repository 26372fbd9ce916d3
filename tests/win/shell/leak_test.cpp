// Cycles that would run out of handles if one of them leaked an icon, a
// window or a menu (the tables are filled up to a small margin first).
#include "shell/application.h"
#include "shell/notify_icon_form.h"

#include "handle_headroom.h"
#include "shell_calls.h"

#include <gtest/gtest.h>

namespace {

constexpr size_t kMargin = 300;

TEST(ShellLeaks, IconAndTipUpdatesLeakNothing) {
    ShellCallRecorder shell;
    pg::shell::TNotifyIcon icon;
    icon.SetVisible(true);
    HICON stock = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    pg::test::HandleHeadroom headroom(kMargin);
    ASSERT_GT(headroom.UserHeld(), 1000u);
    for (size_t i = 0; i < 4 * kMargin; ++i) {
        HICON mine = CopyIcon(stock); // what the icon graph hands over and frees
        ASSERT_NE(mine, nullptr) << "handles ran out at cycle " << i;
        icon.SetIcon(mine);
        DestroyIcon(mine);
        ASSERT_NE(icon.Icon(), nullptr) << "the copy failed at cycle " << i;
        icon.SetToolTip(i % 2 ? "a" : "b");
    }
}

TEST(ShellLeaks, FormsComeAndGoWithoutLeaking) {
    ShellCallRecorder shell;
    pg::shell::App().Icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    pg::test::HandleHeadroom headroom(kMargin);
    for (size_t i = 0; i < 2 * kMargin; ++i) {
        pg::shell::TNotifyIconForm form;
        ASSERT_NO_THROW(form.Create("PgShellLeakForm")) << "handles ran out at cycle " << i;
        ASSERT_NE(form.NotifyIcon.MessageWindow(), nullptr) << "cycle " << i;
        form.NotifyIcon.RecreateMessageWindow();
        form.ShowFromTray();
        form.HideToTray();
        PumpMessages();
    }
}

} // namespace
