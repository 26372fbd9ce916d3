/*
 * Drives the real options dialog through Win32 messages and checks its texts, its layout at
 * several resolutions and the way settings travel into its controls and back. Layout tests build a
 * TfOptions directly and hand it to ExpectDesignAt, which compares each control with a table of
 * design lengths scaled to the resolution. Tests of the stored result open the dialog modally
 * through RunDialog or ModalScript: the steps act as the user while ShowOptionsDialog blocks, and
 * the TOptions record is compared once it returns. A script therefore has to end with a step that
 * closes the dialog.
 */
#include "core/common/dpi.h"
#include "core/settings/options_dialog_rules.h"
#include "core/settings/setting_table.h"
#include "settings/options_form.h"
#include "ui/app.h"

#include "label_room.h"
#include "modal_script.h"
#include "monitor_dpi.h"
#include "options_printer.h"
#include "owner_window.h"
#include "screen_shot.h"
#include "tool_text.h"
#include "window_rect.h"
#include "window_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using pg::settings::TfOptions;
const std::string Title = "Orvel Pulsegauge";

using pg::test::WindowText;

// Asks the control itself, so a check mark kept only in the wrapper object would not pass.
bool IsChecked(HWND h) {
    return SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

using Step = pg::test::ModalScript<TfOptions>::Step;

// Shows the dialog modally on `options`, scripted by `steps`.
bool RunDialog(pg::TOptions& options, std::vector<Step> steps, HWND owner = nullptr) {
    // Stays false unless the call inside the script returns true, so a dialog that never ran
    // cannot count as an OK.
    bool ok = false;
    pg::test::ModalScript<TfOptions>::Run("TfOptions", std::move(steps), [&] {
        ok = pg::settings::ShowOptionsDialog(options, owner, Title);
    });
    return ok;
}

// Posts the key instead of sending it, so that it passes through the modal loop, where keys such
// as Enter, Escape and the arrows are turned into dialog actions. Nothing has happened yet when
// this returns; a check of the effect belongs in a later step.
void Key(HWND target, WPARAM vk) {
    PostMessageA(target, WM_KEYDOWN, vk, 0);
    // Bits 30 and 31 mark a key that was down and is now being released, as Windows sets them in a
    // real WM_KEYUP.
    PostMessageA(target, WM_KEYUP, vk, 0xC0000000);
}

// Registers the controls once, before the first test creates a window. The tests share no dialog:
// each builds its own, and its own record where it needs one.
class OptionsDialog : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { pg::ui::InitControls(); }
};

