// The usage history in the real main window under Wine: read from a known
// file, counted from scripted tables, shown in the Usage window (list, chart,
// period and adapter choices), exported, and in the status bar's third part;
// its command in the View menu, the tool bar and the notification icon's menu.
#include "label_room.h"
#include "main_fixture.h"
#include "monitor_dpi.h"
#include "tool_text.h"
#include "usage_folder.h"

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

constexpr char kHeader[] = "date,adapter,description,received,sent\r\n";
constexpr uint32_t kMB = 1024 * 1024;

class UsageWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        clock.wall = pg::testing::DayCountAt(2026, 12, 21, 12);
    }
    // The file the program finds at its start.
    void KnownFile() {
        CreateDirectoryA(usageFolder.c_str(), nullptr);
        WriteFileBytes(usageFolder + "\\usage.csv",
                       std::string(kHeader) + "2026-11-30,{WIFI},Wireless,5000,5000\r\n" +
                           "2026-12-01,{LAN},Ethernet,104857600,10485760\r\n" +
                           "2026-12-21,{LAN},Ethernet,1024,0\r\n" +
                           "2026-12-21,{WIFI},Wireless,2048,1024\r\n");
    }
    void Lan() { AddAdapter({.index = 5, .description = "Ethernet", .name = "{LAN}"}); }
    // The Usage window of the program started on the known file with the LAN.
    void OpenOnTheKnownFile() {
        KnownFile();
        Lan();
        Build();
        Command("&Usage...");
        ASSERT_NE(Window(), nullptr);
    }
    // The known file, the LAN and `second`, of which the flags show some.
    void StartWithTwo(const AdapterSpec& second, const std::vector<uint8_t>& visible) {
        KnownFile();
        Lan();
        AddAdapter(second);
        StoreDword("Number of adapters", 2);
        StoreBinary("Visible adapters", visible);
        Build();
    }

    HWND Window() const { return FindWindowA("TfUsage_Pulsegauge", nullptr); }
    HWND List() const { return FindDescendant(Window(), WC_LISTVIEWA); }
    int Rows() const { return static_cast<int>(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0)); }
    // A text the list gives through `msg` into `item` (an LVITEMA or an LVCOLUMNA).
    template <typename Item> std::string ListText(UINT msg, int index, Item item) const {
        char buf[256] = {};
        item.pszText = buf;
        item.cchTextMax = sizeof buf;
        SendMessageA(List(), msg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return buf;
    }
    std::string Cell(int row, int column) const {
        LVITEMA item{};
        item.iSubItem = column;
        return ListText(LVM_GETITEMTEXTA, row, item);
    }
    std::vector<std::string> Line(int row) const {
        return {Cell(row, 0), Cell(row, 1), Cell(row, 2), Cell(row, 3)};
    }
    std::string Header(int column) const {
        LVCOLUMNA c{};
        c.mask = LVCF_TEXT;
        return ListText(LVM_GETCOLUMNA, column, c);
    }
    HWND Combo(int n) const { return Children(Window(), "ComboBox").at(static_cast<size_t>(n)); }
    // A pick as the user makes it: the selection, then the notification to the parent.
    void Pick(HWND combo, const char* text) {
        const LRESULT i = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text));
        ASSERT_NE(i, CB_ERR) << text;
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        Pump();
    }
    void Press(const char* caption) {
        HWND b = FindDescendant(Window(), "Button", caption);
        ASSERT_NE(b, nullptr) << caption;
        SendMessageA(b, BM_CLICK, 0, 0);
        Pump();
    }
    std::string PeriodText() const {
        for (HWND s : Children(Window(), "Static"))
            if (WindowText(s).find("20") != std::string::npos)
                return WindowText(s);
        return {};
    }
    // One screen pixel of the chart, as the user sees it.
    COLORREF ChartPixel(int x, int y) const {
        HWND chart = form->UsageWindow()->imgChart->Handle();
        UpdateWindow(chart);
        HDC dc = GetDC(chart);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(chart, dc);
        return c;
    }
    // The window's design at `ppi` pixels per inch: lengths, fonts, list columns.
    void ExpectLayoutAt(int ppi, int clientWidth, int clientHeight) const {
        const auto S = [ppi](int v) { return pg::ScaleByDpi(v, ppi); };
        const usage::UsageForm& u = *form->UsageWindow();
        ASSERT_EQ(u.Dpi(), ppi);
        EXPECT_EQ(u.ClientWidth(), clientWidth);
        EXPECT_EQ(u.ClientHeight(), clientHeight);
        EXPECT_EQ(u.Constraints().minWidth, S(480));
        EXPECT_EQ(u.Constraints().minHeight, S(400));
        HWND status = FindDescendant(u.Handle(), STATUSCLASSNAMEA);
        ASSERT_NE(status, nullptr);
        const RECT bar = RectIn(status, u.Handle());
        EXPECT_EQ(bar.bottom, clientHeight) << "the status line at the bottom";
        EXPECT_EQ(bar.right - bar.left, clientWidth);
        const int m = S(10), bottomRow = bar.top - m - S(23);
        // The legend under the chart, then the list.
        const int legendTop = S(72 + 160 + 5);
        const int listTop = legendTop + u.lblReceived->Height() + S(5);
        const struct {
            const ui::Control* c;
            int left, top, width, height; // a height of 0: the control's own
        } rows[] = {
            {u.cbAdapter, S(80), S(10), S(300), 0},
            {u.cbPeriodKind, S(80), S(40), S(90), 0},
            {u.btnPrevious, S(178), S(39), S(80), S(23)},
            {u.btnNext, S(262), S(39), S(80), S(23)},
            {u.btnThisMonth, S(346), S(39), S(80), S(23)},
            {u.imgChart, m, S(72), clientWidth - 2 * m, S(160)},
            {u.imgReceived, m, legendTop + (u.lblReceived->Height() - S(10)) / 2, S(10), S(10)},
            {u.lblReceived, m + S(10) + S(4), legendTop, u.lblReceived->Width(), 0},
            {u.imgSent, u.lblReceived->Left() + u.lblReceived->Width() + S(12),
             legendTop + (u.lblReceived->Height() - S(10)) / 2, S(10), S(10)},
            {u.lblSent, u.imgSent->Left() + S(10) + S(4), legendTop, u.lblSent->Width(), 0},
            {u.lvUsage, m, listTop, clientWidth - 2 * m, bottomRow - m - listTop},
            {u.chkWholeHistory, m, bottomRow + S(2), S(160), S(20)},
            {u.btnExport, clientWidth - m - S(90), bottomRow, S(90), S(23)},
        };
        for (const auto& r : rows) {
            const RECT got = RectIn(r.c->Handle(), u.Handle());
            const std::string name = WindowText(r.c->Handle()) + " " + ClassOf(r.c->Handle());
            EXPECT_EQ(got.left, r.left) << name;
            EXPECT_EQ(got.top, r.top) << name;
            EXPECT_EQ(got.right - got.left, r.width) << name;
            if (r.height) {
                EXPECT_EQ(got.bottom - got.top, r.height) << name;
            }
            if (ClassOf(r.c->Handle()) != "PgImage") {
                EXPECT_EQ(r.c->Font(), ui::Tahoma8(ppi)) << name;
            }
        }
        // No label's text over or against another control, nor cut by its window.
        EXPECT_EQ(pg::test::CrowdedLabels(u.Handle()), std::vector<std::string>{});
        const int columns[] = {S(150), S(110), S(110), S(110)};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(SendMessageA(List(), LVM_GETCOLUMNWIDTH, i, 0), columns[i]) << Header(i);
    }
    // Traffic on every row, then one tick.
    void Traffic(uint32_t in, uint32_t out) {
        for (IfRow& r : ip.rows) {
            r.InOctets += in;
            r.OutOctets += out;
        }
        Tick();
    }
};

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
// bar pixel's column, and the first bar, the tallest, whole from top to bottom.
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
        Options = TOptions{};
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
    const usage::UsageForm& u = *form->UsageWindow();
    for (const int ppi : {144, 120, 96}) {
        SCOPED_TRACE(std::to_string(ppi) + " dpi");
        RECT there{40, 30, 40 + pg::ScaleByDpi(650, ppi), 30 + pg::ScaleByDpi(520, ppi)};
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
        EXPECT_EQ(ReadFileBytes(target), kHeader + lines);
        EXPECT_EQ(WindowText(status), "Exported to " + target);
    };
    const std::string lan = "2026-12-01,{LAN},Ethernet,104857600,10485760\r\n"
                            "2026-12-21,{LAN},Ethernet,1024,0\r\n";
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
    EXPECT_EQ(ReadFileBytes(target), std::string(kHeader) +
                                         "2026-11-30,{WIFI},Wireless,5000,5000\r\n" +
                                         "2026-12-01,{LAN},Ethernet,104857600,10485760\r\n" +
                                         "2026-12-21,{LAN},Ethernet,1024,0\r\n" +
                                         "2026-12-21,{WIFI},Wireless,2048,1024\r\n");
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

