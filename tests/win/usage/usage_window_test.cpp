// The usage history in the real main window under Wine: read from a known
// file, counted from scripted tables, shown in the Usage window (list, chart,
// period and adapter choices), exported, and in the status bar's third part;
// its command in the View menu, the tool bar and the notification icon's menu.
#include "monitor_dpi.h"
#include "tool_text.h"
#include "usage_window_fixture.h"

#include "core/common/dpi.h"
#include "core/graph/history_graph.h"
#include "core/usage/usage_chart.h"
#include "core/usage/usage_table.h"
#include "ui/fonts.h"
#include "ui/monitor.h"
#include "wall_clock_moment.h"

#include <algorithm>
#include <cmath>

#include <commdlg.h>
#include <shlobj.h>

namespace pg::maintest {
namespace {

using usagetest::ReadFileBytes;
using usagetest::WriteFileBytes;

TEST_F(UsageWindowTest, ShowsAKnownFileAsListAndChart) {
    KnownFile();
    Lan();
    Build();
    EXPECT_TRUE(errors.empty());
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Window()));
    EXPECT_EQ(WindowText(Window()), "Usage - Orvel Pulsegauge");
    EXPECT_EQ(PeriodText(), "December 2026");
    // Up to today, the 21st, then the month's total: no days still to come.
    ASSERT_EQ(Rows(), 22);
    EXPECT_EQ(Header(0), "Date");
    EXPECT_EQ(Header(1), "Received");
    EXPECT_EQ(Header(3), "Total");
    EXPECT_EQ(Line(0),
              (std::vector<std::string>{"2026-12-01", "100.00 MB", "10.00 MB", "110.00 MB"}));
    EXPECT_EQ(Line(1), (std::vector<std::string>{"2026-12-02", "0 B", "0 B", "0 B"}));
    EXPECT_EQ(Line(20), (std::vector<std::string>{"2026-12-21", "3.00 KB", "1.00 KB", "4.00 KB"}));
    EXPECT_EQ(Line(21), (std::vector<std::string>{"Total", "100.00 MB", "10.00 MB", "110.00 MB"}));

    // 31 bars on the 580 columns after the labels', above the row of day
    // numbers: day 1 fills its column, sent (red) above received (green);
    // day 21's few bytes still show as one row.
    const int left = form->UsageWindow()->BarsLeft();
    const int bottom = form->UsageWindow()->BarsHeight() - 1;
    ASSERT_GT(bottom, 120);
    ASSERT_LT(bottom, 150) << "no room for the day numbers";
    const auto day = [&](int d) { return left + (2 * d - 1) * (580 - left) / 62; };
    EXPECT_EQ(ChartPixel(day(1), bottom), RGB(0, 255, 0));
    EXPECT_EQ(ChartPixel(day(1), 5), RGB(255, 0, 0));
    EXPECT_EQ(ChartPixel(day(21), bottom), RGB(0, 255, 0));
    EXPECT_EQ(ChartPixel(day(21), bottom - 2), RGB(0, 0, 0));
    EXPECT_EQ(ChartPixel(day(2), bottom - 8), RGB(0, 0, 0)) << "day 2 has no bar";
    EXPECT_EQ(form->UsageWindow()->ScaleLabel(), "110.0 MB");
}