TEST_F(OptionsDialog, EveryTextIsInARealWindowAndTheCaptionNamesTheProgram) {
    TfOptions f(nullptr, Title);
    EXPECT_EQ(WindowText(f.Handle()), "Options - Orvel Pulsegauge");
    std::set<std::string> texts;
    // EnumChildWindows also visits the children of children, so the texts inside the groups are
    // collected along with the form's own. The callback captures nothing and gets the set through
    // its LPARAM; returning TRUE keeps the enumeration going.
    EnumChildWindows(
        f.Handle(),
        [](HWND h, LPARAM p) {
            reinterpret_cast<std::set<std::string>*>(p)->insert(WindowText(h));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    // Only presence is tested. The set folds equal texts into one and an additional text does no
    // harm, so a new control needs its own entry here to be covered. The ampersands belong to the
    // window text and have to be given.
    for (const char* t : {"&OK",
                          "&Cancel",
                          "General",
                          "Always on top",
                          "Start with Windows",
                          "Graph height (simple/detailed):",
                          "Minimum top value for graphs:",
                          "pixels",
                          "Default update speed",
                          "High",
                          "Medium",
                          "Low",
                          "Very low",
                          "KB/s",
                          "Default display options",
                          "Show history graphs",
                          "Show adapter details",
                          "Show graphs in taskbar icon",
                          "Show all adapters",
                          "Show toolbar",
                          "/",
                          "Show rates in bits per second",
                          "Data cap",
                          "Warn before a monthly data cap is reached",
                          "Cap (GB):",
                          "Count:",
                          "Month starts on day:",
                          "Connection quality",
                          "Measure latency",
                          "Host:",
                          "Warn when the connection drops",
                          "Theme:"})
        EXPECT_TRUE(texts.count(t)) << t;
    RECT r;
    GetClientRect(f.Handle(), &r);
    // The design size without scaling; ExpectDesignAt expects the same two numbers scaled to its
    // resolution.
    EXPECT_EQ(r.right, 342);
    EXPECT_EQ(r.bottom, 592);
}

// The screen's own resolution, asked of the device rather than of the program.
int RealScreenPpi() {
    HDC dc = GetDC(nullptr);
    const int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return ppi;
}

using pg::test::RectIn;

// The size of a window's text drawn in its own font.
SIZE TextExtent(HWND h) {
    const std::string text = WindowText(h);
    HDC dc = GetDC(h);
    // A fresh device context holds the system font, so the window's own font has to be selected
    // first or the measured size would belong to other letters. The old font goes back before the
    // context is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(h, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    return size;
}

// A control without a tool tip gives an empty string, so a table row with an empty hint also
// checks that no tip is attached.
std::string HintOf(const TfOptions& f, HWND tool) {
    return pg::test::ToolText(f.ToolTipWindow(), f.Handle(), tool).value_or("");
}

// The dialog's design at `ppi` pixels per inch: every length, font and hint.
void ExpectDesignAt(const TfOptions& f, int ppi) {
    // All lengths below are written in design pixels and go through this one function, so the same
    // table serves each resolution.
    auto s = [ppi](int v) { return pg::ScaleByDpi(v, ppi); };
    // A fatal failure leaves this function only; the calling test goes on. With another resolution
    // in the dialog each length below would fail as well and bury the cause.
    ASSERT_EQ(f.Dpi(), ppi);
    HWND form = f.Handle();
    HWND general = f.gbGeneral->Handle();
    HWND def = f.gbDefault->Handle();
    HWND cap = f.gbDataCap->Handle();
    HWND quality = f.gbQuality->Handle();
    const std::string hostHint =
        "A name or address to ask from each adapter's own address instead of its gateway, e.g. "
        "1.1.1.1 to see beyond the router; empty: the gateway";
    const std::string capHint =
        "The data volume of the plan for one month, received plus sent, in GB";
    const std::string countHint =
        "The adapter whose traffic counts toward the cap, or all adapters";
    const std::string dayHint =
        "The day of the month the plan's period starts on (a day past the month's end means its "
        "last day)";
    const std::string themeHint =
        "The colours of the program's windows: as the Windows app theme, or always light or dark "
        "(high contrast wins over either)";
    const std::string rangeHint =
        "Minimum top value of the Y axis for the history graphs (main window and taskbar icon)";
    // Width and height 0: a label sized to its caption.
    struct Row {
        // Left and top count from the client area of the parent, not of the form: the OK button at
        // 83,559 is placed in the form, the "/" label at 224,50 in the General group. The order of
        // the rows carries no meaning; tab order is checked separately further down. A zero width
        // skips the check of both sizes, which the theme list uses too.
        HWND h, parent;
        int left, top, width, height;
        std::string hint;
    } rows[] = {
        {f.btnOK->Handle(), form, 83, 559, 81, 26, ""},
        {f.btnCancel->Handle(), form, 178, 559, 81, 26, ""},
        {general, form, 10, 5, 321, 156, ""},
        {f.cbAlwaysOnTop->Handle(), general, 10, 20, 91, 17, "Show window on top of other windows"},
        {f.cbStartWithWindows->Handle(), general, 165, 20, 116, 17,
         "Executes the program at session start (as taskbar icon)"},
        {f.lblGraphHeight->Handle(), general, 10, 50, 0, 0,
         "Height in pixels of the main window history graphs for the simple/detailed views"},
        {f.edGraphHeight.Handle(), general, 180, 47, 41, 21,
         "Height in pixels of the main window history graphs when using simple view"},
        {f.lblGraphMinimumRange->Handle(), general, 10, 80, 0, 0, rangeHint},
        {f.edGraphMinimumRange.Handle(), general, 180, 77, 41, 21, rangeHint},
        {f.lblPixels->Handle(), general, 282, 50, 0, 0, ""},
        {f.rgUpdateSpeed->Handle(), form, 10, 265, 321, 41, ""},
        {f.lblKB->Handle(), general, 232, 80, 0, 0, ""},
        {def, form, 10, 170, 321, 86, ""},
        {f.cbShowHistoryGraphs->Handle(), def, 10, 20, 121, 17,
         "Show history graphs in the main window"},
        {f.cbShowDetails->Handle(), def, 10, 40, 121, 17, "Show adapter details"},
        {f.cbShowGraphInTaskbar->Handle(), def, 160, 20, 151, 17,
         "Show history graphs in the taskbar icon"},
        {f.cbShowAll->Handle(), def, 160, 40, 106, 17, "Show all adapters at program start"},
        {f.cbShowToolbar->Handle(), def, 10, 60, 81, 17, "Show toolbar"},
        {f.edGraphHeightDetailed.Handle(), general, 232, 47, 41, 21,
         "Height in pixels of the main window history graphs when using detailed view"},
        {f.lblSlash->Handle(), general, 224, 50, 0, 0, ""},
        {cap, form, 10, 315, 321, 136, ""},
        {f.cbShowRatesInBits->Handle(), general, 10, 103, 176, 17,
         "Rates, averages and graph scales in kb/s, Mb/s and Gb/s (1 Mb/s = 1,000,000 bits per "
         "second); amounts stay in bytes"},
        {f.lblTheme->Handle(), general, 10, 126, 0, 0, themeHint},
        {f.cbxTheme->Handle(), general, 165, 123, 0, 0, themeHint},
        {f.cbDataCap->Handle(), cap, 10, 20, 261, 17,
         "Warn in the notification area when the traffic of the period reaches 80 % and 100 % of "
         "the cap"},
        {f.lblDataCapGB->Handle(), cap, 10, 50, 0, 0, capHint},
        {f.edDataCapGB.Handle(), cap, 165, 47, 41, 21, capHint},
        {f.lblDataCapAdapter->Handle(), cap, 10, 80, 0, 0, countHint},
        {f.lblDataCapStartDay->Handle(), cap, 10, 110, 0, 0, dayHint},
        {f.edDataCapStartDay.Handle(), cap, 165, 107, 41, 21, dayHint},
        {quality, form, 10, 460, 321, 90, ""},
        {f.cbMeasureLatency->Handle(), quality, 10, 20, 101, 17,
         "Ask each adapter's default gateway (or the host below) once a second and show the "
         "round trip and the share of requests left unanswered"},
        {f.lblQualityHost->Handle(), quality, 10, 43, 0, 0, hostHint},
        {f.edQualityHost->Handle(), quality, 53, 40, 200, 21, hostHint},
        {f.cbWarnConnectionDrops->Handle(), quality, 10, 67, 181, 17,
         "Warn in the notification area when the target has not answered for 10 seconds, and "
         "again when it answers"},
    };
    for (const Row& row : rows) {
        // The number boxes have no caption of their own, so the design position is added to tell
        // one failing row from another.
        const std::string name =
            WindowText(row.h) + " at " + std::to_string(row.left) + "," + std::to_string(row.top);
        // Checked before the rectangle, because a position measured against the wrong parent would
        // say nothing useful.
        ASSERT_EQ(GetParent(row.h), row.parent) << name;
        const RECT r = RectIn(row.h, row.parent);
        EXPECT_EQ(r.left, s(row.left)) << name;
        EXPECT_EQ(r.top, s(row.top)) << name;
        if (row.width) {
            EXPECT_EQ(r.right - r.left, s(row.width)) << name;
            EXPECT_EQ(r.bottom - r.top, s(row.height)) << name;
        }
        EXPECT_EQ(HintOf(f, row.h), row.hint) << name;
    }
    // The closed drop-down list takes the height its font gives it.
    HWND count = f.cbxDataCapAdapter->Handle();
    ASSERT_EQ(GetParent(count), cap);
    const RECT box = RectIn(count, cap);
    EXPECT_EQ(box.left, s(165));
    EXPECT_EQ(box.top, s(77));
    EXPECT_EQ(box.right - box.left, s(146));
    // The lower bound comes from the label's font, so it grows with the text; the upper bound
    // below is the top of the start-day box, 107 design pixels into the group.
    EXPECT_GE(box.bottom - box.top, TextExtent(f.lblDataCapAdapter->Handle()).cy + s(4));
    EXPECT_LE(box.bottom, s(107)) << "over the start-day box";
    EXPECT_EQ(HintOf(f, count), countHint);
    // Every label ends before the boxes beside it begin.
    for (HWND label :
         {f.lblDataCapGB->Handle(), f.lblDataCapAdapter->Handle(), f.lblDataCapStartDay->Handle()})
        EXPECT_LT(RectIn(label, cap).right, s(165)) << WindowText(label);
    // The table has already fixed the left edge at 10 design pixels, so right minus that is the
    // width of the check box. It has to hold the measured text and 17 design pixels more.
    EXPECT_GE(RectIn(f.cbDataCap->Handle(), cap).right - s(10),
              TextExtent(f.cbDataCap->Handle()).cx + s(17))
        << "check box too narrow for its text";
    // The group is 321 design pixels wide; the check box has to stop at least 2 before its right
    // edge.
    EXPECT_LE(RectIn(f.cbDataCap->Handle(), cap).right, s(321) - s(2));

    // No label's text over or against another control, nor cut by its own window.
    EXPECT_EQ(pg::test::CrowdedLabels(form), std::vector<std::string>{});

    RECT client{};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, s(342));
    EXPECT_EQ(client.bottom, s(592));

    // Tab order inside each parent: the order of its tab stops among its children.
    auto tabStops = [](HWND parent) {
        // Walks the children in z-order, which is the order the Tab key follows in a dialog. A
        // group counts through WS_EX_CONTROLPARENT: Tab enters it and goes through its children,
        // so the form's list holds the groups and each group is then checked by itself.
        std::vector<HWND> order;
        for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if ((GetWindowLongPtrA(c, GWL_STYLE) & WS_TABSTOP) ||
                (GetWindowLongPtrA(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT))
                order.push_back(c);
        return order;
    };
    // The groups follow each other from top to bottom, with the speed group (top 265) between the
    // default options (170) and the data cap (315); the two buttons come last.
    EXPECT_EQ(tabStops(form),
              (std::vector<HWND>{general, def, f.rgUpdateSpeed->Handle(), cap, quality,
                                 f.btnOK->Handle(), f.btnCancel->Handle()}));
    EXPECT_EQ(tabStops(quality),
              (std::vector<HWND>{f.cbMeasureLatency->Handle(), f.edQualityHost->Handle(),
                                 f.cbWarnConnectionDrops->Handle()}));
    EXPECT_EQ(tabStops(cap), (std::vector<HWND>{f.cbDataCap->Handle(), f.edDataCapGB.Handle(),
                                                count, f.edDataCapStartDay.Handle()}));
    EXPECT_EQ(tabStops(general),
              (std::vector<HWND>{f.cbAlwaysOnTop->Handle(), f.cbStartWithWindows->Handle(),
                                 f.edGraphHeight.Handle(), f.edGraphHeightDetailed.Handle(),
                                 f.edGraphMinimumRange.Handle(), f.cbShowRatesInBits->Handle(),
                                 f.cbxTheme->Handle()}));
    // Reading order, row by row: 10,20 then 160,20, next 10,40 then 160,40, and last 10,60. A
    // check box created or moved out of turn breaks this even when it is drawn in the right place.
    EXPECT_EQ(tabStops(def),
              (std::vector<HWND>{f.cbShowHistoryGraphs->Handle(), f.cbShowGraphInTaskbar->Handle(),
                                 f.cbShowDetails->Handle(), f.cbShowAll->Handle(),
                                 f.cbShowToolbar->Handle()}));

    // The speed items stand inside their group below its caption, side by side,
    // each tall and wide enough for its round button and its text.
    HWND group = f.rgUpdateSpeed->Handle();
    RECT inside{};
    GetClientRect(group, &inside);
    // The height of the caption in its own font is the upper limit for the items, so the check
    // follows the font and not a fixed number.
    const SIZE caption = TextExtent(group);
    RECT previous{};
    for (size_t i = 0; i < f.rgUpdateSpeed->Count(); ++i) {
        HWND item = f.rgUpdateSpeed->Item(i).Handle();
        const std::string name = WindowText(item);
        ASSERT_EQ(GetParent(item), group) << name;
        const RECT r = RectIn(item, group);
        const SIZE text = TextExtent(item);
        EXPECT_GE(r.left, s(2)) << name;
        EXPECT_LE(r.right, inside.right - s(2)) << name;
        EXPECT_GE(r.top, caption.cy) << name << ": under the caption";
        EXPECT_LE(r.bottom, inside.bottom - s(2)) << name << ": above the frame";
        EXPECT_GE(r.bottom - r.top, text.cy) << name;
        EXPECT_GE(r.right - r.left, text.cx + s(13) + s(4)) << name;
        // The first item has no neighbour to compare with. IntersectRect returns zero for
        // rectangles that merely touch, so items may stand edge to edge; the comparison of the
        // left edges then makes sure they run from left to right.
        if (i > 0) {
            RECT common{};
            EXPECT_FALSE(IntersectRect(&common, &previous, &r)) << name;
            EXPECT_GT(r.left, previous.left) << name;
        }
        previous = r;
    }
}

// Also run by tests/win/main/real_dpi.sh in sessions at 120 and 144 pixels per
// inch (PG_REAL_PPI), where the fonts grow and the design must grow with them.
TEST_F(OptionsDialog, DesignAtTheRealScreenResolution) {
    const int ppi = RealScreenPpi();
    // Without the variable the design is checked at whatever resolution the screen reports. With
    // it, a session that came up at another resolution fails here instead of passing without
    // having tested the one asked for. A value that is not a number reads as 0 and fails too.
    if (const char* env = std::getenv("PG_REAL_PPI")) {
        ASSERT_EQ(ppi, std::atoi(env)) << "the session does not run at that resolution";
    }
    TfOptions f(nullptr, Title);
    ExpectDesignAt(f, ppi);
}

// Opened from a window on a monitor of another resolution than the screen's,
// the dialog opens on that monitor with the design at its resolution.
TEST_F(OptionsDialog, OpensAtTheResolutionOfItsOwnersMonitor) {
    const pg::test::OwnerWindow owner;
    ASSERT_TRUE(owner.h);
    // The monitor is noted before any dialog exists, as the expected answer for both passes.
    const HMONITOR there = MonitorFromWindow(owner.h, MONITOR_DEFAULTTONEAREST);
    for (const int ppi : {120, 144}) {
        // Has to exist before the dialog, which settles its resolution while it is being
        // constructed. Being declared first, it is also destroyed last in each pass, so the dialog
        // never outlives the override.
        pg::test::MonitorDpiOverride monitors(ppi);
        TfOptions f(owner.h, Title);
        // Shows that the resolution was asked for the owner's monitor and not for some other one;
        // the next check shows that the dialog was also placed there.
        EXPECT_EQ(pg::test::MonitorDpiOverride::LastAsked(), there);
        EXPECT_EQ(MonitorFromWindow(f.Handle(), MONITOR_DEFAULTTONEAREST), there);
        SCOPED_TRACE(std::to_string(ppi) + " dpi");
        ExpectDesignAt(f, ppi);
    }
}

// Pixels inside a group, away from its frame and caption, that no child
// covers and that are not the face colour: what an earlier layout left there.
int LeftOverPixels(const pg::test::ScreenShot& shot, HWND form, HWND group, int ppi) {
    // Returns the number of such pixels, 0 for a group drawn properly. The rectangles are all
    // taken relative to the form, because the picture shows the form's client area.
    const RECT g = RectIn(group, form);
    // The caption strip grows with the resolution: 16 pixels at 96, 20 at 120 and 24 at 144. The
    // frame margin stays 3 pixels at each of them.
    const int edge = 3, caption = MulDiv(16, ppi, 96);
    std::vector<RECT> children;
    for (HWND c = GetWindow(group, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c))
            children.push_back(RectIn(c, form));
    const uint32_t face = pg::test::ScreenColour(GetSysColor(COLOR_BTNFACE));
    int n = 0;
    // The limits of the picture are tested too, so a group reaching past the captured area is not
    // read outside it.
    for (int y = g.top + caption; y < g.bottom - edge && y < shot.height; ++y)
        for (int x = g.left + edge; x < g.right - edge && x < shot.width; ++x) {
            const POINT pt{x, y};
            // PtInRect leaves out the right and bottom edges, so the first pixel beyond a child
            // already counts as bare group surface.
            const bool covered = std::any_of(children.begin(), children.end(),
                                             [&](const RECT& r) { return PtInRect(&r, pt); });
            // The condition adds 1 for a bare pixel of another colour and 0 otherwise.
            n += !covered && shot.At(x, y) != face;
        }
    return n;
}

// Moved to a monitor of another resolution while open (WM_DPICHANGED with the
// system's suggested rectangle), the dialog takes that rectangle and is laid
// out as one opened there, also when it moves back; what was in it stays.
TEST_F(OptionsDialog, MovedToAMonitorOfAnotherResolutionItIsLaidOutForIt) {
    TfOptions f(nullptr, Title);
    f.Show();
    // A typed text and a chosen speed that each move has to carry along; both are read again at
    // the end of each pass.
    SetWindowTextA(f.edGraphHeight.Handle(), "77");
    f.rgUpdateSpeed->SetItemIndex(2);
    // One dialog makes all three moves, so each layout starts from the result of the one before
    // and a rounding error that builds up would show. The design is entered at 144, made smaller
    // twice and ends at 96.
    for (const int ppi : {144, 120, 96}) {
        SCOPED_TRACE(std::to_string(ppi) + " dpi");
        // The callable builds a new dialog to compare with, so the expected size comes from a real
        // one opened at that resolution.
        EXPECT_TRUE(pg::test::MoveToMonitorOf(
            f.Handle(), ppi, [] { return std::make_unique<TfOptions>(nullptr, Title); }));
        ExpectDesignAt(f, ppi);
        // On the screen the groups hold their new layout only.
        const pg::test::ScreenShot shot = pg::test::CaptureClient(f.Handle());
        for (pg::ui::Control* group : std::initializer_list<pg::ui::Control*>{
                 f.gbGeneral, f.gbDefault, f.rgUpdateSpeed, f.gbDataCap})
            EXPECT_EQ(LeftOverPixels(shot, f.Handle(), group->Handle(), ppi), 0)
                << WindowText(group->Handle());
        // The number boxes are asked for the font they really hold, since one left with the font
        // of the last resolution could still have the right rectangle.
        for (HWND box :
             {f.edGraphHeight.Handle(), f.edGraphHeightDetailed.Handle(),
              f.edGraphMinimumRange.Handle(), f.edDataCapGB.Handle(), f.edDataCapStartDay.Handle()})
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0)), f.Font())
                << "number box " << WindowText(box) << " at " << RectIn(box, f.Handle()).left;
        // Every pixel of the dialog is that of one opened at this resolution in
        // the same place and state: no mark of the earlier layouts stays, also
        // where a control's rectangle would hide it from the check above.
        {
            // The fresh dialog has no owner and was not moved, so only this override makes it open
            // at the resolution under test.
            pg::test::MonitorDpiOverride monitors(ppi);
            TfOptions fresh(nullptr, Title);
            // Taken in screen coordinates, so that the second dialog lies exactly over the first
            // and both pictures are made at the same place.
            const RECT at = pg::test::RectIn(f.Handle(), HWND_DESKTOP);
            SetWindowPos(fresh.Handle(), nullptr, at.left, at.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            fresh.Show();
            // The same text and speed as in the moved dialog; otherwise the comparison would
            // report the contents as differences.
            SetWindowTextA(fresh.edGraphHeight.Handle(), "77");
            fresh.rgUpdateSpeed->SetItemIndex(2);
            const pg::test::ScreenShot want = pg::test::CaptureClient(fresh.Handle());
            // It covers the dialog under test and has to go before that one is captured.
            fresh.Hide();
            const pg::test::ScreenShot got = pg::test::CaptureClient(f.Handle());
            POINT first{-1, -1};
            EXPECT_EQ(pg::test::DifferingPixels(got, want, &first), 0)
                << "pixels unlike a fresh dialog's, the first at " << first.x << "," << first.y;
        }
        for (size_t i = 0; i < f.rgUpdateSpeed->Count(); ++i)
            EXPECT_EQ(f.rgUpdateSpeed->Item(i).Font(), f.Font());
        EXPECT_EQ(WindowText(f.edGraphHeight.Handle()), "77");
        EXPECT_EQ(f.rgUpdateSpeed->ItemIndex(), 2);
    }
}

