#pragma once
// The main window of a test started on a known usage history, and what the
// Usage window tests read of the Usage window: its list, combos, buttons,
// chart pixels and design at a resolution.
#include "label_room.h"
#include "main_fixture.h"
#include "usage_folder.h"

#include "core/common/dpi.h"
#include "ui/fonts.h"
#include "wall_clock_moment.h"

#include <functional>
#include <string>
#include <vector>

namespace pg::maintest {

inline constexpr char kHeader[] = "date,adapter,description,received,sent\r\n";
// An export's: each line goes on with its day's connection quality.
inline constexpr char kExportHeader[] = "date,adapter,description,received,sent,requests,lost,"
                                        "rtt_mean_ms,rtt_max_ms,outages,outage_seconds\r\n";
inline constexpr uint32_t kMB = 1024 * 1024;

class UsageWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        clock.wall = pg::testing::DayCountAt(2026, 12, 21, 12);
    }
    // The file the program finds at its start.
    void KnownFile() {
        CreateDirectoryA(usageFolder.c_str(), nullptr);
        usagetest::WriteFileBytes(usageFolder + "\\usage.csv",
                                  std::string(kHeader) +
                                      "2026-11-30,{WIFI},Wireless,5000,5000\r\n" +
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
        // The latency and loss row under the chart, the legend, then the list.
        const int qualityTop = S(72 + 160 + 2);
        const int legendTop = qualityTop + S(36 + 5);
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
            {u.imgQuality, m, qualityTop, clientWidth - 2 * m, S(36)},
            {u.imgReceived, m, legendTop + (u.lblReceived->Height() - S(10)) / 2, S(10), S(10)},
            {u.lblReceived, m + S(10) + S(4), legendTop, u.lblReceived->Width(), 0},
            {u.imgSent, u.lblReceived->Left() + u.lblReceived->Width() + S(12),
             legendTop + (u.lblReceived->Height() - S(10)) / 2, S(10), S(10)},
            {u.lblSent, u.imgSent->Left() + S(10) + S(4), legendTop, u.lblSent->Width(), 0},
            {u.lblQuality, u.lblSent->Left() + u.lblSent->Width() + S(24), legendTop,
             u.lblQuality->Width(), 0},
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
        const int columns[] = {S(150), S(110), S(110), S(110), S(70), S(60), S(100)};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(SendMessageA(List(), LVM_GETCOLUMNWIDTH, i, 0), columns[i]) << Header(i);
    }
    // The program ends with the Usage window open: the stored place is
    // `place` (left, top, width, height), and the next start opens it there.
    void ExpectPlaceKeptForTheNextStart(const std::vector<LONG>& place) {
        Destroy();
        std::vector<LONG> stored;
        for (const char* name :
             {"Usage view left", "Usage view top", "Usage view width", "Usage view height"}) {
            uint32_t v = 0;
            EXPECT_TRUE(ReadStoredDword(name, v)) << name;
            stored.push_back(static_cast<LONG>(v));
        }
        EXPECT_EQ(stored, place);
        Build();
        Command("&Usage...");
        ASSERT_NE(Window(), nullptr);
        const RECT r = WindowRect(Window());
        EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right - r.left, r.bottom - r.top}), place);
    }
    // The moments the program writes its history files while it runs: every
    // 5 minutes, before the machine sleeps and at the end of the session.
    struct WriteMoment {
        const char* when;
        std::function<void()> cause;
    };
    std::vector<WriteMoment> WriteMoments() {
        return {
            {"every 5 minutes", [this] { form->UsageSaveTimer().OnTimer(); }},
            {"before the machine sleeps",
             [this] { SendMessageA(Main(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0); }},
            {"at the end of the session",
             [this] {
                 SendMessageA(Main(), WM_QUERYENDSESSION, 0, 0);
                 SendMessageA(Main(), WM_ENDSESSION, TRUE, 0);
             }},
        };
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

} // namespace pg::maintest