// The scale labels ("0" at the bottom, the top's at the top) stand left of
// the first bar, as the screen shows them: no label pixel beside or over a
// bar pixel's column, and the first bar, the tallest, whole from top to bottom;
// the labels where a panel's graph has its own.
TEST_F(UsageWindowTest, TheScaleLabelsOverlapNoBar) {
    CreateDirectoryA(usageFolder.c_str(), nullptr);
    WriteFileBytes(usageFolder + "\\usage.csv",
                   std::string(kHeader) + "2026-01-01,{LAN},Ethernet,3000000,1000000\r\n" +
                       "2026-12-01,{LAN},Ethernet,1500000,500000\r\n" +
                       "2026-12-02,{LAN},Ethernet,1024,0\r\n");
    Lan();
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    HWND chart = form->UsageWindow()->imgChart->Handle();
    for (const char* period : {"Month", "Year"}) {
        Pick(Combo(1), period);
        const ScreenShot shot = CaptureClient(chart);
        ASSERT_GT(shot.width, 100) << period;
        const auto bar = [](uint32_t p) { return p == 0x00FF00 || p == 0xFF0000; };
        const int bars = form->UsageWindow()->BarsHeight();
        int labelRight = -1, barLeft = shot.width, topLabel = 0, zeroLabel = 0;
        for (int y = 0; y < bars; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const uint32_t p = shot.At(x, y);
                if (p == 0xFFFFFF) {
                    labelRight = std::max(labelRight, x);
                    (y < bars / 2 ? topLabel : zeroLabel)++;
                } else if (bar(p)) {
                    barLeft = std::min(barLeft, x);
                }
            }
        }
        EXPECT_GT(topLabel, 0) << period << ": no top label";
        EXPECT_GT(zeroLabel, 0) << period << ": no \"0\"";
        EXPECT_LT(labelRight, barLeft) << period;
        // At the places a panel's graph has them: 3 pixels in, the top value
        // 2 pixels below the top and "0" ending 2 pixels above the bars'
        // bottom; every label pixel inside one of the two texts.
        const ui::ScaleLabelRects& r = form->UsageWindow()->ScaleLabels();
        EXPECT_EQ(r.top.left, 3) << period;
        EXPECT_EQ(r.top.top, 2) << period;
        EXPECT_EQ(r.zero.left, 3) << period;
        EXPECT_EQ(r.zero.bottom, bars - 2) << period;
        const auto inside = [](const RECT& b, int x, int y) {
            return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
        };
        int strays = 0;
        for (int y = 0; y < bars; ++y)
            for (int x = 0; x < barLeft; ++x)
                strays +=
                    shot.At(x, y) == 0xFFFFFF && !inside(r.top, x, y) && !inside(r.zero, x, y);
        EXPECT_EQ(strays, 0) << period << ": label pixels outside the labels' texts";
        ASSERT_LT(barLeft, shot.width) << period << ": no bar";
        for (int y = 0; y < bars; ++y)
            EXPECT_TRUE(bar(shot.At(barLeft, y))) << period << " row " << y;
    }
}