// Loading shows the record as it is, even below a minimum; the correction comes when a box loses
// the focus.
TEST_F(OptionsDialog, ShowsTheRecordAndLeavingABoxRaisesItToItsMinimum) {
    pg::TOptions o = pg::StoredDefaults(false);
    // Below the minimum of 35, yet shown as 20 after loading.
    o.GraphHeight = 20;
    // The record holds bytes and the box shows whole kilobytes: 1000 / 1024 is 0, so the box reads
    // "0" until it is left, when it would become 1.
    o.GraphMinimumRange = 1000;
    o.ShowDetails = true;
    o.UpdateSpeed = 2;
    TfOptions f(nullptr, Title);
    f.Load(pg::DialogStateFromOptions(o));
    EXPECT_EQ(WindowText(f.edGraphHeight.Handle()), "20");
    EXPECT_EQ(WindowText(f.edGraphHeightDetailed.Handle()), "100");
    EXPECT_EQ(WindowText(f.edGraphMinimumRange.Handle()), "0");
    EXPECT_TRUE(IsChecked(f.cbShowDetails->Handle()));
    EXPECT_TRUE(IsChecked(f.cbShowHistoryGraphs->Handle()));
    EXPECT_FALSE(IsChecked(f.cbShowAll->Handle()));
    EXPECT_TRUE(IsChecked(f.rgUpdateSpeed->Item(2).Handle()));

    f.Show();
    // What is typed into a box and what it holds once left. An empty box and a number below the
    // minimum both become the minimum, as 34 becomes 35, while 36 stays. The start day has an
    // upper limit as well: 32 becomes 31.
    struct Case {
        pg::controls::TNumberEdit* box;
        const char* typed;
        const char* after;
    } cases[] = {{&f.edGraphHeight, "", "35"},       {&f.edGraphHeight, "34", "35"},
                 {&f.edGraphHeight, "36", "36"},     {&f.edGraphHeightDetailed, "10", "60"},
                 {&f.edGraphMinimumRange, "0", "1"}, {&f.edGraphMinimumRange, "", "1"},
                 {&f.edDataCapGB, "", "1"},          {&f.edDataCapGB, "0", "1"},
                 {&f.edDataCapGB, "99999", "99999"}, {&f.edDataCapStartDay, "0", "1"},
                 {&f.edDataCapStartDay, "32", "31"}, {&f.edDataCapStartDay, "", "1"},
                 {&f.edDataCapStartDay, "29", "29"}};
    for (const auto& c : cases) {
        // The order matters: the box needs the focus first, because the correction is made when it
        // loses it. Setting the text alone would leave it as typed.
        SetFocus(c.box->Handle());
        SetWindowTextA(c.box->Handle(), c.typed);
        SetFocus(f.cbShowAll->Handle()); // clicking another control
        EXPECT_EQ(WindowText(c.box->Handle()), c.after) << "typed \"" << c.typed << "\"";
    }
}

