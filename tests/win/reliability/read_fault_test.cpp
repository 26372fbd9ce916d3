// The three IP Helper reads failing, alone and together, once and for good,
// while the window runs: what it shows meanwhile, that no second error box
// opens over the first while the timer goes on beneath it, and that
// everything comes back with nothing lost once the reads work again.
#include "reliability_fixture.h"

#include "ui/error_box.h"

namespace pg::reliability {
namespace {

constexpr uint32_t kTableError = 21;    // ERROR_NOT_READY
constexpr uint32_t kAdaptersError = 31; // ERROR_GEN_FAILURE
constexpr uint32_t kParamsError = 1231; // ERROR_NETWORK_UNREACHABLE

struct ReadFaultCase {
    const char* name;
    bool params, table, adapters;
    bool persistent;
};

std::string KB(uint32_t n) {
    return std::to_string(n) + ".00 KB";
}

class ReadFaultTest : public ReliabilityTest, public ::testing::WithParamInterface<ReadFaultCase> {
  protected:
    void Arm(Fault& f, bool on, uint32_t code) {
        f.code = code;
        f.times = on ? (GetParam().persistent ? -1 : 1) : 0;
    }
    // Alpha's received counter: starts at 1 KB, each Count adds 1 KB.
    void Traffic() {
        ip.Count(3, 1024, 0);
        ++alphaKB;
    }
    uint32_t alphaKB = 1;
};

TEST_P(ReadFaultTest, RebuildUnderFailingReadsShowsOneBoxAtATimeAndRecovers) {
    const ReadFaultCase& c = GetParam();
    StoreDword("Show details", 1);
    AddAdapter(3, "Alpha", 1024, 0);
    AddAdapter(7, "Beta", 4096, 4096);
    Build();
    Tick(2);
    ASSERT_EQ(Panels().size(), 2u);
    ASSERT_TRUE(boxes.empty());

    Arm(ip.networkParams, c.params, kParamsError);
    Arm(ip.ifTable, c.table, kTableError);
    Arm(ip.adaptersInfo, c.adapters, kAdaptersError);
    // A box's own loop goes on delivering the timer: two ticks with traffic
    // under every box.
    duringBox = [this] {
        for (int i = 0; i < 2; ++i) {
            Traffic();
            clock.Advance(1000);
            form->TimerTimer();
        }
    };
    // The rebuild a hide button or a view switch asks for; the timer runs.
    PostMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
    Pump();
    const size_t boxesOfTheBuild = boxes.size();
    duringBox = nullptr;
    for (int i = 0; i < 3; ++i) {
        Traffic();
        Tick();
    }

    EXPECT_LE(mostOpenBoxes, 1) << "boxes: " << ::testing::PrintToString(BoxTexts());
    const std::string tableText = ui::SystemErrorText(kTableError);
    const std::string adaptersText = ui::SystemErrorText(kAdaptersError);
    EXPECT_EQ(Caption(), c.params ? std::string(kTitle) : std::string(kTitle) + " - testhost");
    if (c.table || c.adapters) {
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0].text, c.table ? tableText : adaptersText);
        EXPECT_EQ(boxes[0].owner, Main());
        EXPECT_EQ(Status(1), "0 network adapter(s) found");
        EXPECT_TRUE(Panels().empty());
        EXPECT_EQ(MainLabels(), std::vector<std::string>{boxes[0].text});
    } else {
        EXPECT_TRUE(boxes.empty()) << "a failing network-parameter read is not reported";
        EXPECT_EQ(Status(1), "2 network adapter(s) found");
        EXPECT_EQ(Panels().size(), 2u);
    }
    for (const Box& b : boxes)
        EXPECT_TRUE(b.text == tableText || b.text == adaptersText) << b.text;
    // A table read that keeps failing is reported by every tick that has no
    // box of its own open; one that failed once is not reported again.
    const size_t tickBoxes = boxes.size() - boxesOfTheBuild;
    EXPECT_EQ(tickBoxes, c.table && c.persistent ? 3u : 0u);

