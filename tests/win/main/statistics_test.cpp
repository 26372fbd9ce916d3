// The statistics lines of the panels after ticks with known counters: rates,
// totals, averages with their lows and peaks, and their hints, at the fastest
// and a slower speed; nothing changes while the window is hidden.
#include "main_fixture.h"

#include "shell/usual_functions.h"

namespace pg::maintest {
namespace {

// The start moment as the locale writes it: short date, a blank, long time.
std::string StartText(const SYSTEMTIME& st) {
    char date[128] = {}, time[128] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, sizeof date);
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, time, sizeof time);
    return std::string(date) + " " + time;
}

SYSTEMTIME FakeClockStart() {
    // FakeClock's wall clock starts at day 46000.5: 2025-12-09 12:00:00.
    SYSTEMTIME st{};
    st.wYear = 2025;
    st.wMonth = 12;
    st.wDay = 9;
    st.wHour = 12;
    return st;
}

class StatisticsTest : public MainWindowTest {
  protected:
    void BuildOne(bool detailed) {
        StoreDword("Show details", detailed);
        AddAdapter({.index = 7, .description = "Measured", .in = 1000000, .out = 50000});
        Build();
        panel = PanelOf("Measured");
        ASSERT_NE(panel, nullptr);
    }
    std::string Text(const std::string& prefix) const { return LabelStarting(panel, prefix).text; }
    std::string HintOf(const std::string& prefix) const {
        return Hint(LabelStarting(panel, prefix).hwnd);
    }
    HWND panel = nullptr;
};

TEST_F(StatisticsTest, HighSpeedShowsLastSecondRatesTotalsAveragesLowsAndPeaks) {
    BuildOne(true);
    struct Step {
        uint32_t in, out;
        const char *rateIn, *rateOut, *avgIn, *avgOut, *lowIn, *peakIn, *lowOut, *peakOut;
    };
    // Running means blend from the second tick on: (l * avg + rate) / (l + 1).
    const Step steps[] = {
        {1000, 4096, "1000 B", "4.00 KB", "1000 B", "4.00 KB", "1000 B", "1000 B", "4.00 KB",
         "4.00 KB"},
        {3000, 0, "2.93 KB", "0 B", "1.63 KB", "2.67 KB", "1000 B", "2.93 KB", "0 B", "4.00 KB"},
        {2000, 2048, "1.95 KB", "2.00 KB", "1.71 KB", "2.50 KB", "1000 B", "2.93 KB", "0 B",
         "4.00 KB"},
    };
    const std::string since = StartText(FakeClockStart());
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("tick " + std::to_string(++n));
        ip.Count(7, s.in, s.out);
        Tick();
        EXPECT_EQ(Text("Data received"), std::string("Data received last second: ") + s.rateIn);
        EXPECT_EQ(Text("Data sent"), std::string("Data sent last second: ") + s.rateOut);
        EXPECT_EQ(Text("Avg. input"), std::string("Avg. input transfer: ") + s.avgIn);
        EXPECT_EQ(Text("Avg. output"), std::string("Avg. output transfer: ") + s.avgOut);
        EXPECT_EQ(HintOf("Avg. input"), "Avg. input transfer since " + since + "\rLower value: " +
                                            s.lowIn + "\rPeak value: " + s.peakIn);
        EXPECT_EQ(HintOf("Avg. output"), "Avg. output transfer since " + since + "\rLower value: " +
                                             s.lowOut + "\rPeak value: " + s.peakOut);
    }
    // 1,006,000 and 56,144 bytes counted in all.
    EXPECT_EQ(Text("Total data received"), "Total data received: 982.42 KB");
    EXPECT_EQ(Text("Total data sent"), "Total data sent: 54.83 KB");
    EXPECT_EQ(HintOf("Data received"), "Data received in the last second");
    EXPECT_EQ(HintOf("Data sent"), "Data sent in the last second");
    EXPECT_EQ(HintOf("Total data received"), "Total input");
    EXPECT_EQ(HintOf("Total data sent"), "Total output");
    EXPECT_TRUE(errors.empty());
}