TEST_F(OptionsDialog, OkStoresTheControlsWithTheirMinimums) {
    pg::TOptions o = pg::StoredDefaults(false);
    // Below the minimum and never touched by the script: OK has to raise it to 35 all the same.
    o.GraphHeight = 20;
    // Past the last item. The dialog selects the last one, index 3, and OK stores 3.
    o.UpdateSpeed = 7;
    // The visible adapters and the window position have no control here; they have to come through
    // OK unchanged.
    o.VisibleAdapters = {true, false};
    o.SimpleViewTop = 44;
    bool ok = RunDialog(o, {[](TfOptions& f) {
                                EXPECT_TRUE(IsChecked(f.rgUpdateSpeed->Item(3).Handle()));
                                SendMessageA(f.cbStartWithWindows->Handle(), BM_CLICK, 0, 0);
                            },
                            [](TfOptions& f) {
                                // Typed, then Enter while the box still has the focus.
                                SetFocus(f.edGraphHeightDetailed.Handle());
                                // The box still has the focus when Enter closes the dialog, so OK
                                // itself has to apply the minimum: 10 is stored as 60.
                                SetWindowTextA(f.edGraphHeightDetailed.Handle(), "10");
                                Key(f.edGraphHeightDetailed.Handle(), VK_RETURN);
                            }});
    EXPECT_TRUE(ok);
    pg::TOptions expected = pg::StoredDefaults(false);
    expected.StartWithWindows = true;
    expected.GraphHeight = 35;
    expected.GraphHeightDetailed = 60;
    expected.UpdateSpeed = 3;
    expected.VisibleAdapters = {true, false};
    expected.SimpleViewTop = 44;
    // The whole record is compared, so a field that OK changes without being asked fails here too.
    EXPECT_EQ(o, expected);
}