// On a monitor of another resolution than the screen's, the window opens at
// the monitor's resolution: centred at its designed size, or in the place kept.
TEST_F(UsageWindowTest, OpensAtTheResolutionOfItsMonitor) {
    Lan();
    for (const int ppi : {120, 144}) {
        SCOPED_TRACE(std::to_string(ppi) + " dpi");
        RegDeleteTreeA(scratch_, kSettingsKey);
        pg::test::MonitorDpiOverride monitors(ppi);
        Build();
        Command("&Usage...");
        ASSERT_NE(Window(), nullptr);
        ExpectLayoutAt(ppi, pg::ScaleByDpi(600, ppi), pg::ScaleByDpi(470, ppi));
        SetWindowPos(Window(), nullptr, 50, 60, 900, 700, SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        RECT client{};
        GetClientRect(Window(), &client);
        Destroy();
        Build();
        Command("&Usage...");
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(WindowRect(Window()).left, 50);
        ExpectLayoutAt(ppi, client.right, client.bottom);
        Destroy();
    }
}

// Moved to a monitor of another resolution while open (WM_DPICHANGED with the
// system's suggested rectangle), the window takes that rectangle and is laid
// out for that resolution, the chart's labels included; and back again.
TEST_F(UsageWindowTest, MovedToAMonitorOfAnotherResolutionItIsLaidOutForIt) {
    KnownFile();
    Lan();
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    ShowWindow(Main(), SW_HIDE); // nothing over the window on the screen
    const usage::UsageForm& u = *form->UsageWindow();
    for (const int ppi : {144, 120, 96}) {
        SCOPED_TRACE(std::to_string(ppi) + " dpi");
        // Inside the 1024 x 768 screen at every resolution: its pixels are read back.
        RECT there{40, 10, 40 + pg::ScaleByDpi(650, ppi), 10 + pg::ScaleByDpi(500, ppi)};
        SendMessageA(Window(), WM_DPICHANGED, MAKEWPARAM(ppi, ppi),
                     reinterpret_cast<LPARAM>(&there));
        Pump();
        const RECT now = WindowRect(Window());
        EXPECT_TRUE(EqualRect(&now, &there));
        RECT client{};
        GetClientRect(Window(), &client);
        ExpectLayoutAt(ppi, client.right, client.bottom);
        // The bars start after the wider of the two labels in 7-point Tahoma
        // at this resolution, with a 3-pixel margin on each side.
        pg::ui::UniqueMemDc dc(CreateCompatibleDC(nullptr));
        pg::ui::SelectGuard font(dc.Get(), ui::Tahoma7(ppi));
        SIZE top{}, zero{};
        GetTextExtentPoint32A(dc.Get(), u.ScaleLabel().c_str(),
                              static_cast<int>(u.ScaleLabel().size()), &top);
        GetTextExtentPoint32A(dc.Get(), "0", 1, &zero);
        EXPECT_EQ(u.BarsLeft(), 3 + std::max(top.cx, zero.cx) + 3);
        // On the screen nothing but the face colour between the controls: no
        // mark of the earlier layout (a label's old text, a swatch's old place).
        const ScreenShot shot = CaptureClient(Window());
        std::vector<RECT> children;
        for (HWND c = GetWindow(Window(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (IsWindowVisible(c))
                children.push_back(RectIn(c, Window()));
        const uint32_t face = pg::test::ScreenColour(GetSysColor(COLOR_BTNFACE));
        int stray = 0;
        POINT first{-1, -1};
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const POINT pt{x, y};
                if (shot.At(x, y) == face ||
                    std::any_of(children.begin(), children.end(),
                                [&](const RECT& r) { return PtInRect(&r, pt); }))
                    continue;
                if (stray++ == 0)
                    first = pt;
            }
        EXPECT_EQ(stray, 0) << "stray pixels, the first at " << first.x << "," << first.y;
    }
}

TEST_F(UsageWindowTest, PeriodAndAdapterChoices) {
    OpenOnTheKnownFile();
    HWND adapter = Combo(0);
    EXPECT_EQ(SendMessageA(adapter, CB_GETCOUNT, 0, 0), 3);
    Pick(adapter, "Wireless");
    EXPECT_EQ(Line(20), (std::vector<std::string>{"2026-12-21", "2.00 KB", "1.00 KB", "3.00 KB"}));
    EXPECT_EQ(Line(21), (std::vector<std::string>{"Total", "2.00 KB", "1.00 KB", "3.00 KB"}));

    Press("< P&revious");
    EXPECT_EQ(PeriodText(), "November 2026");
    ASSERT_EQ(Rows(), 31);
    EXPECT_EQ(Line(29), (std::vector<std::string>{"2026-11-30", "4.88 KB", "4.88 KB", "9.77 KB"}));

    Pick(Combo(1), "Year");
    EXPECT_EQ(PeriodText(), "2026");
    ASSERT_EQ(Rows(), 13);
    EXPECT_EQ(Header(0), "Month");
    EXPECT_EQ(Line(10), (std::vector<std::string>{"November", "4.88 KB", "4.88 KB", "9.77 KB"}));
    EXPECT_EQ(Line(12), (std::vector<std::string>{"Total", "6.88 KB", "5.88 KB", "12.77 KB"}));
    Pick(adapter, "All adapters");
    EXPECT_EQ(Line(11),
              (std::vector<std::string>{"December", "100.00 MB", "10.00 MB", "110.00 MB"}));
    Press("&Next >");
    EXPECT_EQ(PeriodText(), "2027");
    ASSERT_EQ(Rows(), 1) << "a year to come: its total only";
    EXPECT_EQ(Line(0), (std::vector<std::string>{"Total", "0 B", "0 B", "0 B"}));

    // While years are shown, the button of today's period shows this year.
    EXPECT_EQ(FindDescendant(Window(), "Button", "&This month"), nullptr);
    Press("&This year");
    EXPECT_EQ(PeriodText(), "2026");
    Pick(Combo(1), "Month");
    EXPECT_EQ(PeriodText(), "November 2026");
    Press("&Next >");
    Press("&Next >");
    EXPECT_EQ(PeriodText(), "January 2027");
    EXPECT_EQ(Rows(), 1) << "a month to come: its total only";
    Press("&This month");
    EXPECT_EQ(PeriodText(), "December 2026");
    EXPECT_EQ(Header(0), "Date");
    EXPECT_EQ(Rows(), 22);

    // From a year back to months: the month last shown.
    Press("< P&revious");
    Pick(Combo(1), "Year");
    EXPECT_EQ(PeriodText(), "2026");
    Pick(Combo(1), "Month");
    EXPECT_EQ(PeriodText(), "November 2026");
    EXPECT_EQ(Rows(), 31);
    EXPECT_NE(FindDescendant(Window(), "Button", "&This month"), nullptr);
}

// While shown, the window reads the history again every 5 seconds; closed,
// its timer stops at its next turn; shown again, it shows the figures of
// that moment at once.
TEST_F(UsageWindowTest, WhileShownItFollowsTheCountingAndShownAgainItIsFresh) {
    OpenOnTheKnownFile();
    const ui::Timer* timer = form->UsageWindow()->RefreshTimer;
    ASSERT_NE(timer, nullptr);
    const auto turn = [&] {
        SendMessageA(Window(), WM_TIMER, static_cast<WPARAM>(timer->Id()), 0);
        Pump();
    };
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 5000u);
    EXPECT_EQ(Line(20)[1], "3.00 KB");
    Traffic(5 * kMB, 0);
    turn();
    EXPECT_EQ(Line(20), (std::vector<std::string>{"2026-12-21", "5.00 MB", "1.00 KB", "5.00 MB"}));
    EXPECT_EQ(Line(21)[1], "105.00 MB");

    SendMessageA(Window(), WM_CLOSE, 0, 0);
    Pump();
    turn();
    EXPECT_FALSE(timer->Enabled()) << "hidden, it stops reading";
    Traffic(5 * kMB, 0);
    Command("&Usage...");
    EXPECT_TRUE(IsWindowVisible(Window()));
    EXPECT_EQ(Line(20)[1], "10.00 MB") << "shown with the figures of now";
    EXPECT_TRUE(timer->Enabled());
}

// Left open on this month (or this year) past its end, the window shows the
// new one at its next reading, its list and caption with it; left on
// another period, it keeps that one.
TEST_F(UsageWindowTest, LeftOpenOnTheCurrentPeriodItFollowsTheDateIntoTheNext) {
    OpenOnTheKnownFile();
    const ui::Timer* timer = form->UsageWindow()->RefreshTimer;
    const auto turn = [&] {
        SendMessageA(Window(), WM_TIMER, static_cast<WPARAM>(timer->Id()), 0);
        Pump();
    };
    ASSERT_EQ(PeriodText(), "December 2026");
    clock.wall = pg::testing::DayCountAt(2026, 12, 31, 23);
    turn();
    EXPECT_EQ(PeriodText(), "December 2026");
    clock.wall = pg::testing::DayCountAt(2027, 1, 1, 0);
    turn();
    EXPECT_EQ(PeriodText(), "January 2027");
    EXPECT_EQ(Rows(), 2) << "the new month's first day and its total";
    Press("< P&revious");
    EXPECT_EQ(PeriodText(), "December 2026");
    clock.wall = pg::testing::DayCountAt(2027, 2, 1, 0);
    turn();
    EXPECT_EQ(PeriodText(), "December 2026") << "a month chosen stays";

    Press("&This month");
    Pick(Combo(1), "Year");
    ASSERT_EQ(PeriodText(), "2027");
    clock.wall = pg::testing::DayCountAt(2027, 3, 1, 0);
    turn();
    EXPECT_EQ(PeriodText(), "2027") << "a new month inside the year shown";
    clock.wall = pg::testing::DayCountAt(2028, 1, 1, 0);
    turn();
    EXPECT_EQ(PeriodText(), "2028");
    Pick(Combo(1), "Month");
    EXPECT_EQ(PeriodText(), "January 2028") << "the month followed with the year";
}

// An adapter that becomes known while the window is open joins the choice
// at the next reading, and the adapter chosen stays chosen although its
// place in the list moved.
TEST_F(UsageWindowTest, AnAdapterThatAppearsJoinsTheChoiceAndTheChoiceStays) {
    OpenOnTheKnownFile();
    HWND adapter = Combo(0);
    Pick(adapter, "Wireless");
    AddAdapter({.index = 8, .description = "Bluetooth", .name = "{BT}"});
    Key(VK_F5, false); // the adapter list built again: the new adapter is known
    Traffic(kMB, 0);
    SendMessageA(Window(), WM_TIMER, static_cast<WPARAM>(form->UsageWindow()->RefreshTimer->Id()),
                 0);
    Pump();
    ASSERT_EQ(SendMessageA(adapter, CB_GETCOUNT, 0, 0), 4);
    char text[64] = {};
    SendMessageA(adapter, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Bluetooth");
    const LRESULT chosen = SendMessageA(adapter, CB_GETCURSEL, 0, 0);
    SendMessageA(adapter, CB_GETLBTEXT, static_cast<WPARAM>(chosen),
                 reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Wireless");
    EXPECT_EQ(Line(20), (std::vector<std::string>{"2026-12-21", "2.00 KB", "1.00 KB", "3.00 KB"}));
}

TEST_F(UsageWindowTest, ExportsThePeriodShownOrTheWholeHistory) {
    KnownFile();
    Lan();
    Build();
    Command("&Usage...");
    ASSERT_NE(form->UsageWindow(), nullptr);
    std::string asked, askedIn;
    const std::string target = usageFolder + "\\export.csv";
    form->UsageWindow()->AskExportPath = [&](HWND, const std::string& folder, std::string& path) {
        asked = path;
        askedIn = folder;
        path = target;
        return true;
    };
    HWND status = FindDescendant(Window(), STATUSCLASSNAMEA);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(WindowText(status), "");
    // Exported: the name offered, what the file holds after the header, and
    // the window's status line telling where it went.
    const auto expectExport = [&](const char* name, const std::string& lines) {
        Press("&Export...");
        EXPECT_EQ(asked, name);
        EXPECT_EQ(ReadFileBytes(target), kExportHeader + lines);
        EXPECT_EQ(WindowText(status), "Exported to " + target);
    };
    // Each line goes on with its day's connection quality: none measured here.
    const std::string lan = "2026-12-01,{LAN},Ethernet,104857600,10485760,0,0,,,0,0\r\n"
                            "2026-12-21,{LAN},Ethernet,1024,0,0,0,,,0,0\r\n";
    Pick(Combo(0), "Ethernet");
    expectExport("usage-2026-12.csv", lan);
    // First in the user's Documents, then in the folder of the last export.
    char documents[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(
        SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)));
    EXPECT_EQ(askedIn, documents);
    Pick(Combo(1), "Year");
    expectExport("usage-2026.csv", lan);
    EXPECT_EQ(askedIn, usageFolder);
    Press("< P&revious");
    expectExport("usage-2025.csv", "");

    ClickInDialog(Window(), "&Whole history");
    Press("&Export...");
    EXPECT_EQ(asked, "usage-history.csv") << "not the name of the program's own file";
    EXPECT_EQ(ReadFileBytes(target),
              std::string(kExportHeader) + "2026-11-30,{WIFI},Wireless,5000,5000,0,0,,,0,0\r\n" +
                  "2026-12-01,{LAN},Ethernet,104857600,10485760,0,0,,,0,0\r\n" +
                  "2026-12-21,{LAN},Ethernet,1024,0,0,0,,,0,0\r\n" +
                  "2026-12-21,{WIFI},Wireless,2048,1024,0,0,,,0,0\r\n");
    EXPECT_TRUE(errors.empty());

    // A place that cannot be written: one error box, nothing else, its text
    // one sentence that ends in one full stop; the status line tells of no export.
    form->UsageWindow()->AskExportPath = [&](HWND, const std::string&, std::string& path) {
        path = usageFolder + "\\no such folder\\export.csv";
        return true;
    };
    Press("&Export...");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("no such folder"), std::string::npos) << errors[0].text;
    EXPECT_EQ(errors[0].text.back(), '.') << errors[0].text;
    EXPECT_EQ(errors[0].text.find(".."), std::string::npos) << errors[0].text;
    EXPECT_EQ(WindowText(status), "");

    // The folder of the last export is kept with the settings for the next start.
    Destroy();
    std::string kept;
    ASSERT_TRUE(ReadStoredString("Usage export folder", kept));
    EXPECT_EQ(kept, usageFolder);
    Build();
    Command("&Usage...");
    ASSERT_NE(form->UsageWindow(), nullptr);
    EXPECT_EQ(form->UsageWindow()->ExportFolder(), usageFolder);
}

// Both exports guard a description a spreadsheet would take for a formula;
// the program's own file keeps it exactly.
TEST_F(UsageWindowTest, ExportsGuardWhatASpreadsheetWouldTakeForAFormula) {
    CreateDirectoryA(usageFolder.c_str(), nullptr);
    const std::string own = std::string(kHeader) + "2026-12-21,{F},=1+1,7,7\r\n";
    WriteFileBytes(usageFolder + "\\usage.csv", own);
    Lan();
    Build();
    Command("&Usage...");
    ASSERT_NE(form->UsageWindow(), nullptr);
    const std::string target = usageFolder + "\\export.csv";
    form->UsageWindow()->AskExportPath = [&](HWND, const std::string&, std::string& path) {
        path = target;
        return true;
    };
    const std::string guarded =
        std::string(kExportHeader) + "2026-12-21,{F},\"'=1+1\",7,7,0,0,,,0,0\r\n";
    Press("&Export...");
    EXPECT_EQ(ReadFileBytes(target), guarded) << "the month shown";
    ClickInDialog(Window(), "&Whole history");
    Press("&Export...");
    EXPECT_EQ(ReadFileBytes(target), guarded) << "the whole history";
    Destroy();
    EXPECT_EQ(ReadFileBytes(usageFolder + "\\usage.csv"), own);
    EXPECT_TRUE(errors.empty());
}

// The real Save As dialog, offered the period's file name, in Documents and
// then in the folder kept from the last export; cancelled, it
// shows no error. Its library is loaded at that first export only: linked
// in, it would map the printing libraries for the program's whole life.
struct SaveAsSeen {
    std::string caption, fileName, folder;
};
SaveAsSeen g_saveAs;

void CALLBACK CancelSaveAs(HWND, UINT, UINT_PTR timer, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM) -> BOOL {
            char cls[16] = {};
            GetClassNameA(w, cls, sizeof cls);
            if (std::string(cls) != "#32770" || !IsWindowVisible(w))
                return TRUE;
            char text[MAX_PATH] = {};
            GetWindowTextA(w, text, sizeof text);
            g_saveAs.caption = text;
            for (int id : {0x47c /* cmb13 */, 0x480 /* edt1 */})
                if (GetDlgItemTextA(w, id, text, sizeof text) > 0)
                    g_saveAs.fileName = text;
            if (SendMessageA(w, CDM_GETFOLDERPATH, sizeof text, reinterpret_cast<LPARAM>(text)) > 0)
                g_saveAs.folder = text;
            PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
            return FALSE;
        },
        0);
    if (!g_saveAs.caption.empty())
        KillTimer(nullptr, timer);
}