// A 10 GbE adapter carrying 5 GiB a second from 5 GiB on: its speed, rates,
// averages and totals read in full in the panel.
TEST_F(StatisticsTest, SixtyFourBitFiguresInThePanel) {
    constexpr uint64_t G = 1ull << 30;
    StoreDword("Show details", 1);
    AddAdapter({.index = 7, .description = "Fast", .speed = 10000000000u, .in = 5 * G, .out = 1});
    Build();
    panel = PanelOf("Fast");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Text("Adapter speed"), "Adapter speed: 10000 Mb/s (1250.00 MB/s)");
    for (int t = 0; t < 3; ++t) {
        ip.Count(7, 5 * G, 4 * G + G / 2);
        Tick();
    }
    EXPECT_EQ(Text("Data received"), "Data received last second: 5.00 GB");
    EXPECT_EQ(Text("Data sent"), "Data sent last second: 4.50 GB");
    EXPECT_EQ(Text("Total data received"), "Total data received: 20.00 GB");
    EXPECT_EQ(Text("Total data sent"), "Total data sent: 13.50 GB");
    EXPECT_EQ(Text("Avg. input"), "Avg. input transfer: 5.00 GB");
    EXPECT_EQ(HintOf("Avg. input").substr(HintOf("Avg. input").find("\rLower")),
              "\rLower value: 5.00 GB\rPeak value: 5.00 GB");
}

// The totals' note about the counters starting again at 4 GB holds only for
// the 32-bit table.
TEST_F(StatisticsTest, TotalsHintsFollowTheTableRead) {
    struct Case {
        bool counters64;
        const char *in, *out;
    } cases[] = {
        {true, "Total input", "Total output"},
        {false, "Total input\rNote: Windows reset the counter when it reaches 4 GB",
         "Total output\rNote: Windows reset the counter when it reaches 4 GB"},
    };
    for (const Case& c : cases) {
        if (form) {
            Destroy();
            form.reset();
        }
        ip.counters64 = c.counters64;
        ip.rows.clear();
        ip.adapters.clear();
        BuildOne(true);
        EXPECT_EQ(HintOf("Total data received"), c.in) << c.counters64;
        EXPECT_EQ(HintOf("Total data sent"), c.out) << c.counters64;
    }
}

TEST_F(StatisticsTest, MediumSpeedRedrawsEveryFourthTickWithPerSecondWording) {
    StoreDword("Update speed", 1);
    BuildOne(false);
    EXPECT_TRUE(MenuChecked("&Medium"));
    EXPECT_EQ(Text("Data received"), "Data received per second: 0 B");
    EXPECT_EQ(HintOf("Data received"), "Avg. data received per second in the last 4 second(s)");
    EXPECT_EQ(HintOf("Data sent"), "Avg. data sent per second in the last 4 second(s)");

    // The reset counts as the first second: the redraw comes on the third tick,
    // averaging the three seconds since the reset over four.
    for (int t = 1; t <= 3; ++t) {
        ip.Count(7, 4000, 1000);
        Tick();
        if (t < 3) {
            EXPECT_EQ(Text("Data received"), "Data received per second: 0 B") << "tick " << t;
        }
    }
    EXPECT_EQ(Text("Data received"), "Data received per second: 2.93 KB");
    EXPECT_EQ(Text("Data sent"), "Data sent per second: 750 B");
    // Then every fourth tick, over the last four seconds.
    for (int t = 4; t <= 7; ++t) {
        ip.Count(7, 4000 + 1000 * (t - 4), 1000);
        Tick();
        if (t < 7) {
            EXPECT_EQ(Text("Data received"), "Data received per second: 2.93 KB") << "tick " << t;
        }
    }
    EXPECT_EQ(Text("Data received"), "Data received per second: 5.37 KB"); // 22000 / 4
    EXPECT_EQ(Text("Data sent"), "Data sent per second: 1000 B");
    EXPECT_TRUE(LabelStarting(panel, "Total").hwnd == nullptr) << "simple view: no totals";
    EXPECT_TRUE(LabelStarting(panel, "Avg.").hwnd == nullptr) << "simple view: no averages";
}