// The real Save As dialog, offered the period's file name; cancelled, it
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
    Destroy();
    uint32_t left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(ReadStoredDword("Usage view left", left));
    ASSERT_TRUE(ReadStoredDword("Usage view top", top));
    ASSERT_TRUE(ReadStoredDword("Usage view width", width));
    ASSERT_TRUE(ReadStoredDword("Usage view height", height));
    EXPECT_EQ(std::vector<uint32_t>({left, top, width, height}),
              std::vector<uint32_t>({123, 77, 640, 520}));

    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    const RECT r = WindowRect(Window());
    EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right - r.left, r.bottom - r.top}),
              std::vector<LONG>({123, 77, 640, 520}));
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
    struct Step {
        const char* when;
        std::function<void()> cause;
    } steps[] = {
        {"every 5 minutes", [&] { form->UsageTimer->OnTimer(); }},
        {"before the machine sleeps",
         [&] { SendMessageA(Main(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0); }},
        {"at the end of the session",
         [&] {
             SendMessageA(Main(), WM_QUERYENDSESSION, 0, 0);
             SendMessageA(Main(), WM_ENDSESSION, TRUE, 0);
         }},
    };
    uint64_t in = 0;
    for (const Step& s : steps) {
        Traffic(1000, 10);
        in += 1000;
        s.cause();
        EXPECT_EQ(LanLine(ReadFileBytes(path)), "2026-12-21,{LAN},Ethernet," + std::to_string(in) +
                                                    "," + std::to_string(in / 100))
            << s.when;
    }
    EXPECT_EQ(form->UsageTimer->Interval(), 300000u);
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

// Under each bar its day number (a year: the month's initial), drawn in the
// chart's own row below the bars: on the screen, label pixels stand under
// every bar, within its columns, and none among the bars.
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
        for (int i = 0; i < n; ++i) {
            const BarColumns b = UsageBarColumns(i, n, shot.width, u.BarsLeft());
            const RECT under{b.first, bars, b.end, shot.height};
            EXPECT_GT(shot.Count(under, [](uint32_t p) { return p == 0xFFFFFF; }), 3)
                << period << ": nothing under bar " << i + 1;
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
    Destroy();
    uint32_t left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(ReadStoredDword("Usage view left", left));
    ASSERT_TRUE(ReadStoredDword("Usage view top", top));
    ASSERT_TRUE(ReadStoredDword("Usage view width", width));
    ASSERT_TRUE(ReadStoredDword("Usage view height", height));
    EXPECT_EQ(std::vector<uint32_t>({left, top, width, height}),
              std::vector<uint32_t>({123, 177, 640, 520}));
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    const RECT r = WindowRect(Window());
    EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right - r.left, r.bottom - r.top}),
              std::vector<LONG>({123, 177, 640, 520}));
}

} // namespace
} // namespace pg::maintest
