// What the world does to a running window: an empty interface table,
// counters that wrap or are reset, the clock set back or forward, the shell
// restarting, no taskbar, and a registry that refuses the settings.
#include "reliability_fixture.h"

#include "app/main/window_height.h"

#include <algorithm>

namespace pg::reliability {
namespace {

TEST_F(ReliabilityTest, EmptyTableShowsNoAdapterWithoutABoxUntilInterfacesAppear) {
    AddAdapter(3, "Alpha", 1024, 0);
    const std::vector<IfRow> rows = ip.rows;
    ip.rows.clear();
    Build();
    Tick(3);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(Status(1), "0 network adapter(s) found");
    EXPECT_TRUE(Panels().empty());
    EXPECT_EQ(MainLabels(), std::vector<std::string>{""}) << "the message label stays empty";

    ip.rows = rows;
    form->RefreshListCommand().Execute();
    Pump();
    ip.Count(3, 2048, 0);
    Tick();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Status(1), "1 network adapter(s) found");
    EXPECT_TRUE(MainLabels().empty()) << ::testing::PrintToString(MainLabels());
    EXPECT_EQ(Label(PanelOf("Alpha"), "Data received last second: "),
              "Data received last second: 2.00 KB");
}

struct CounterCase {
    const char* name;
    uint32_t before;    // received counter before the event
    uint32_t after;     // right after it
    const char* total;  // shown right after it
    const char* totalA; // after one more KB
};

class CounterTest : public ReliabilityTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, RateIsZeroForOneTickThenRightAgain) {
    const CounterCase& c = GetParam();
    StoreDword("Show details", 1);
    AddAdapter(3, "Alpha", c.before, 0);
    Build();
    Tick(2);
    HWND alpha = PanelOf("Alpha");
    ASSERT_NE(alpha, nullptr);
    ip.Row(3).InOctets = c.after;
    Tick();
    EXPECT_EQ(Label(alpha, "Data received last second: "), "Data received last second: 0 B")
        << "not the distance around the counter";
    EXPECT_EQ(Label(alpha, "Total data received: "),
              std::string("Total data received: ") + c.total);
    ip.Count(3, 1024, 0);
    Tick();
    EXPECT_EQ(Label(alpha, "Data received last second: "), "Data received last second: 1.00 KB");
    EXPECT_EQ(Label(alpha, "Total data received: "),
              std::string("Total data received: ") + c.totalA);
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Counters, CounterTest,
    ::testing::Values(CounterCase{"Wrap", 0xFFFFFE00u, 512, "512 B", "1.50 KB"},
                      CounterCase{"Reset", 50u << 20, 100, "100 B", "1.10 KB"}),
    [](const auto& info) { return std::string(info.param.name); });

// The average after ten seconds of uneven traffic, with the wall clock moved
// by `jumpDays` after the fifth.
class ClockTest : public ReliabilityTest, public ::testing::WithParamInterface<double> {
  protected:
    std::string AverageAfterTenSeconds(double jumpDays) {
        clock = pg::testing::FakeClock{};
        ip.rows.clear();
        ip.adapters.clear();
        AddAdapter(3, "Alpha", 1024, 0);
        StoreDword("Show details", 1);
        Build();
        for (uint32_t i = 1; i <= 10; ++i) {
            ip.Count(3, i * 700, 0);
            Tick();
            if (i == 5)
                clock.wall += jumpDays;
        }
        std::string avg = Label(PanelOf("Alpha"), "Avg. input transfer: ");
        SendMessageA(Main(), WM_CLOSE, 0, 0);
        form.reset();
        return avg;
    }
};

TEST_P(ClockTest, AveragesDoNotFollowTheWallClock) {
    const std::string steady = AverageAfterTenSeconds(0);
    ASSERT_NE(steady, "<none>");
    EXPECT_EQ(AverageAfterTenSeconds(GetParam()), steady);
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Jumps, ClockTest, ::testing::Values(-1.0, 1.0, -1.0 / 24, 30.0),
                         [](const auto& info) {
                             return std::string(info.param < 0 ? "Back" : "Forward") +
                                    std::to_string(static_cast<int>(
                                        (info.param < 0 ? -info.param : info.param) * 24)) +
                                    "Hours";
                         });

struct RestartCase {
    const char* name;
    bool iconGraph;
};

class ShellRestartTest : public ReliabilityTest,
                         public ::testing::WithParamInterface<RestartCase> {};