// Clear history restarts the statistics and shows it at once, at every
// speed: averages, lows, peaks and the start moment, without waiting for the
// next redraw up to 39 seconds away.
TEST_F(StatisticsTest, ClearHistoryShowsTheRestartAtOnceAtEverySpeed) {
    const struct {
        uint32_t speed;
        int seconds;
    } speeds[] = {{1, 4}, {2, 12}, {3, 40}};
    int elapsed = 0; // seconds of the hand-moved clock since its start
    for (const auto& sp : speeds) {
        SCOPED_TRACE("speed " + std::to_string(sp.speed));
        StoreDword("Update speed", sp.speed);
        BuildOne(true);
        // Redraws come at ticks b - 1, 2b - 1, ... (the reset counts as the
        // first second). Two periods of traffic, a quiet one, and one quiet
        // tick more: the next redraw is a period minus one second away.
        const int b = sp.seconds;
        for (int t = 1; t <= 3 * b; ++t) {
            ip.Count(7, t < 2 * b ? 8192 : 0, t < 2 * b ? 4096 : 0);
            Tick();
        }
        ASSERT_NE(Text("Avg. input"), "Avg. input transfer: 0 B");
        ASSERT_NE(HintOf("Avg. input").find("Peak value: 8.00 KB"), std::string::npos)
            << HintOf("Avg. input");
        elapsed += 3 * b;
        Command("Clear &history");
        EXPECT_EQ(Text("Avg. input"), "Avg. input transfer: 0 B");
        EXPECT_EQ(Text("Avg. output"), "Avg. output transfer: 0 B");
        SYSTEMTIME now = FakeClockStart();
        now.wMinute = static_cast<WORD>(elapsed / 60);
        now.wSecond = static_cast<WORD>(elapsed % 60);
        EXPECT_EQ(HintOf("Avg. input"), "Avg. input transfer since " + StartText(now) +
                                            "\rLower value: 0 B\rPeak value: 0 B");
        EXPECT_EQ(HintOf("Avg. output"), "Avg. output transfer since " + StartText(now) +
                                             "\rLower value: 0 B\rPeak value: 0 B");
        Destroy();
        ip.rows.clear();
        ip.adapters.clear();
        RegDeleteTreeA(scratch_, kSettingsKey);
    }
}

// A new update speed changes how the figures are worded and how often they
// come, not what was measured: the averages, lows and peaks, the history in
// the graph, and the time since the last redraw stay.
TEST_F(StatisticsTest, ChangingTheSpeedKeepsTheHistoryTheStatisticsAndTheRedrawClock) {
    StoreDword("Update speed", 1); // Medium
    BuildOne(true);
    // Steady 4 KB/s in and 2 KB/s out: redraws at ticks 3, 7 and 11, then
    // three seconds more.
    for (int t = 1; t <= 3 * 4 + 1; ++t) {
        ip.Count(7, 4096, 2048);
        Tick();
    }
    ip.Count(7, 4096, 2048);
    Tick();
    const std::string avgIn = Text("Avg. input");
    const std::string hintIn = HintOf("Avg. input"), hintOut = HintOf("Avg. output");
    ASSERT_NE(avgIn, "Avg. input transfer: 0 B");
    ASSERT_EQ(Hint(GraphImage(panel)).rfind("Max. input value (avg.): 4.00 KB/s", 0), 0u);

    Key('3', true); // Low: a redraw every 12 s, the clock at 3 s since the last
    EXPECT_TRUE(MenuChecked("&Low"));
    // The averages are written again in the new period's terms; what was
    // measured since the start, with its lows and peaks, stays.
    EXPECT_NE(Text("Avg. input"), "Avg. input transfer: 0 B");
    EXPECT_NE(Text("Avg. output"), "Avg. output transfer: 0 B");
    EXPECT_EQ(HintOf("Avg. input"), hintIn);
    EXPECT_EQ(HintOf("Avg. output"), hintOut);
    EXPECT_EQ(Hint(GraphImage(panel)).rfind("Max. input value (avg.): 4.00 KB/s", 0), 0u)
        << "the history stays: " << Hint(GraphImage(panel));
    // 8 KB/s from now on: the next redraw shows it after nine more seconds.
    for (int t = 1; t <= 9; ++t) {
        ip.Count(7, 8192, 2048);
        Tick();
        if (t < 9) {
            EXPECT_EQ(Text("Data received"), "Data received per second: 4.00 KB") << "tick " << t;
        }
    }
    EXPECT_NE(Text("Data received"), "Data received per second: 4.00 KB")
        << "redrawn when twelve seconds had passed since the last redraw";
}