TEST_F(UsageWindowTest, TheRealSaveAsDialogIsLoadedAtTheFirstExport) {
    Lan();
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(GetModuleHandleA("comdlg32.dll"), nullptr);
    g_saveAs = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, CancelSaveAs);
    Press("&Export...");
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_saveAs.caption, "Save As");
    EXPECT_EQ(g_saveAs.fileName, "usage-2026-12.csv");
    char documents[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(
        SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)));
    EXPECT_EQ(g_saveAs.folder, documents)
        << "opened in the user's Documents, not the working folder";
    EXPECT_NE(GetModuleHandleA("comdlg32.dll"), nullptr);
    EXPECT_TRUE(errors.empty());

    // With the folder of an earlier export kept, the dialog opens there.
    Destroy();
    StoreString("Usage export folder", usageFolder);
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    g_saveAs = {};
    const UINT_PTR again = SetTimer(nullptr, 0, 200, CancelSaveAs);
    Press("&Export...");
    KillTimer(nullptr, again);
    EXPECT_EQ(g_saveAs.caption, "Save As");
    EXPECT_EQ(g_saveAs.folder, usageFolder) << "the folder of the last export";
}

TEST_F(UsageWindowTest, CommandInTheViewMenuToolBarAndNotificationMenu) {
    Lan();
    Build();
    EXPECT_EQ(MenuText("&Usage..."), "&Usage...\tCtrl+U");
    Key('U', true);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Window()));
    // The close box hides the one window; the command brings the same one back.
    HWND first = Window();
    SendMessageA(first, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindowVisible(first));

    HWND bar = FindDescendant(Main(), TOOLBARCLASSNAMEA);
    ASSERT_NE(bar, nullptr);
    const int n = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    int usage = -1;
    for (int i = 0; i < n; ++i) {
        TBBUTTON b{};
        SendMessageA(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b));
        if (b.iBitmap == 9) // the Usage image
            usage = i;
    }
    ASSERT_GE(usage, 0) << "no Usage button";
    RECT r{};
    SendMessageA(bar, TB_GETITEMRECT, usage, reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(bar, WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(Window(), first);
    EXPECT_TRUE(IsWindowVisible(first));

    HMENU tray = form->NotifyIconPopupMenu->Handle();
    char text[64] = {};
    GetMenuStringA(tray, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Usage...\tCtrl+U");
    GetMenuStringA(tray, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Show");
}

TEST_F(UsageWindowTest, ThePlaceIsKeptWithTheSettings) {
    Lan();
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    SetWindowPos(Window(), nullptr, 123, 77, 640, 520, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    ExpectPlaceKeptForTheNextStart({123, 77, 640, 520});
}

TEST_F(UsageWindowTest, StatusBarCountsTodayAtEverySpeed) {
    StartWithTwo({.index = 9, .description = "Hidden one", .name = "{HID}"}, {1, 0});
    // Today: the file's 1 KB of the adapter shown, not the others'.
    EXPECT_EQ(Status(2), "Today: 1.00 KB");
    uint64_t today = 1024;
    for (const char* speed : {"&High", "&Medium", "&Low", "&Very low"}) {
        Command(speed);
        bool changed = false;
        for (int t = 0; t < 45; ++t) {
            const std::string before = Status(2);
            Traffic(kMB, kMB / 2);
            today += kMB + kMB / 2;
            if (Status(2) != before) {
                changed = true;
                std::string expected;
                AssignTodayText(expected, today, '.');
                EXPECT_EQ(Status(2), expected) << speed << " tick " << t;
            }
        }
        EXPECT_TRUE(changed) << speed;
    }
    EXPECT_EQ(form->Usage().History().Total("{HID}", {2026, 12, 21}, {2026, 12, 21}), today - 1024)
        << "the hidden adapter counts too";
}

// "Today" counts the adapters shown wherever their rows stand: here the
// first row's adapter is hidden and the second row's shown.
TEST_F(UsageWindowTest, TodayCountsTheAdaptersShownWhateverTheirRows) {
    StartWithTwo({.index = 7, .description = "Wireless", .name = "{WIFI}"}, {0, 1});
    ASSERT_EQ(Panels().size(), 1u);
    EXPECT_EQ(Status(2), "Today: 3.00 KB");
    ip.Count(7, kMB, 0);
    ip.Count(5, 7 * kMB, 0);
    Tick();
    EXPECT_EQ(Status(2), "Today: 1.00 MB");
}

// Every rebuild of the adapter list reads the table between two ticks; the
// traffic on both sides of that read is counted once, whatever the rebuild.
TEST_F(UsageWindowTest, EveryRebuildCountsTheTrafficAroundItOnce) {
    Lan();
    AddAdapter({.index = 7, .description = "Wireless", .name = "{WIFI}"});
    Build();
    const RECT here = WindowRect(Main());
    struct Step {
        const char* rebuild;
        std::function<void()> cause;
    } steps[] = {
        {"history graphs off", [&] { Command("History graphs"); }},
        {"history graphs on", [&] { Command("History graphs"); }},
        {"tool bar off", [&] { Command("&Toolbar"); }},
        {"an adapter hidden",
         [&] {
             ClickHide(PanelOf("Wireless"));
             Pump();
             EXPECT_EQ(Panels().size(), 1u) << "not rebuilt";
         }},
        {"options accepted",
         [&] {
             EXPECT_TRUE(WithDialog(
                 "TfOptions", [&] { Command("Options..."); },
                 [&](HWND dlg) { ClickInDialog(dlg, "&OK"); }));
         }},
        {"F5", [&] { Key(VK_F5, false); }},
        {"another resolution",
         [&] {
             SendMessageA(Main(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                          reinterpret_cast<LPARAM>(&here));
             Pump();
         }},
    };
    Traffic(1000, 100);
    uint64_t lan = 1100, wifi = 1100;
    for (const Step& s : steps) {
        ip.Count(5, 3 * kMB, kMB);
        ip.Count(7, kMB, 0);
        s.cause();
        ip.Count(5, 7, 1);
        ip.Count(7, 9, 0);
        Tick();
        lan += 3 * kMB + kMB + 7 + 1;
        wifi += kMB + 9;
        const UsageDate today{2026, 12, 21};
        EXPECT_EQ(form->Usage().History().Total("{LAN}", today, today), lan) << s.rebuild;
        EXPECT_EQ(form->Usage().History().Total("{WIFI}", today, today), wifi) << s.rebuild;
    }
    EXPECT_TRUE(errors.empty());
}

// The LAN line of the file, or empty.
std::string LanLine(const std::string& file) {
    const std::size_t at = file.find(",{LAN},");
    return at == std::string::npos ? std::string()
                                   : file.substr(at - 10, file.find("\r\n", at) - at + 10);
}

TEST_F(UsageWindowTest, WrittenOnTimeBeforeSleepAtTheEndOfTheSessionAndAtExit) {
    Lan();
    Build();
    const std::string path = usageFolder + "\\usage.csv";
    EXPECT_EQ(ReadFileBytes(path), "") << "nothing written before it is time";
    uint64_t in = 0;
    for (const WriteMoment& s : WriteMoments()) {
        Traffic(1000, 10);
        in += 1000;
        s.cause();
        EXPECT_EQ(LanLine(ReadFileBytes(path)), "2026-12-21,{LAN},Ethernet," + std::to_string(in) +
                                                    "," + std::to_string(in / 100))
            << s.when;
    }
    EXPECT_EQ(form->UsageSaveTimer().Interval(), 300000u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(UsageWindowTest, WrittenAtExitAndReadAtTheNextStart) {
    Lan();
    Build();
    Traffic(5000, 50);
    Destroy();
    EXPECT_EQ(LanLine(ReadFileBytes(usageFolder + "\\usage.csv")),
              "2026-12-21,{LAN},Ethernet,5000,50");
    // The next start: the adapter got another interface index.
    ip.rows.clear();
    ip.adapters.clear();
    AddAdapter({.index = 17, .description = "Ethernet", .name = "{LAN}"});
    Build();
    EXPECT_EQ(Status(2), "Today: 4.93 KB");
    Traffic(1000, 0);
    Destroy();
    EXPECT_EQ(LanLine(ReadFileBytes(usageFolder + "\\usage.csv")),
              "2026-12-21,{LAN},Ethernet,6000,50");
}

TEST_F(UsageWindowTest, ADamagedFileAtTheStartGivesOneBoxNamingTheKeptFile) {
    CreateDirectoryA(usageFolder.c_str(), nullptr);
    WriteFileBytes(usageFolder + "\\usage.csv",
                   std::string(kHeader) + "2026-12-21,{LAN},Ethernet,1024,0\r\n2026-12-2");
    Lan();
    Build();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(usageFolder + "\\usage.csv.damaged-20261221-120000"),
              std::string::npos)
        << errors[0].text;
    EXPECT_EQ(Status(2), "Today: 1.00 KB");
}

// A history that cannot be read (here a folder where the file should be):
// one box whose sentences each end in one full stop, the system's text
// inside one of them.
TEST_F(UsageWindowTest, AFileErrorTextEndsEachSentenceInOneFullStop) {
    CreateDirectoryA(usageFolder.c_str(), nullptr);
    ASSERT_TRUE(CreateDirectoryA((usageFolder + "\\usage.csv").c_str(), nullptr));
    Lan();
    Build();
    ASSERT_EQ(errors.size(), 1u);
    const std::string& text = errors[0].text;
    EXPECT_NE(text.find("cannot be read: "), std::string::npos) << text;
    EXPECT_EQ(text.find(".."), std::string::npos) << text;
    EXPECT_EQ(text.back(), '.') << text;
    RemoveDirectoryA((usageFolder + "\\usage.csv").c_str());
}

// With a cap whose periods are months, the chart of a month marks the cap's
// daily share: 3 GB over December's 31 days is 99.10 MB a day, under day 1's
// 110 MB, so the scale stays and the line is where a bar of 99.10 MB ends.
TEST_F(UsageWindowTest, AMonthThatIsOnePeriodMarksTheCapsDailyShare) {
    // The pointer off the chart: in a fresh session it rests at the screen's
    // centre, over the chart of the centred window, whose hint then tells a bar too.
    SetCursorPos(0, 0);
    KnownFile();
    Lan();
    StoreDword("Data cap on", 1);
    StoreDword("Data cap GB", 3);
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    const COLORREF yellow = RGB(255, 255, 0);
    HWND chart = form->UsageWindow()->imgChart->Handle();
    auto hint = [&] {
        return pg::test::ToolText(form->UsageWindow()->ToolTipWindow(), Window(), chart)
            .value_or("");
    };
    // 103912463 of 115343360 bytes: that share of the rows above the day
    // numbers (144 of 160 rows without them), counted from the bottom.
    const int bars = form->UsageWindow()->BarsHeight();
    ASSERT_GT(bars, 100);
    const int line = bars - static_cast<int>(std::lround(103912463.0 * bars / 115343360.0));
    EXPECT_EQ(ChartPixel(200, line), yellow);
    EXPECT_EQ(ChartPixel(form->UsageWindow()->BarsLeft() + 8, line), yellow) << "over the bars too";
    EXPECT_EQ(ChartPixel(200, line - 1), RGB(0, 0, 0));
    EXPECT_EQ(ChartPixel(200, line + 1), RGB(0, 0, 0));
    EXPECT_EQ(hint(), "Yellow line: the cap of 3.00 GB spread over the month, 99.10 MB a day");
    EXPECT_EQ(form->UsageWindow()->ScaleLabel(), "110.0 MB");

    // A year is no period of the cap: no line.
    Pick(Combo(1), "Year");
    EXPECT_NE(ChartPixel(200, line), yellow);
    EXPECT_EQ(hint(), "");

    // 31 GB over 31 days, 1 GB a day, above every bar: the scale grows to
    // hold the line, which runs along the top row.
    Destroy();
    StoreDword("Data cap GB", 31);
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(form->UsageWindow()->ScaleLabel(), "1.0 GB");
    EXPECT_EQ(ChartPixel(200, 0), yellow);
    EXPECT_NE(ChartPixel(200, line), yellow);
}

TEST_F(UsageWindowTest, NoCapMarkWhenThePeriodDoesNotStartOnTheFirst) {
    KnownFile();
    Lan();
    StoreDword("Data cap on", 1);
    StoreDword("Data cap GB", 3);
    StoreDword("Data cap start day", 15);
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    for (int y = 0; y < 160; ++y)
        ASSERT_NE(ChartPixel(200, y), RGB(255, 255, 0)) << y;
}

} // namespace
} // namespace pg::maintest