// Needs a valid combo box; for any other window the number returned means nothing.
int ComboCount(HWND combo) {
    return static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
}

// Returns an empty string for an index the list does not have, because the buffer starts out
// zeroed and the failed message leaves it so.
std::string ComboItem(HWND combo, int i) {
    // CB_GETLBTEXT is given no buffer length and copies the whole item, so the array has to be
    // longer than the longest item used in these tests.
    char text[512] = {};
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
}

// Each entry pairs the identifier stored in the record with the name shown in the list. The list
// puts "All adapters" first, so entry i of this table stands at index i + 1.
const std::vector<pg::AdapterChoice> Known = {
    {"{11111111-AAAA}", "Realtek PCIe GbE Family Controller"},
    {"{22222222-BBBB}", "Intel(R) Wi-Fi 6 AX201 160MHz"}};

TEST_F(OptionsDialog, TheDataCapGroupMapsEachControlToItsOwnSetting) {
    pg::TOptions o = pg::StoredDefaults(false);
    o.DataCapWarned = "2026-12-01 80";
    bool ok = false;
    // Calls the script runner directly, because RunDialog has no parameter for the adapter
    // choices.
    pg::test::ModalScript<TfOptions>::Run(
        "TfOptions",
        {[](TfOptions& f) {
             HWND count = f.cbxDataCapAdapter->Handle();
             EXPECT_FALSE(IsChecked(f.cbDataCap->Handle()));
             EXPECT_EQ(WindowText(f.edDataCapGB.Handle()), "50");
             EXPECT_EQ(WindowText(f.edDataCapStartDay.Handle()), "1");
             // The fatal check leaves only this step. The next step still presses OK, so the
             // dialog closes and the test ends.
             ASSERT_EQ(ComboCount(count), 3);
             EXPECT_EQ(ComboItem(count, 0), "All adapters");
             EXPECT_EQ(ComboItem(count, 1), "Realtek PCIe GbE Family Controller");
             EXPECT_EQ(ComboItem(count, 2), "Intel(R) Wi-Fi 6 AX201 160MHz");
             EXPECT_EQ(WindowText(count), "All adapters");
             SendMessageA(f.cbDataCap->Handle(), BM_CLICK, 0, 0);
             SetWindowTextA(f.edDataCapGB.Handle(), "77");
             SetWindowTextA(f.edDataCapStartDay.Handle(), "29");
             // CB_SETCURSEL sends the dialog no change notification, so the choice is stored only
             // if OK reads the list itself. Index 2 is the second known adapter, which explains
             // the identifier expected afterwards.
             SendMessageA(count, CB_SETCURSEL, 2, 0);
         },
         [](TfOptions& f) { SendMessageA(f.btnOK->Handle(), BM_CLICK, 0, 0); }},
        [&] { ok = pg::settings::ShowOptionsDialog(o, nullptr, Title, Known); });
    EXPECT_TRUE(ok);
    pg::TOptions expected = pg::StoredDefaults(false);
    expected.DataCapOn = true;
    expected.DataCapGB = 77;
    expected.DataCapStartDay = 29;
    expected.DataCapAdapter = "{22222222-BBBB}";
    expected.DataCapWarned = "2026-12-01 80"; // the dialog's OK leaves it
    EXPECT_EQ(o, expected);

    // Shown again: each control holds its own value; an adapter the history
    // no longer knows stays chosen, by its name.
    o.DataCapAdapter = "{gone}";
    // Reset for each run, or the true of the run before would hide a dialog that was not
    // confirmed.
    ok = false;
    pg::test::ModalScript<TfOptions>::Run(
        "TfOptions", {[](TfOptions& f) {
            HWND count = f.cbxDataCapAdapter->Handle();
            EXPECT_TRUE(IsChecked(f.cbDataCap->Handle()));
            EXPECT_EQ(WindowText(f.edDataCapGB.Handle()), "77");
            EXPECT_EQ(WindowText(f.edDataCapStartDay.Handle()), "29");
            // "All adapters", the two known ones and, added at the end, the one that is only in
            // the record.
            ASSERT_EQ(ComboCount(count), 4);
            EXPECT_EQ(ComboItem(count, 3), "{gone}");
            EXPECT_EQ(WindowText(count), "{gone}");
            SendMessageA(f.btnOK->Handle(), BM_CLICK, 0, 0);
        }},
        [&] { ok = pg::settings::ShowOptionsDialog(o, nullptr, Title, Known); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(o.DataCapAdapter, "{gone}");

    // Back to all adapters.
    ok = false;
    // The third run starts from the record the second one left, with the cap on and the missing
    // adapter chosen.
    pg::test::ModalScript<TfOptions>::Run(
        "TfOptions", {[](TfOptions& f) {
            SendMessageA(f.cbxDataCapAdapter->Handle(), CB_SETCURSEL, 0, 0);
            SendMessageA(f.cbDataCap->Handle(), BM_CLICK, 0, 0);
            SendMessageA(f.btnOK->Handle(), BM_CLICK, 0, 0);
        }},
        [&] { ok = pg::settings::ShowOptionsDialog(o, nullptr, Title, Known); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(o.DataCapAdapter, "");
    EXPECT_FALSE(o.DataCapOn);
    // Switching the cap off keeps its size, so it is there again when the cap is switched back on.
    EXPECT_EQ(o.DataCapGB, 77);
}

// Distinct values everywhere, so that two controls sharing or swapping a
// field cannot pass: each box and check box shows its own field, and OK
// stores each one's new value in its own field.
TEST_F(OptionsDialog, EachControlMapsToItsOwnField) {
    pg::TOptions o = pg::StoredDefaults(false);
    o.AlwaysOnTop = true;
    o.StartWithWindows = false;
    o.ShowHistoryGraphs = false;
    o.ShowGraphInTaskbar = true;
    o.ShowDetails = true;
    o.ShowAllAdapters = false;
    o.ShowToolbar = true;
    o.GraphHeight = 41;
    o.GraphHeightDetailed = 117;
    // Three kilobytes in bytes, shown as "3"; the 7 typed below is stored as 7 * 1024.
    o.GraphMinimumRange = 3 * 1024;
    bool ok =
        RunDialog(o, {[](TfOptions& f) {
                          EXPECT_EQ(WindowText(f.edGraphHeight.Handle()), "41");
                          EXPECT_EQ(WindowText(f.edGraphHeightDetailed.Handle()), "117");
                          EXPECT_EQ(WindowText(f.edGraphMinimumRange.Handle()), "3");
                          // Neighbouring check boxes differ in most cases, so two that are swapped
                          // show the wrong state. Each one is checked before it is clicked, since
                          // the click turns it over and the record expected later is the opposite
                          // of this list.
                          const std::pair<pg::ui::CheckBox*, bool> checks[] = {
                              {f.cbAlwaysOnTop, true},        {f.cbStartWithWindows, false},
                              {f.cbShowHistoryGraphs, false}, {f.cbShowGraphInTaskbar, true},
                              {f.cbShowDetails, true},        {f.cbShowAll, false},
                              {f.cbShowToolbar, true},        {f.cbShowRatesInBits, false}};
                          for (const auto& [box, on] : checks) {
                              EXPECT_EQ(IsChecked(box->Handle()), on) << WindowText(box->Handle());
                              SendMessageA(box->Handle(), BM_CLICK, 0, 0); // every one turned over
                          }
                          SetWindowTextA(f.edGraphHeight.Handle(), "44");
                          SetWindowTextA(f.edGraphHeightDetailed.Handle(), "123");
                          SetWindowTextA(f.edGraphMinimumRange.Handle(), "7");
                          // Takes the focus out of the boxes in a step of its own, so that OK is
                          // pressed only in the next one.
                          SetFocus(f.btnOK->Handle());
                      },
                      [](TfOptions& f) { SendMessageA(f.btnOK->Handle(), BM_CLICK, 0, 0); }});
    EXPECT_TRUE(ok);
    pg::TOptions expected = pg::StoredDefaults(false);
    expected.AlwaysOnTop = false;
    expected.StartWithWindows = true;
    expected.ShowHistoryGraphs = true;
    expected.ShowGraphInTaskbar = false;
    expected.ShowDetails = false;
    expected.ShowAllAdapters = true;
    expected.ShowToolbar = false;
    expected.ShowRatesInBits = true;
    expected.GraphHeight = 44;
    expected.GraphHeightDetailed = 123;
    expected.GraphMinimumRange = 7 * 1024;
    EXPECT_EQ(o, expected);
}

// Every row of the setting table with a control has its own: a state that
// no fresh dialog holds goes into the controls and comes back whole.
TEST_F(OptionsDialog, EveryRowWithAControlIsBoundToItsOwn) {
    // The choices have to include the known adapters, because the combo box can only show, and
    // give back, a name it was built with.
    TfOptions f(nullptr, Title, pg::DataCapChoices(Known, ""));
    pg::OptionsDialogState s;
    // Starting at 2 leaves the graph height below its minimum of 35, and it still has to come back
    // as it went in: Read reports the boxes as they stand, and nothing here leaves a box or
    // presses OK.
    int32_t number = 2; // distinct, and within the digits of every box
    for (const pg::Setting& row : pg::Settings()) {
        switch (row.control) {
        case pg::Control::None:
            break;
        case pg::Control::CheckBox:
            s.SetChecked(row.flag, true);
            break;
        case pg::Control::RadioGroup:
        case pg::Control::ChoiceList:
            // The highest index the row allows. It lies inside the range, so the list or group can
            // show it, and it reaches the last item.
            s.SetNumber(row.number, row.max);
            break;
        case pg::Control::NumberBox:
            s.SetNumber(row.number, number++);
            break;
        case pg::Control::ComboBox:
            // The state carries the name shown in the list, not the identifier that is stored in
            // the record.
            s.SetText(row.text, Known[1].name);
            break;
        case pg::Control::TextBox:
            s.SetText(row.text, "probe.example");
            break;
        }
    }
    f.Load(s);
    // Compares the whole state. Two number rows tied to one box would both read back the later
    // number and differ from what went in.
    EXPECT_EQ(f.Read(), s);
}

// The dialog's boxes exist before their length is set: the limit reaches
// the edit control itself, so typing stops at it.
TEST_F(OptionsDialog, NumberBoxesTakeNoMoreDigitsThanTheirLimit) {
    TfOptions f(nullptr, Title);
    f.Show();
    const std::pair<pg::controls::TNumberEdit*, int> boxes[] = {{&f.edGraphHeight, 3},
                                                                {&f.edGraphHeightDetailed, 3},
                                                                {&f.edGraphMinimumRange, 5},
                                                                {&f.edDataCapGB, 5},
                                                                {&f.edDataCapStartDay, 2}};
    for (const auto& [box, limit] : boxes) {
        HWND h = box->Handle();
        EXPECT_EQ(SendMessageA(h, EM_GETLIMITTEXT, 0, 0), limit);
        // Only clears the box. Text set this way is not held to the limit, so the digits have to
        // come as WM_CHAR messages, as from a keyboard.
        SetWindowTextA(h, "");
        SetFocus(h);
        for (char c : std::string("1234567"))
            SendMessageA(h, WM_CHAR, static_cast<WPARAM>(c), 1);
        // Of the seven digits a limit of 3 leaves "123", one of 5 "12345" and one of 2 "12".
        EXPECT_EQ(WindowText(h), std::string("1234567").substr(0, static_cast<size_t>(limit)));
    }
}

TEST_F(OptionsDialog, ArrowKeysSelectTheSpeedTheyReachAndOkStoresIt) {
    pg::TOptions o = pg::StoredDefaults(false);
    o.UpdateSpeed = 0;
    // Each step: the key pressed on the focused item, then the item that is
    // focused and the only one selected.
    struct Move {
        // Down and Right go one item forward, Up and Left one back. From item 0 the table runs 1,
        // 2, 3, 2, 1, 0, 1, so both keys of each direction are used and both ends are reached
        // without passing them.
        WPARAM key;
        size_t reached;
    } moves[] = {{VK_DOWN, 1}, {VK_RIGHT, 2}, {VK_DOWN, 3}, {VK_UP, 2},
                 {VK_LEFT, 1}, {VK_UP, 0},    {VK_DOWN, 1}};
    std::vector<Step> steps{[](TfOptions& f) { SetFocus(f.rgUpdateSpeed->Item(0).Handle()); }};
    for (const Move& m : moves) {
        // The key is posted, so pressing and checking are two steps: the modal loop has to deliver
        // the key in between. The move is captured by value because the steps run only after this
        // loop has ended.
        steps.push_back([m](TfOptions&) { Key(GetFocus(), m.key); });
        steps.push_back([m](TfOptions& f) {
            EXPECT_EQ(GetFocus(), f.rgUpdateSpeed->Item(m.reached).Handle()) << m.reached;
            // All items are looked at, so an earlier one that kept its mark fails as well as the
            // reached one missing it.
            for (size_t i = 0; i < f.rgUpdateSpeed->Count(); ++i)
                EXPECT_EQ(IsChecked(f.rgUpdateSpeed->Item(i).Handle()), i == m.reached)
                    << "after reaching " << m.reached << ", item " << i;
        });
    }
    steps.push_back([](TfOptions& f) { SendMessageA(f.btnOK->Handle(), BM_CLICK, 0, 0); });
    EXPECT_TRUE(RunDialog(o, std::move(steps)));
    // The path ends on an item other than the 0 it started from, so an OK that stored nothing
    // would be noticed.
    EXPECT_EQ(o.UpdateSpeed, 1) << "Medium, where the arrows stopped";
}

TEST_F(OptionsDialog, NoSpeedSelectedIsStoredAsMinusOne) {
    pg::TOptions o = pg::StoredDefaults(false);
    // An index below the range selects nothing and is stored as -1, unlike one above it, which
    // selects the last item.
    o.UpdateSpeed = -5;
    bool ok = RunDialog(o, {[](TfOptions& f) {
                            for (size_t i = 0; i < f.rgUpdateSpeed->Count(); ++i)
                                EXPECT_FALSE(IsChecked(f.rgUpdateSpeed->Item(i).Handle())) << i;
                            SendMessageA(f.btnOK->Handle(), BM_CLICK, 0, 0);
                        }});
    EXPECT_TRUE(ok);
    EXPECT_EQ(o.UpdateSpeed, -1);
    // This is 256 * 1024: the value goes into the box as 256 kilobytes and comes back as the same
    // number of bytes.
    EXPECT_EQ(o.GraphMinimumRange, 262144);
}

// Cancel, Escape and the window's close button each end the dialog with false, after changes that
// must not reach the record.
TEST_F(OptionsDialog, AnyOtherCloseLeavesTheRecordAndIsOwnedByTheOwner) {
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    // The key and the close message are posted and work through the dialog's loop, while the click
    // on Cancel is carried out before the step returns.
    const std::function<void(TfOptions&)> closes[] = {
        [](TfOptions& f) { SendMessageA(f.btnCancel->Handle(), BM_CLICK, 0, 0); },
        [](TfOptions& f) { Key(f.cbShowAll->Handle(), VK_ESCAPE); },
        [](TfOptions& f) { PostMessageA(f.Handle(), WM_CLOSE, 0, 0); },
    };
    for (size_t i = 0; i < std::size(closes); ++i) {
        pg::TOptions o = pg::StoredDefaults(true);
        const pg::TOptions before = o;
        bool ok = RunDialog(o,
                            {[owner](TfOptions& f) {
                                 EXPECT_EQ(GetWindow(f.Handle(), GW_OWNER), owner);
                                 // Changes a check box, a number and the speed, so a dialog that
                                 // wrote any of these kinds straight into the record would be
                                 // caught.
                                 SendMessageA(f.cbAlwaysOnTop->Handle(), BM_CLICK, 0, 0);
                                 SetFocus(f.cbShowAll->Handle());
                                 SetWindowTextA(f.edGraphHeight.Handle(), "5");
                                 SendMessageA(f.rgUpdateSpeed->Item(1).Handle(), BM_CLICK, 0, 0);
                             },
                             closes[i]},
                            owner);
        EXPECT_FALSE(ok) << i;
        EXPECT_EQ(o, before) << i;
        // Looks for any top-level window of the dialog's class, so one merely hidden after closing
        // is found too. It would also disturb the next pass.
        EXPECT_FALSE(FindWindowA("TfOptions", nullptr)) << "dialog not destroyed, " << i;
        // A modal dialog disables its owner while it is open; left disabled, the owner would take
        // no more input.
        EXPECT_TRUE(IsWindowEnabled(owner)) << i;
    }
    // Destroyed only after the last pass, since the three dialogs share this owner.
    DestroyWindow(owner);
}

} // namespace