TEST_P(ShellRestartTest, TaskbarCreatedAddsTheIconAgainAsItWas) {
    if (GetParam().iconGraph) {
        StoreDword("Show graphs in taskbar icon", 1);
        StoreDword("Taskbar graph index", 0);
    }
    AddAdapter(3, "Alpha", 1024, 0);
    Build(false); // hidden in the notification area, where a restart hurts
    for (int i = 0; i < 3; ++i) {
        ip.Count(3, 5000, 0);
        Tick();
    }
    const std::string tip = form->NotifyIcon.ToolTip();
    ASSERT_EQ(tip.rfind(GetParam().iconGraph ? "Orvel Pulsegauge\rAlpha\rMax. input value"
                                             : "Orvel Pulsegauge\rReceived: ",
                        0),
              0u)
        << tip;
    shell.clear();
    SendMessageA(form->NotifyIcon.MessageWindow(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    auto add = std::find_if(shell.begin(), shell.end(),
                            [](const ShellRecord& r) { return r.message == NIM_ADD; });
    ASSERT_NE(add, shell.end());
    EXPECT_EQ(add->tip, tip.substr(0, 127));
    EXPECT_NE(add->icon, nullptr);
    EXPECT_EQ(add->icon, form->NotifyIcon.Icon()) << "the icon as it was, not the designed one";
    // And it goes on being updated (with traffic that changes what it shows:
    // a redraw like the last one makes no call).
    shell.clear();
    ip.Count(3, 200000, 0);
    Tick();
    if (GetParam().iconGraph) {
        ASSERT_FALSE(shell.empty());
        EXPECT_EQ(shell.back().message, static_cast<DWORD>(NIM_MODIFY));
        EXPECT_EQ(shell.back().tip, "Orvel Pulsegauge\rAlpha\rMax. input value: 195.31 KB/s\r"
                                    "Received: 195.31 KB/s, sent: 0 B/s");
        EXPECT_EQ(shell.back().icon, form->NotifyIcon.Icon());
    }
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Icons, ShellRestartTest,
                         ::testing::Values(RestartCase{"PlainIcon", false},
                                           RestartCase{"IconGraph", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a taskbar (FindWindowA finds none: the rectangle stays empty) the
// window is capped by the work area alone.
TEST(WindowHeightCap, TaskbarAnywhereOrNowhere) {
    const RECT monitor{0, 0, 1024, 768};
    struct Case {
        const char* name;
        RECT work, taskbar;
        int cap;
    } cases[] = {
        {"none", {0, 0, 1024, 768}, {}, 768},
        {"none, docked bar", {0, 40, 1024, 768}, {}, 728},
        {"bottom", {0, 0, 1024, 738}, {0, 738, 1024, 768}, 738},
        {"bottom, work area unaware", {0, 0, 1024, 768}, {0, 738, 1024, 768}, 738},
        {"left side", {60, 0, 1024, 768}, {0, 0, 60, 768}, 768},
        {"other monitor", {0, 0, 1024, 768}, {1024, 738, 2048, 768}, 768},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaxWindowHeight(monitor, c.work, c.taskbar), c.cap) << c.name;
}

// A settings key that cannot be made: one box, owned by the window, and the
// rest goes on (the window closes, the accepted options stay in force). When
// the session ends, no box: an error event says what failed, and the window
// is not saved a second time when it closes afterwards.
enum class SaveAt { Close, AcceptedOptions, SessionEnd };

struct RegistryCase {
    const char* name;
    const char* volatileParent;
    SaveAt at;
};

class UnwritableRegistryTest : public ReliabilityTest,
                               public ::testing::WithParamInterface<RegistryCase> {};

TEST_P(UnwritableRegistryTest, SaveFailsWithOneReportAndNothingElseBreaks) {
    const RegistryCase& c = GetParam();
    // Below a volatile key no stored key can be created.
    HKEY v;
    ASSERT_EQ(RegCreateKeyExA(scratch_, c.volatileParent, 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &v, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(v);
    AddAdapter(3, "Alpha", 1024, 0);
    Build();
    const HWND main = Main();
    if (c.at == SaveAt::AcceptedOptions) {
        {
            DialogAnswerer ok("TfOptions", "&OK");
            form->OptionsCommand().Execute();
            Pump();
            ASSERT_EQ(ok.answered, 1);
        }
        ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Operation aborted"});
        EXPECT_EQ(boxes[0].owner, main);
        // Still measuring, still showing.
        ip.Count(3, 1024, 0);
        Tick();
        EXPECT_EQ(Label(PanelOf("Alpha"), "Data received last second: "),
                  "Data received last second: 1.00 KB");
        boxes.clear();
    }
    if (c.at == SaveAt::SessionEnd) {
        EXPECT_EQ(SendMessageA(main, WM_QUERYENDSESSION, 0, 0), TRUE);
        SendMessageA(main, WM_ENDSESSION, TRUE, 0);
        Pump();
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(BoxTexts());
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].source, kTitle);
        EXPECT_EQ(events[0].text, "Operation aborted");
    }
    shell.clear();
    SendMessageA(main, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(main));
    if (c.at == SaveAt::SessionEnd) {
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(BoxTexts());
        EXPECT_EQ(events.size(), 1u);
    } else {
        ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Operation aborted"});
        EXPECT_EQ(boxes[0].owner, main);
        EXPECT_TRUE(events.empty());
    }
    form.reset();
    ASSERT_FALSE(shell.empty());
    EXPECT_EQ(shell.back().message, static_cast<DWORD>(NIM_DELETE)) << "the icon is removed";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UnwritableRegistryTest,
    ::testing::Values(
        RegistryCase{"SettingsKeyAtClose", "Software\\Orvel Soft", SaveAt::Close},
        RegistryCase{"RunKeyAtClose", "Software\\Microsoft\\Windows\\CurrentVersion",
                     SaveAt::Close},
        RegistryCase{"SettingsKeyAfterOptions", "Software\\Orvel Soft", SaveAt::AcceptedOptions},
        RegistryCase{"SettingsKeyAtSessionEnd", "Software\\Orvel Soft", SaveAt::SessionEnd},
        RegistryCase{"RunKeyAtSessionEnd", "Software\\Microsoft\\Windows\\CurrentVersion",
                     SaveAt::SessionEnd}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pg::reliability
