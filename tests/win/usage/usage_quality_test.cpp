// The connection quality in the Usage window under Wine, read from a known
// quality.csv as the user sees it: the list's "Latency", "Loss" and "Outages"
// columns, the latency and loss row under the chart (its pixels on the
// screen at 96, 120 and 144 dpi, in the chart's bar columns), the period's
// summary, and each bar's hint under the pointer.
#include "monitor_dpi.h"
#include "tool_text.h"
#include "usage_window_fixture.h"

#include "core/common/dpi.h"
#include "core/quality/quality_strip.h"
#include "core/usage/usage_chart.h"
#include "ui/fonts.h"
#include "ui/handle.h"

#include <gtest/gtest.h>

namespace pg::maintest {
namespace {

using usagetest::WriteFileBytes;

constexpr char kQualityHeader[] =
    "date,adapter,description,requests,lost,rtt_mean_ms,rtt_max_ms,outages,outage_seconds\r\n";

class UsageQualityTest : public UsageWindowTest {
  protected:
    // Beside the known usage history: day 1 of the LAN (20 ms, 5 % lost, one
    // outage of 12 s), and day 21 of both (the LAN 5 ms; the Wi-Fi all lost).
    void KnownQuality() {
        KnownFile();
        WriteFileBytes(usageFolder + "\\quality.csv",
                       std::string(kQualityHeader) +
                           "2026-12-01,{LAN},Ethernet,100,5,20.00,40,1,12\r\n" +
                           "2026-12-21,{LAN},Ethernet,10,0,5.00,9,0,0\r\n" +
                           "2026-12-21,{WIFI},Wireless,10,10,,,1,30\r\n");
    }
    std::vector<std::string> QualityCells(int row) const {
        return {Cell(row, 4), Cell(row, 5), Cell(row, 6)};
    }
};

TEST_F(UsageQualityTest, TheListAndTheSummaryTellEachDaysAndThePeriodsQuality) {
    KnownQuality();
    Lan();
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Header(4), "Latency");
    EXPECT_EQ(Header(5), "Loss");
    EXPECT_EQ(Header(6), "Outages");
    ASSERT_EQ(Rows(), 22);
    EXPECT_EQ(QualityCells(0), (std::vector<std::string>{"20 ms", "5.0 %", "1 (12 s)"}));
    EXPECT_EQ(QualityCells(1), (std::vector<std::string>{"", "", ""})) << "nothing measured";
    EXPECT_EQ(QualityCells(20), (std::vector<std::string>{"5 ms", "50.0 %", "1 (30 s)"}));
    // The month: (20 ms x 95 + 5 ms x 10) / 105 answers, 15 of 120 lost.
    EXPECT_EQ(QualityCells(21), (std::vector<std::string>{"19 ms", "12.5 %", "2 (42 s)"}));
    const usage::UsageForm& u = *form->UsageWindow();
    EXPECT_EQ(WindowText(u.lblQuality->Handle()), "Latency: 19 ms, loss 12.5 %, 2 outages (42 s)");

