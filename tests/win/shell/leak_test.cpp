// Cycles that would run out of handles if one of them leaked an icon, a
// window or a menu. Both handle tables are filled up to a small margin
// first, so a leak of one handle per cycle fails a creation within `kMargin`
// cycles; running somewhat more cycles than the margin stands for the tens
// of thousands it would take with empty tables. The margin still leaves room
// for everything one cycle holds at once.
#include "shell/application.h"
#include "shell/notify_icon_form.h"

#include "handle_headroom.h"
#include "shell_calls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr size_t kMargin = 100;

// A 16 x 16 icon such as the icon graph hands over (cheaper to copy under
// Wine than the system's multi-size one).
HICON SmallIcon() {
    std::vector<uint32_t> pixels(16 * 16, 0xFF00A000u);
    std::vector<uint8_t> mask(16 * 16 / 8, 0);
    ICONINFO ii{};
    ii.fIcon = TRUE;
    ii.hbmColor = CreateBitmap(16, 16, 1, 32, pixels.data());
    ii.hbmMask = CreateBitmap(16, 16, 1, 1, mask.data());
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    return icon;
}

// One GDI and one USER object can still be made: a cycle that lost either
// kind has eaten the margin within `kMargin` cycles, even where nothing in
// the cycle itself would notice a failed creation.
bool HandlesLeft() {
    HBITMAP b = CreateBitmap(1, 1, 1, 1, nullptr);
    HMENU m = CreateMenu();
    const bool ok = b && m;
    if (b)
        DeleteObject(b);
    if (m)
        DestroyMenu(m);
    return ok;
}

TEST(ShellLeaks, IconAndTipUpdatesLeakNothing) {
    ShellCallRecorder shell;
    pg::shell::TNotifyIcon icon;
    icon.SetVisible(true);
    HICON graph = SmallIcon();
    ASSERT_NE(graph, nullptr);
    pg::test::HandleHeadroom headroom(kMargin);
    ASSERT_GT(headroom.UserHeld(), 1000u);
    ASSERT_GT(headroom.GdiHeld(), 1000u);
    for (size_t i = 0; i < 3 * kMargin; ++i) {
        HICON mine = CopyIcon(graph); // what the icon graph hands over and frees
        ASSERT_NE(mine, nullptr) << "handles ran out at cycle " << i;
        icon.SetIcon(mine);
        DestroyIcon(mine);
        ASSERT_NE(icon.Icon(), nullptr) << "the copy failed at cycle " << i;
        icon.SetToolTip(i % 2 ? "a" : "b");
        shell.Clear();
        ASSERT_TRUE(HandlesLeft()) << "cycle " << i;
    }
    DestroyIcon(graph);
}

TEST(ShellLeaks, FormsComeAndGoWithoutLeaking) {
    ShellCallRecorder shell;
    pg::shell::App().Icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    pg::test::HandleHeadroom headroom(kMargin);
    ASSERT_GT(headroom.UserHeld(), 1000u);
    ASSERT_GT(headroom.GdiHeld(), 1000u);
    for (size_t i = 0; i < kMargin + kMargin / 2; ++i) {
        pg::shell::TNotifyIconForm form;
        ASSERT_NO_THROW(form.Create("PgShellLeakForm")) << "handles ran out at cycle " << i;
        ASSERT_NE(form.NotifyIcon.MessageWindow(), nullptr) << "cycle " << i;
        form.NotifyIcon.RecreateMessageWindow();
        ASSERT_NE(form.NotifyIcon.MessageWindow(), nullptr) << "cycle " << i;
        form.ShowFromTray();
        form.HideToTray();
        PumpMessages();
        shell.Clear();
        ASSERT_TRUE(HandlesLeft()) << "cycle " << i;
    }
}

} // namespace