    // The reads work again: the refresh brings everything back.
    ip.networkParams.times = ip.ifTable.times = ip.adaptersInfo.times = 0;
    boxes.clear();
    Traffic();
    form->RefreshListCommand().Execute();
    Pump();
    Traffic();
    Traffic();
    Tick();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(Caption(), std::string(kTitle) + " - testhost");
    EXPECT_EQ(Status(1), "2 network adapter(s) found");
    EXPECT_TRUE(MainLabels().empty()) << ::testing::PrintToString(MainLabels());
    HWND alpha = PanelOf("Alpha");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(PanelOf("Beta"), nullptr);
    // Every byte counted during the failures is in the total.
    EXPECT_EQ(Label(alpha, "Total data received: "), "Total data received: " + KB(alphaKB));
    EXPECT_EQ(Label(alpha, "Data received last second: "), "Data received last second: 2.00 KB");
    EXPECT_EQ(Label(PanelOf("Beta"), "Total data sent: "), "Total data sent: 4.00 KB");
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, ReadFaultTest,
    ::testing::Values(ReadFaultCase{"ParamsOnce", true, false, false, false},
                      ReadFaultCase{"ParamsAlways", true, false, false, true},
                      ReadFaultCase{"TableOnce", false, true, false, false},
                      ReadFaultCase{"TableAlways", false, true, false, true},
                      ReadFaultCase{"AdaptersOnce", false, false, true, false},
                      ReadFaultCase{"AdaptersAlways", false, false, true, true},
                      ReadFaultCase{"ParamsTableOnce", true, true, false, false},
                      ReadFaultCase{"ParamsTableAlways", true, true, false, true},
                      ReadFaultCase{"ParamsAdaptersOnce", true, false, true, false},
                      ReadFaultCase{"ParamsAdaptersAlways", true, false, true, true},
                      ReadFaultCase{"TableAdaptersOnce", false, true, true, false},
                      ReadFaultCase{"TableAdaptersAlways", false, true, true, true},
                      ReadFaultCase{"AllOnce", true, true, true, false},
                      ReadFaultCase{"AllAlways", true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The tick's own read failing: with an error code or an exception, once or
// for several seconds, with the timer going on under the open box.
struct TickFaultCase {
    const char* name;
    bool throws;
    int failingTicks; // ticks whose read fails, the first of them opening a box
};

class TickFaultTest : public ReliabilityTest,
                      public ::testing::WithParamInterface<TickFaultCase> {};

TEST_P(TickFaultTest, SamplingGoesOnUnderOneBoxAndResumesWithNothingLost) {
    const TickFaultCase& c = GetParam();
    StoreDword("Show details", 1);
    AddAdapter(3, "Alpha", 1024, 0);
    Build();
    Tick(2);
    uint32_t kb = 1;
    int failing = c.failingTicks;
    auto failNext = [&] {
        if (failing-- <= 0)
            return;
        if (c.throws)
            ip.ThrowNext("Access violation in the test");
        else
            ip.FailNext(kTableError);
    };
    // The first failing tick opens the box; while it is open the rest of the
    // failing ticks and three good ones run beneath it.
    duringBox = [&] {
        for (int i = 0; i < c.failingTicks - 1 + 3; ++i) {
            failNext();
            ip.Count(3, 1024, 0);
            ++kb;
            Tick();
        }
    };
    failNext();
    ip.Count(3, 1024, 0);
    ++kb;
    Tick();
    duringBox = nullptr;

    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(boxes[0].text,
              c.throws ? "Access violation in the test" : ui::SystemErrorText(kTableError));
    EXPECT_EQ(boxes[0].owner, Main());
    ip.Count(3, 1024, 0);
    ++kb;
    Tick();
    HWND alpha = PanelOf("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(Label(alpha, "Data received last second: "), "Data received last second: 1.00 KB");
    EXPECT_EQ(Label(alpha, "Total data received: "), "Total data received: " + KB(kb));
    EXPECT_EQ(Status(1), "1 network adapter(s) found");
    EXPECT_EQ(boxes.size(), 1u);

    // Closed, the next failure is shown again.
    failing = 1;
    failNext();
    Tick();
    EXPECT_EQ(boxes.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Reads, TickFaultTest,
                         ::testing::Values(TickFaultCase{"ErrorOnce", false, 1},
                                           TickFaultCase{"ErrorForFiveSeconds", false, 5},
                                           TickFaultCase{"ExceptionOnce", true, 1},
                                           TickFaultCase{"ExceptionForFiveSeconds", true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pg::reliability