TEST_F(StatisticsTest, HiddenWindowIsNotTouchedAndShowingCatchesUp) {
    // Shown from the notification icon's menu, or by starting the program a
    // second time: either way with fresh texts and graphs.
    const struct {
        const char* name;
        bool secondStart;
    } ways[] = {{"show command", false}, {"second start", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        BuildOne(true);
        ip.Count(7, 2048, 1024);
        Tick();
        ASSERT_EQ(Text("Data received"), "Data received last second: 2.00 KB");
        auto before = Labels(panel);
        std::vector<std::string> hintsBefore;
        for (const auto& l : before)
            hintsBefore.push_back(Hint(l.hwnd));
        const std::string graphBefore = Hint(GraphImage(panel));

        SendMessageA(Main(), WM_SYSCOMMAND, SC_CLOSE, 0); // the close box hides into the tray
        Pump();
        ASSERT_FALSE(IsWindowVisible(Main()));
        for (int i = 0; i < 3; ++i) {
            ip.Count(7, 5120, 3072);
            Tick();
        }
        auto during = Labels(panel);
        ASSERT_EQ(during.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(during[i].text, before[i].text);
            EXPECT_EQ(Hint(during[i].hwnd), hintsBefore[i]);
        }
        EXPECT_EQ(Hint(GraphImage(panel)), graphBefore);

        if (way.secondStart) {
            // What a second instance sends before it ends.
            shell::ActivatePreviousInstance(MainWindowClass);
            Pump();
        } else {
            Show();
        }
        ASSERT_TRUE(IsWindowVisible(Main()));
        EXPECT_EQ(Text("Data received"), "Data received last second: 5.00 KB");
        EXPECT_EQ(Text("Data sent"), "Data sent last second: 3.00 KB");
        EXPECT_EQ(Hint(GraphImage(panel)).rfind("Max. input value: 5.00 KB/s", 0), 0u)
            << Hint(GraphImage(panel));
        Destroy();
        ip.rows.clear();
        ip.adapters.clear();
    }
}

TEST_F(StatisticsTest, PanelWhoseInterfaceVanishedKeepsItsTexts) {
    BuildOne(true);
    AddAdapter({.index = 9, .description = "Stays"});
    PostMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
    Pump();
    panel = PanelOf("Measured");
    ip.Count(7, 3072, 0);
    Tick();
    const std::string rate = Text("Data received");
    const std::string total = Text("Total data received");
    ASSERT_EQ(rate, "Data received last second: 3.00 KB");
    ip.Remove(7);
    ip.Count(9, 100, 0);
    Tick(2);
    EXPECT_EQ(Text("Data received"), rate);
    EXPECT_EQ(Text("Total data received"), total);
    EXPECT_EQ(LabelStarting(PanelOf("Stays"), "Data received").text,
              "Data received last second: 0 B");
}

// Interface tables longer than the first 32 rows: an adapter far down the
// table still shows live figures; selectors whose row would collide with the
// sent-data encoding (row 100 and beyond: row 104's received tag is row 4's
// sent tag) are never enabled, while those of a panel without a row (tags -1
// and 99, which name no other row) follow the icon graph like the rest.
TEST_F(StatisticsTest, RowsBeyondTheThirtySecondAreServedAndFarRowsCannotBePicked) {
    StoreDword("Show details", 1);
    StoreDword("Show graphs in taskbar icon", 1);
    ip.SetRows(110, 1);
    AddAdapter({.index = 3, .description = "Row two", .in = 10, .out = 10});
    AddAdapter({.index = 36, .description = "Row thirty-five", .in = 10, .out = 10});
    AddAdapter({.index = 105, .description = "Row one hundred four", .in = 10, .out = 10});
    AddAdapter({.index = 200, .description = "No row", .withoutRow = true});
    Build();
    ASSERT_EQ(Panels().size(), 4u);
    for (int i = 0; i < 2; ++i) {
        ip.Count(36, 1536, 512);
        ip.Count(3, 1024, 0);
        Tick();
    }
    HWND deep = PanelOf("Row thirty-five");
    EXPECT_EQ(LabelStarting(deep, "Data received").text, "Data received last second: 1.50 KB");
    EXPECT_EQ(LabelStarting(deep, "Data sent").text, "Data sent last second: 512 B");
    EXPECT_EQ(LabelStarting(deep, "Total data received").text, "Total data received: 3.01 KB");
    EXPECT_EQ(LabelStarting(PanelOf("Row two"), "Data received").text,
              "Data received last second: 1.00 KB");

    // Selectors sit beside their panels, top to bottom: rows 2, 35, 104, none.
    auto radios = Radios();
    ASSERT_EQ(radios.size(), 8u);
    const bool pickable[] = {true, true, true, true, false, false, true, true};
    auto expectPickable = [&](bool graphOn) {
        for (size_t i = 0; i < radios.size(); ++i)
            EXPECT_EQ(IsWindowEnabled(radios[i]) != FALSE, graphOn && pickable[i]) << i;
    };
    expectPickable(true);
    // Switching the icon graph off greys them all; on again, the same ones come back.
    Command("Graph in taskbar &icon ");
    expectPickable(false);
    Command("Graph in taskbar &icon ");
    expectPickable(true);
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace pg::maintest
