// The Usage window as the user reads it under Wine: the day numbers and month
// initials under the bars, the legend, each bar's hint under the pointer,
// Escape, and the place of a window minimised at the end.
#include "usage_window_fixture.h"

#include "tool_text.h"

#include "core/usage/usage_chart.h"
#include "ui/monitor.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace pg::maintest {
namespace {

// Under each bar its day number (a year: the month's initial), drawn in the
// chart's own row below the bars: on the screen, label pixels stand under
// every bar, within its columns and centred on it, days 1 to 9 narrower
// than 10 to 31 (each bar its own number), and none among the bars.
TEST_F(UsageWindowTest, DayNumbersAndMonthInitialsStandUnderTheirBars) {
    OpenOnTheKnownFile();
    const usage::UsageForm& u = *form->UsageWindow();
    HWND chart = u.imgChart->Handle();
    for (const char* period : {"Month", "Year"}) {
        Pick(Combo(1), period);
        const int n = std::string(period) == "Month" ? 31 : 12;
        const ScreenShot shot = CaptureClient(chart);
        ASSERT_GT(shot.width, 100);
        const int bars = u.BarsHeight();
        // Each label's white columns, between its bar's first column and the next bar's.
        int widestOneDigit = 0, narrowestTwoDigits = shot.width;
        for (int i = 0; i < n; ++i) {
            const BarColumns b = UsageBarColumns(i, n, shot.width, u.BarsLeft());
            const RECT under{b.first, bars, b.end, shot.height};
            EXPECT_GT(shot.Count(under, [](uint32_t p) { return p == 0xFFFFFF; }), 3)
                << period << ": nothing under bar " << i + 1;
            const int slotEnd =
                i + 1 < n ? UsageBarColumns(i + 1, n, shot.width, u.BarsLeft()).first : shot.width;
            int left = slotEnd, right = b.first - 1;
            for (int y = bars; y < shot.height; ++y)
                for (int x = b.first; x < slotEnd; ++x)
                    if (shot.At(x, y) == 0xFFFFFF) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            EXPECT_LE(std::abs(left + right + 1 - (b.first + b.end)), 2)
                << period << ": label " << i + 1 << " not centred under its bar";
            if (n != 31)
                continue;
            int& extreme = i < 9 ? widestOneDigit : narrowestTwoDigits;
            extreme =
                i < 9 ? std::max(extreme, right - left + 1) : std::min(extreme, right - left + 1);
        }
        // Day numbers in their order: 1 to 9 have one digit, 10 to 31 two.
        if (n == 31) {
            EXPECT_LT(widestOneDigit, narrowestTwoDigits) << "days 1-9 against 10-31";
        }
        const RECT among{u.BarsLeft(), 0, shot.width, bars};
        EXPECT_EQ(shot.Count(among, [](uint32_t p) { return p == 0xFFFFFF; }), 0) << period;
    }
}

// The legend: a square of each colour the bars have, before its name, on the
// screen as the bars show them.
TEST_F(UsageWindowTest, TheLegendShowsTheColoursOfReceivedAndSent) {
    OpenOnTheKnownFile();
    const usage::UsageForm& u = *form->UsageWindow();
    EXPECT_EQ(WindowText(u.lblReceived->Handle()), "Received");
    EXPECT_EQ(WindowText(u.lblSent->Handle()), "Sent");
    ShowWindow(Main(), SW_HIDE); // nothing over the window on the screen
    const ScreenShot shot = CaptureClient(Window());
    const struct {
        const ui::Control* swatch;
        const ui::Control* name;
        uint32_t colour;
    } keys[] = {{u.imgReceived, u.lblReceived, 0x00FF00}, {u.imgSent, u.lblSent, 0xFF0000}};
    for (const auto& k : keys) {
        const RECT r = RectIn(k.swatch->Handle(), Window());
        EXPECT_TRUE(shot.AllOf(r, k.colour)) << WindowText(k.name->Handle());
        EXPECT_GT(r.right - r.left, 5);
        EXPECT_LT(r.right, RectIn(k.name->Handle(), Window()).left) << "before its name";
        EXPECT_GE(r.top, RectIn(u.imgChart->Handle(), Window()).bottom) << "under the chart";
        EXPECT_LE(r.bottom, RectIn(u.lvUsage->Handle(), Window()).top) << "above the list";
    }
}

// The pointer over a bar: the hint gives that bar's date and figures; over
// the labels' columns or a day still to come, none (with a cap, its line's).
TEST_F(UsageWindowTest, TheHintUnderThePointerTellsTheBarsDateAndFigures) {
    KnownFile();
    Lan();
    StoreDword("Data cap on", 1);
    StoreDword("Data cap GB", 3);
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    const usage::UsageForm& u = *form->UsageWindow();
    HWND chart = u.imgChart->Handle();
    const int width = u.imgChart->Width();
    const auto hintAt = [&](int x) {
        SendMessageA(chart, WM_MOUSEMOVE, 0, MAKELPARAM(x, 20));
        Pump();
        return pg::test::ToolText(u.ToolTipWindow(), Window(), chart).value_or("");
    };
    const std::string cap = "Yellow line: the cap of 3.00 GB spread over the month, 99.10 MB a day";
    const auto at = [&](int day, bool lastColumn) {
        const BarColumns b = UsageBarColumns(day - 1, 31, width, u.BarsLeft());
        return lastColumn ? b.end : b.first;
    };
    EXPECT_EQ(hintAt(at(1, false)),
              "2026-12-01\r\nReceived: 100.00 MB\r\nSent: 10.00 MB\r\nTotal: 110.00 MB\r\n" + cap);
    EXPECT_EQ(hintAt(at(2, true)),
              "2026-12-02\r\nReceived: 0 B\r\nSent: 0 B\r\nTotal: 0 B\r\n" + cap);
    EXPECT_EQ(hintAt(at(21, false)),
              "2026-12-21\r\nReceived: 3.00 KB\r\nSent: 1.00 KB\r\nTotal: 4.00 KB\r\n" + cap);
    EXPECT_EQ(hintAt(at(22, false)), cap) << "a day still to come";
    EXPECT_EQ(hintAt(u.BarsLeft() - 1), cap) << "over the scale labels";

    Pick(Combo(1), "Year");
    const BarColumns december = UsageBarColumns(11, 12, width, u.BarsLeft());
    EXPECT_EQ(hintAt(december.first),
              "December 2026\r\nReceived: 100.00 MB\r\nSent: 10.00 MB\r\nTotal: 110.00 MB");
    EXPECT_EQ(hintAt(1), "") << "no cap on a year";
}

// Escape closes the window as its close box does, wherever the focus is in it.
TEST_F(UsageWindowTest, EscapeClosesTheWindow) {
    OpenOnTheKnownFile();
    for (HWND focus : {List(), Combo(1)}) {
        Command("&Usage...");
        ASSERT_TRUE(IsWindowVisible(Window()));
        SetFocus(focus);
        PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(focus, WM_KEYUP, VK_ESCAPE, 0xC0000000);
        Pump();
        EXPECT_FALSE(IsWindowVisible(Window())) << ClassOf(focus);
    }
}

// A label's underlined letter with Alt puts the focus in the box after it,
// wherever the focus was (the dialog manager asks the window itself to move it).
TEST_F(UsageWindowTest, ALabelsAltKeyPutsTheFocusInItsBox) {
    OpenOnTheKnownFile();
    const struct {
        char key;
        HWND box;
    } cases[] = {{'p', Combo(1)}, {'a', Combo(0)}, {'P', Combo(1)}};
    HWND from = List();
    for (const auto& c : cases) {
        SetFocus(from);
        PostMessageA(from, WM_SYSCHAR, c.key, 1 << 29);
        Pump();
        EXPECT_EQ(GetFocus(), c.box) << "Alt+" << c.key << " from " << ClassOf(from);
        from = GetFocus();
    }
}

// A window minimised at the end keeps its normal place, not the taskbar
// button's: its placement's rectangle, moved from work-area coordinates to
// the screen's (PlacementOnScreen, tested with a taskbar at the top in the
// core: Wine's work area always starts at the monitor's top).
TEST_F(UsageWindowTest, ThePlaceOfAMinimisedWindowIsItsNormalOne) {
    Lan();
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    SetWindowPos(Window(), nullptr, 123, 177, 640, 520, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(Window(), SW_MINIMIZE);
    Pump();
    ASSERT_TRUE(IsIconic(Window()));
    ExpectPlaceKeptForTheNextStart({123, 177, 640, 520});
}

} // namespace
} // namespace pg::maintest