    Pick(Combo(0), "Wireless");
    EXPECT_EQ(QualityCells(20), (std::vector<std::string>{"", "100.0 %", "1 (30 s)"}));
    EXPECT_EQ(WindowText(u.lblQuality->Handle()),
              "Latency: no answer, loss 100.0 %, 1 outage (30 s)");
    Pick(Combo(0), "All adapters");
    Pick(Combo(1), "Year");
    ASSERT_EQ(Rows(), 13);
    EXPECT_EQ(QualityCells(11), (std::vector<std::string>{"19 ms", "12.5 %", "2 (42 s)"}));
    EXPECT_EQ(QualityCells(10), (std::vector<std::string>{"", "", ""}));
    Press("< P&revious");
    EXPECT_EQ(WindowText(u.lblQuality->Handle()), "No latency measured in this period");
    EXPECT_EQ(pg::test::CrowdedLabels(u.Handle()), std::vector<std::string>{});
}

// On the screen, at each resolution: each day's round trip above and loss
// below in the columns of its bar on the chart, each half scaled to the
// month's highest, nothing on a day without a measure, and the two scale
// labels left of the first bar.
TEST_F(UsageQualityTest, TheRowUnderTheChartShowsEachDaysRoundTripAndLossInItsColumns) {
    KnownQuality();
    Lan();
    for (const int ppi : {96, 120, 144}) {
        SCOPED_TRACE(std::to_string(ppi) + " dpi");
        pg::test::MonitorDpiOverride monitors(ppi);
        Build();
        Command("&Usage...");
        ASSERT_NE(Window(), nullptr);
        ShowWindow(Main(), SW_HIDE); // nothing over the window on the screen
        const usage::UsageForm& u = *form->UsageWindow();
        ASSERT_EQ(u.Dpi(), ppi);
        ExpectLayoutAt(ppi, u.ClientWidth(), u.ClientHeight());
        EXPECT_EQ(u.RoundTripLabel(), "20 ms");
        EXPECT_EQ(u.LossLabel(), "50 %");
        const ScreenShot strip = CaptureClient(u.imgQuality->Handle());
        ASSERT_EQ(strip.height, pg::ScaleByDpi(36, ppi));
        ASSERT_EQ(strip.width, u.imgChart->Width()) << "as wide as the chart";
        const QualityStripHalves halves = QualityStripHalvesOf(strip.height);
        // Filled rows of the column up from the bottom of a half.
        const auto filled = [&](int x, int bottom, uint32_t colour) {
            int n = 0;
            while (n < halves.Rows && strip.At(x, bottom - 1 - n) == colour)
                ++n;
            return n;
        };
        const uint32_t roundTrip = 0x00FF00, loss = 0xFF0000;
        struct Day {
            int day;
            int roundTripRows, lossRows;
        } days[] = {
            {1, halves.Rows, UsageChartRows(5, 50, halves.Rows)},
            {2, 0, 0},
            {21, UsageChartRows(5, 20, halves.Rows), halves.Rows},
        };
        for (const Day& d : days) {
            // The chart's bar of that day: the same columns on the screen.
            const BarColumns cols = UsageBarColumns(d.day - 1, 31, strip.width, u.BarsLeft());
            const ScreenShot chart = CaptureClient(u.imgChart->Handle());
            for (int x : {cols.first, cols.end - 1}) {
                EXPECT_EQ(filled(x, halves.Rows, roundTrip), d.roundTripRows)
                    << "day " << d.day << " column " << x;
                EXPECT_EQ(filled(x, halves.LowerTop + halves.Rows, loss), d.lossRows)
                    << "day " << d.day << " column " << x;
                if (d.day == 1) {
                    EXPECT_EQ(chart.At(x, u.BarsHeight() - 1), 0x00FF00u)
                        << "the chart's bar of day 1 in the same column " << x;
                }
            }
            EXPECT_EQ(strip.At(cols.end, halves.Rows - 1), 0u) << "the gap after day " << d.day;
        }
        // The labels' pixels only left of the bars, one in each half.
        int upper = 0, lower = 0;
        for (int y = 0; y < strip.height; ++y)
            for (int x = 0; x < strip.width; ++x) {
                const uint32_t p = strip.At(x, y);
                if (p == 0 || p == roundTrip || p == loss || p == 0x404040)
                    continue;
                EXPECT_LT(x, u.BarsLeft() - 1) << "a label pixel at " << x << "," << y;
                (y < halves.Rows ? upper : lower) += 1;
            }
        EXPECT_GT(upper, 0) << "the round trip's label";
        EXPECT_GT(lower, 0) << "the loss's label";
        Destroy();
    }
}

// A month of a few bytes and a slow gateway: the row's label is the widest
// of all, and the bars of both the chart and the row start after it.
TEST_F(UsageQualityTest, TheBarsStartAfterTheWidestOfTheChartsAndTheRowsLabels) {
    CreateDirectoryA(usageFolder.c_str(), nullptr);
    WriteFileBytes(usageFolder + "\\usage.csv",
                   std::string(kHeader) + "2026-12-01,{LAN},Ethernet,1,0\r\n");
    WriteFileBytes(usageFolder + "\\quality.csv",
                   std::string(kQualityHeader) +
                       "2026-12-01,{LAN},Ethernet,4,0,123456.00,200000,0,0\r\n");
    Lan();
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    ShowWindow(Main(), SW_HIDE);
    const usage::UsageForm& u = *form->UsageWindow();
    EXPECT_EQ(u.RoundTripLabel(), "123456 ms");
    pg::ui::UniqueMemDc dc(CreateCompatibleDC(nullptr));
    pg::ui::SelectGuard font(dc.Get(), ui::Tahoma7(96));
    SIZE wide{};
    GetTextExtentPoint32A(dc.Get(), "123456 ms", 9, &wide);
    EXPECT_EQ(u.BarsLeft(), 3 + wide.cx + 3);
    const ScreenShot strip = CaptureClient(u.imgQuality->Handle());
    const BarColumns day1 = UsageBarColumns(0, 31, strip.width, u.BarsLeft());
    EXPECT_EQ(day1.first, u.BarsLeft());
    EXPECT_EQ(strip.At(day1.first, QualityStripHalvesOf(strip.height).Rows - 1), 0x00FF00u);
    for (int y = 0; y < strip.height; ++y)
        for (int x = u.BarsLeft() - 2; x < strip.width; ++x) {
            const uint32_t p = strip.At(x, y);
            EXPECT_TRUE(p == 0 || p == 0x00FF00 || p == 0x404040)
                << "a label pixel at " << x << "," << y;
        }
}

// The longest summary a month can have still fits beside the legend in the
// window at its smallest, at each resolution.
TEST_F(UsageQualityTest, TheLongestSummaryFitsTheSmallestWindow) {
    CreateDirectoryA(usageFolder.c_str(), nullptr);
    WriteFileBytes(usageFolder + "\\quality.csv",
                   std::string(kQualityHeader) +
                       "2026-12-01,{LAN},Ethernet,86400,86400,,,12,7500\r\n");
    Lan();
    for (const int ppi : {96, 120, 144}) {
        SCOPED_TRACE(std::to_string(ppi) + " dpi");
        pg::test::MonitorDpiOverride monitors(ppi);
        Build();
        Command("&Usage...");
        ASSERT_NE(Window(), nullptr);
        const usage::UsageForm& u = *form->UsageWindow();
        EXPECT_EQ(WindowText(u.lblQuality->Handle()),
                  "Latency: no answer, loss 100.0 %, 12 outages (2 h 5 min)");
        SetWindowPos(Window(), nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        EXPECT_EQ(WindowRect(Window()).right - WindowRect(Window()).left, pg::ScaleByDpi(480, ppi));
        EXPECT_EQ(pg::test::CrowdedLabels(u.Handle()), std::vector<std::string>{});
        // Its text inside the window's margin.
        EXPECT_LE(RectIn(u.lblQuality->Handle(), Window()).right,
                  u.ClientWidth() - pg::ScaleByDpi(10, ppi));
        Destroy();
    }
}

TEST_F(UsageQualityTest, TheHintUnderThePointerTellsTheBarsQuality) {
    KnownQuality();
    Lan();
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    const usage::UsageForm& u = *form->UsageWindow();
    HWND row = u.imgQuality->Handle();
    const int width = u.imgQuality->Width();
    const auto hintAt = [&](int x) {
        SendMessageA(row, WM_MOUSEMOVE, 0, MAKELPARAM(x, 5));
        Pump();
        return pg::test::ToolText(u.ToolTipWindow(), Window(), row).value_or("");
    };
    const auto at = [&](int day) {
        return UsageBarColumns(day - 1, 31, width, u.BarsLeft()).first;
    };
    EXPECT_EQ(hintAt(at(1)),
              "2026-12-01\r\nMean round trip: 20 ms\r\nLoss: 5.0 %\r\nOutages: 1 (12 s)");
    EXPECT_EQ(hintAt(at(2)), "2026-12-02\r\nNo latency measured");
    EXPECT_EQ(hintAt(at(21)),
              "2026-12-21\r\nMean round trip: 5 ms\r\nLoss: 50.0 %\r\nOutages: 1 (30 s)");
    EXPECT_EQ(hintAt(at(22)), "") << "a day still to come";
    EXPECT_EQ(hintAt(u.BarsLeft() - 1), "") << "over the scale labels";
    Pick(Combo(1), "Year");
    EXPECT_EQ(hintAt(UsageBarColumns(11, 12, width, u.BarsLeft()).first),
              "December 2026\r\nMean round trip: 19 ms\r\nLoss: 12.5 %\r\nOutages: 2 (42 s)");
}

} // namespace
} // namespace pg::maintest
