// Connection quality in the real main window over scripted tables and echo
// replies: the outage balloons through the shell seam, shown or hidden, the
// latency line of the notification icon's tip, and whom the settings ask.
#include "main_fixture.h"
#include "scripted_echo.h"
#include "ui/theme.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace pg::maintest {
namespace {

class QualityWindow : public MainWindowTest {
  protected:
    std::unique_ptr<TfMain_Pulsegauge> MakeForm(MainWindowDeps deps) override {
        deps.echo = &echo;
        deps.quality = true;
        return std::make_unique<TfMain_Pulsegauge>(deps);
    }
    std::vector<std::string> Balloons() const {
        std::vector<std::string> t;
        for (const auto& c : shellCalls)
            if (c.message == NIM_MODIFY && (c.data.uFlags & NIF_INFO))
                t.push_back(c.data.szInfo);
        return t;
    }
    // The gateway of adapter 1 (10.0.1.1) answers, then is silent for
    // `silent` seconds, then answers again; ticks go on `after` seconds more.
    void Silence(int silent, int after = 5) {
        Tick(5);
        echo.replies["10.0.1.1"] = {true, false, 0};
        Tick(silent);
        echo.replies.erase("10.0.1.1");
        Tick(after);
    }
    pg::testing::ScriptedEcho echo;
};

// The clock starts at 12:00:00: requests go out at 12:00:01, 02, ...; those of
// 12:00:06 to 12:00:20 are lost, the one of 12:00:21 is answered after 1 ms.
TEST_F(QualityWindow, AnOutageIsToldOnceAsItBeginsAndOnceAsItEndsShownOrHidden) {
    struct Case {
        const char* name;
        bool show;
        int silent;
        std::vector<std::string> balloons;
    } cases[] = {
        {"shown, 15 s",
         true,
         15,
         {"No answer from the gateway of Adapter (10.0.1.1) since 12:00:06",
          "Adapter: the gateway answers again after 15 s"}},
        {"hidden, 15 s",
         false,
         15,
         {"No answer from the gateway of Adapter (10.0.1.1) since 12:00:06",
          "Adapter: the gateway answers again after 15 s"}},
        {"9 s is no outage", true, 9, {}},
    };
    for (const Case& c : cases) {
        StartAfresh();
        // Each case's day starts unrecorded.
        DeleteFileA((usageFolder + "\\quality.csv").c_str());
        shellCalls.clear();
        clock = {};
        AddAdapter({.index = 1});
        Build(c.show);
        Silence(c.silent);
        EXPECT_EQ(Balloons(), c.balloons) << c.name;
        EXPECT_TRUE(errors.empty()) << c.name;
        // The day's record: every request read, those of the silence lost,
        // and the outage whole with the length the balloon told.
        const UsageDate day{2025, 12, 9};
        const QualityCounts counts = form->QualityRecord().History().Sum("Adapter", day, day);
        EXPECT_EQ(counts.Requests, static_cast<uint64_t>(5 + c.silent + 5 - 1)) << c.name;
        EXPECT_EQ(counts.Lost, static_cast<uint64_t>(c.silent)) << c.name;
        EXPECT_EQ(counts.Outages, c.balloons.empty() ? 0u : 1u) << c.name;
        EXPECT_EQ(counts.OutageSeconds, c.balloons.empty() ? 0u : 15u) << c.name;
    }
}

TEST_F(QualityWindow, NoBalloonWhileWarningsAreOff) {
    StoreDword("Warn when the connection drops", 0);
    AddAdapter({.index = 1});
    Build();
    Silence(15);
    EXPECT_TRUE(Balloons().empty());
    // The outage was measured all the same: the 15 requests of its seconds lost.
    const EchoProbe* probe = form->Quality().Find(1);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Meter().SinceStart().Lost, 15u);

    // Warnings turned on during an outage: its end alone is not told.
    Tick(5);
    echo.replies["10.0.1.1"] = {true, false, 0};
    Tick(15);
    form->Settings().WarnConnectionDrops = true;
    echo.replies.erase("10.0.1.1");
    Tick(3);
    EXPECT_TRUE(Balloons().empty());
}

// Warnings turned off during an outage: its beginning was told, its end is
// not; the next outage, with warnings on again, is told whole.
TEST_F(QualityWindow, WarningsTurnedOffDuringAnOutageLeaveItsEndUntold) {
    AddAdapter({.index = 1});
    Build();
    Tick(5);
    echo.replies["10.0.1.1"] = {true, false, 0};
    Tick(15);
    form->Settings().WarnConnectionDrops = false;
    echo.replies.erase("10.0.1.1");
    Tick(3);
    const std::vector<std::string> began = {
        "No answer from the gateway of Adapter (10.0.1.1) since 12:00:06"};
    EXPECT_EQ(Balloons(), began);

    form->Settings().WarnConnectionDrops = true;
    shellCalls.clear();
    Silence(15);
    EXPECT_EQ(Balloons(), (std::vector<std::string>{
                              "No answer from the gateway of Adapter (10.0.1.1) since 12:00:29",
                              "Adapter: the gateway answers again after 15 s"}));
}

TEST_F(QualityWindow, ARequestThatCannotBeSentIsLostWithoutABox) {
    AddAdapter({.index = 1});
    echo.replies["10.0.1.1"] = {false, false, 0};
    Build();
    Tick(12);
    EXPECT_TRUE(errors.empty());
    const EchoProbe* probe = form->Quality().Find(1);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Meter().SinceStart().Lost, 12u);
    EXPECT_EQ(Balloons(), std::vector<std::string>{
                              "No answer from the gateway of Adapter (10.0.1.1) since 12:00:01"});
}

// A gateway whose requests never end costs the window nothing: each tick asks
// the oldest request once whether it is over and goes on; once every slot is
// taken each further second counts as lost, the line and the balloon say so.
TEST_F(QualityWindow, ATickNeverWaitsForATargetThatNeverAnswers) {
    AddAdapter({.index = 1, .description = "Measured"});
    echo.replies["10.0.1.1"] = {.ends = false};
    Build();
    Tick(15);
    EXPECT_EQ(echo.requests, static_cast<int>(kEchoSlots));
    EXPECT_EQ(echo.polls, 14) << "the oldest request asked once a tick, from the second on";
    const ChildInfo line = LabelStarting(PanelOf("Measured"), "Latency:");
    ASSERT_NE(line.hwnd, nullptr);
    EXPECT_EQ(line.text, "Latency: no answer, loss 100 %");
    EXPECT_EQ(Balloons(), std::vector<std::string>{
                              "No answer from the gateway of Measured (10.0.1.1) since 12:00:04"});
    EXPECT_TRUE(errors.empty());
}

// The designed icon's tip tells of the first adapter shown with a target; the
// icon graph's tells of its own adapter.
TEST_F(QualityWindow, TheTipGivesTheLatencyLineOfItsAdapter) {
    AddAdapter({.index = 1, .description = "First"});
    AddAdapter({.index = 2, .description = "Second"});
    echo.replies["10.0.1.1"] = {true, true, 12};
    echo.replies["10.0.2.1"] = {true, true, 40};
    StoreDword("Taskbar graph index", 1); // the second adapter's received data, once shown
    Build();
    Tick(3);
    const std::string plain = form->NotifyIcon.ToolTip();
    EXPECT_NE(plain.find("\rLatency: 12 ms, loss 0 %"), std::string::npos) << plain;

    form->Command(ViewCommand::ShowGraphInTaskbar).Execute();
    Tick(3);
    const std::string graph = form->NotifyIcon.ToolTip();
    EXPECT_EQ(graph.rfind("Orvel Pulsegauge\rSecond\r", 0), 0u) << graph;
    EXPECT_NE(graph.find("\rLatency: 40 ms, loss 0 %"), std::string::npos) << graph;
}

// Without the icon graph the tip tells of the adapter whose IPv4 default
// route has the lowest metric, the first one shown when no route is known.
TEST_F(QualityWindow, TheTipFollowsTheDefaultRouteWithTheLowestMetric) {
    struct Case {
        const char* name;
        std::vector<DefaultRoute> routes;
        uint32_t routesResult;
        const char* latency;
    } cases[] = {
        {"the second adapter's route is lower", {{1, 50}, {2, 10}}, kErrorSuccess, "40 ms"},
        {"the first adapter's route is lower", {{2, 50}, {1, 10}}, kErrorSuccess, "12 ms"},
        {"a tie: the first shown", {{2, 20}, {1, 20}}, kErrorSuccess, "12 ms"},
        {"only an unshown adapter's route", {{7, 1}}, kErrorSuccess, "12 ms"},
        {"the read failed", {{2, 10}}, 87, "12 ms"},
    };
    for (const Case& c : cases) {
        StartAfresh();
        AddAdapter({.index = 1, .description = "First"});
        AddAdapter({.index = 2, .description = "Second"});
        echo.replies["10.0.1.1"] = {true, true, 12};
        echo.replies["10.0.2.1"] = {true, true, 40};
        ip.routes = c.routes;
        ip.routesResult = c.routesResult;
        Build();
        Tick(3);
        const std::string tip = form->NotifyIcon.ToolTip();
        EXPECT_NE(tip.find(std::string("\rLatency: ") + c.latency + ", loss 0 %"),
                  std::string::npos)
            << c.name << ": " << tip;
        EXPECT_TRUE(errors.empty()) << c.name;
    }
}

TEST_F(QualityWindow, TheSettingsChooseWhomEachAdapterAsks) {
    struct Case {
        const char* name;
        bool measure;
        const char* host;
        std::vector<std::string> made; // "address<source" of each target
    } cases[] = {
        {"gateways", true, "", {"10.0.1.1<", "10.0.2.1<"}},
        {"a host by address, from each adapter's own",
         true,
         "198.18.9.9",
         {"198.18.9.9<10.0.1.2", "198.18.9.9<10.0.2.2"}},
        {"measuring off", false, "", {}},
    };
    for (const Case& c : cases) {
        StartAfresh();
        echo.made.clear();
        StoreDword("Measure latency", c.measure ? 1 : 0);
        StoreString("Quality host", c.host);
        AddAdapter({.index = 1});
        AddAdapter({.index = 2});
        Build();
        Tick(2);
        std::vector<std::string> made;
        for (const EchoTarget& t : echo.made)
            made.push_back(t.Address + "<" + t.Source);
        EXPECT_EQ(made, c.made) << c.name;
        const std::string tip = form->NotifyIcon.ToolTip();
        EXPECT_EQ(tip.find("Latency:") != std::string::npos, c.measure) << c.name << ": " << tip;
    }
}

// The panel of an adapter with a target has the latency line in both views,
// with its hint; one without (no gateway) has none.
TEST_F(QualityWindow, EachMeasuredPanelShowsItsLatencyLineInBothViews) {
    AddAdapter({.index = 1, .description = "Measured"});
    AddAdapter({.index = 2, .description = "Unrouted"});
    ip.adapters[1].GatewayList.clear();
    echo.replies["10.0.1.1"] = {true, true, 12};
    for (bool detailed : {false, true}) {
        StoreDword("Show details", detailed ? 1 : 0);
        Build();
        Tick(3);
        echo.replies["10.0.1.1"] = {true, false, 0};
        Tick(2); // the first lost one read at the second tick

        const ChildInfo line = LabelStarting(PanelOf("Measured"), "Latency:");
        ASSERT_NE(line.hwnd, nullptr) << detailed;
        // Three answered after 12 ms, then one lost: one of the four read.
        EXPECT_EQ(line.text, "Latency: 12 ms, loss 25 %") << detailed;
        // Below the totals in the detailed view, below the rates in the simple one.
        const ChildInfo above =
            LabelStarting(PanelOf("Measured"), detailed ? "Total data sent" : "Data sent");
        ASSERT_NE(above.hwnd, nullptr) << detailed;
        EXPECT_EQ(line.rect.left, above.rect.left) << detailed;
        EXPECT_GE(line.rect.top, above.rect.bottom) << detailed;
        EXPECT_EQ(Hint(line.hwnd),
                  "Asks the gateway (10.0.1.1) once a second\r"
                  "Round trip since the start: lowest 12 ms, highest 12 ms, mean 12 ms\r"
                  "Loss since the start: 25 % (1 of 4 requests)")
            << detailed;
        EXPECT_EQ(LabelStarting(PanelOf("Unrouted"), "Latency:").hwnd, nullptr) << detailed;
        echo.replies["10.0.1.1"] = {true, true, 12};
        Destroy();
    }
}

// An adapter routed by IPv6 alone asks its IPv6 gateway. Where no IPv6 echo
// can be sent (Wine's calls are stubs) its requests are lost without a box,
// and the line and the balloon say so as for an IPv4 gateway.
TEST_F(QualityWindow, AnAdapterWithOnlyAnIpv6GatewayAsksIt) {
    for (bool sendable : {true, false}) {
        StartAfresh();
        clock = {};
        echo.made.clear();
        shellCalls.clear();
        echo.unmade.clear();
        if (!sendable)
            echo.unmade.insert("fe80::1%1");
        AddAdapter({.index = 1, .description = "Routed6"});
        AddAdapter({.index = 2, .description = "Unrouted"});
        ip.adapters[0].GatewayList.clear();
        ip.adapters[0].Ipv6Gateway = "fe80::1%1";
        ip.adapters[1].GatewayList.clear();
        echo.replies["fe80::1%1"] = {true, true, 12};
        Build();
        Tick(12);
        ASSERT_EQ(echo.made.size(), 1u) << sendable;
        EXPECT_EQ(echo.made[0].Address, "fe80::1%1") << sendable;
        EXPECT_TRUE(echo.made[0].V6) << sendable;
        const ChildInfo line = LabelStarting(PanelOf("Routed6"), "Latency:");
        ASSERT_NE(line.hwnd, nullptr) << sendable;
        EXPECT_EQ(line.text,
                  sendable ? "Latency: 12 ms, loss 0 %" : "Latency: no answer, loss 100 %");
        EXPECT_EQ(Hint(line.hwnd).rfind("Asks the gateway (fe80::1%1) once a second\r", 0), 0u)
            << Hint(line.hwnd);
        EXPECT_EQ(LabelStarting(PanelOf("Unrouted"), "Latency:").hwnd, nullptr) << sendable;
        EXPECT_TRUE(errors.empty()) << sendable;
        const std::vector<std::string> told =
            sendable ? std::vector<std::string>{}
                     : std::vector<std::string>{
                           "No answer from the gateway of Routed6 (fe80::1%1) since 12:00:01"};
        EXPECT_EQ(Balloons(), told) << sendable;
        Destroy();
    }
}

// The texts every window of this thread is sent; the hook sees the ticks'
// own writes, which go through SendMessage.
std::vector<std::pair<HWND, std::string>> g_setTexts;
LRESULT CALLBACK RecordSetText(int code, WPARAM wp, LPARAM lp) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && m->message == WM_SETTEXT && m->lParam)
        g_setTexts.emplace_back(m->hwnd, reinterpret_cast<const char*>(m->lParam));
    return CallNextHookEx(nullptr, code, wp, lp);
}

// A line whose figures stay is not written again at every tick; a change is.
TEST_F(QualityWindow, TheLineIsWrittenOnlyWhenItChanges) {
    AddAdapter({.index = 1, .description = "Measured"});
    echo.replies["10.0.1.1"] = {true, true, 12};
    Build();
    Tick(12);
    const HWND line = LabelStarting(PanelOf("Measured"), "Latency:").hwnd;
    ASSERT_NE(line, nullptr);
    const auto writesToLine = [&] {
        std::vector<std::string> texts;
        for (const auto& [hwnd, text] : g_setTexts)
            if (hwnd == line)
                texts.push_back(text);
        return texts;
    };
    g_setTexts.clear();
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordSetText, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    Tick(5);
    const std::vector<std::string> steady = writesToLine();
    // One answer after 40 ms among the last ten: a mean of 14.8.
    echo.replies["10.0.1.1"] = {true, true, 40};
    Tick(1);
    Tick(1);
    const std::vector<std::string> changed = writesToLine();
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(steady, std::vector<std::string>{});
    EXPECT_EQ(changed, std::vector<std::string>{"Latency: 15 ms, loss 0 %"});
}

TEST_F(QualityWindow, WithMeasuringOffNoPanelHasTheLine) {
    StoreDword("Measure latency", 0);
    AddAdapter({.index = 1, .description = "Measured"});
    Build();
    Tick(3);
    EXPECT_EQ(LabelStarting(PanelOf("Measured"), "Latency:").hwnd, nullptr);
    EXPECT_EQ(echo.requests, 0);
}

// A host by name: looked up away from the window, then asked from each
// adapter's own address; the panel gets its line at the rebuild that follows.
TEST_F(QualityWindow, AHostByNameIsAskedOnceItsAddressIsKnown) {
    StoreString("Quality host", "localhost");
    AddAdapter({.index = 1, .description = "Measured"});
    Build();
    for (int i = 0; i < 100 && echo.made.empty(); ++i) {
        Tick(1);
        Sleep(50);
        Pump();
    }
    ASSERT_EQ(echo.made.size(), 1u);
    EXPECT_EQ(echo.made[0].Address, "127.0.0.1");
    EXPECT_EQ(echo.made[0].Host, "localhost");
    EXPECT_EQ(echo.made[0].Source, "10.0.1.2");
    Tick(2);
    Pump();
    const ChildInfo line = LabelStarting(PanelOf("Measured"), "Latency:");
    ASSERT_NE(line.hwnd, nullptr);
    EXPECT_EQ(line.text, "Latency: 1 ms, loss 0 %");
    EXPECT_EQ(Hint(line.hwnd).rfind("Asks localhost (127.0.0.1) once a second\r", 0), 0u)
        << Hint(line.hwnd);
}

// A measured adapter's history graph tells the latency of its last column:
// the replies of the seconds it covers.
TEST_F(QualityWindow, TheGraphHintGivesTheLatencyOfItsLastColumn) {
    StoreDword("Show history graphs", 1);
    AddAdapter({.index = 1, .description = "Measured"});
    AddAdapter({.index = 2, .description = "Unrouted"});
    ip.adapters[1].GatewayList.clear();
    echo.replies["10.0.1.1"] = {true, true, 30};
    Build();
    Tick(3);
    echo.replies["10.0.1.1"] = {true, true, 8};
    Tick(2);
    const std::string measured = Hint(GraphImage(PanelOf("Measured")));
    EXPECT_NE(measured.find("\rLatency of the last column: 8 ms"), std::string::npos) << measured;
    echo.replies["10.0.1.1"] = {true, false, 0};
    Tick(2);
    const std::string silent = Hint(GraphImage(PanelOf("Measured")));
    EXPECT_NE(silent.find("\rLatency of the last column: no answer"), std::string::npos) << silent;
    const std::string unrouted = Hint(GraphImage(PanelOf("Unrouted")));
    EXPECT_EQ(unrouted.find("Latency"), std::string::npos) << unrouted;
}

} // namespace
} // namespace pg::maintest

namespace pg::maintest {
namespace {

// The columns (5 pixels each, 0 the newest at the right) whose bottom row is
// all in the silence colour, read from the graph window on the screen.
std::vector<int> MarkedColumns(HWND graph) {
    const auto shot = CaptureClient(graph);
    const uint32_t mark = ui::CurrentTheme().Graph.Silence;
    std::vector<int> marked;
    for (int i = 0; (i + 1) * 5 <= shot.width; ++i) {
        bool all = true;
        for (int x = shot.width - 5 * (i + 1); x < shot.width - 5 * i; ++x)
            all = all && shot.At(x, shot.height - 1) == mark;
        if (all)
            marked.push_back(i);
    }
    return marked;
}

// Each second without an answer marks its column's bottom row; an adapter
// without a target, or with measuring off, gets no mark.
TEST_F(QualityWindow, SilentSecondsAreMarkedOnTheGraphsBottomRow) {
    StoreDword("Show history graphs", 1);
    AddAdapter({.index = 1, .description = "Measured"});
    AddAdapter({.index = 2, .description = "Unrouted"});
    ip.adapters[1].GatewayList.clear();
    echo.replies["10.0.1.1"] = {true, true, 3};
    Build();
    Tick(3);
    echo.replies["10.0.1.1"] = {true, false, 0};
    // The request of the first silent tick is read as lost at the next.
    Tick(5);
    EXPECT_EQ(MarkedColumns(GraphImage(PanelOf("Measured"))), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(MarkedColumns(GraphImage(PanelOf("Unrouted"))).empty());
}

// A tick that comes seconds late moves the history by every second it
// missed: the marks of an earlier silence move with their seconds, and the
// missed seconds share the late tick's verdict.
TEST_F(QualityWindow, MarksStayOnTheirSecondsAfterALateTick) {
    StoreDword("Show history graphs", 1);
    AddAdapter({.index = 1, .description = "Measured"});
    echo.replies["10.0.1.1"] = {true, true, 3};
    Build();
    Tick(3);
    echo.replies["10.0.1.1"] = {true, false, 0};
    Tick(3); // the last two read a loss
    echo.replies["10.0.1.1"] = {true, true, 3};
    Tick(2); // the first still reads a loss
    const HWND graph = GraphImage(PanelOf("Measured"));
    ASSERT_EQ(MarkedColumns(graph), (std::vector<int>{1, 2, 3}));
    // Held still for 4 s: one timer message, four slots, an answer read.
    clock.Advance(4000);
    form->TimerTimer();
    Tick(1);
    EXPECT_EQ(MarkedColumns(graph), (std::vector<int>{6, 7, 8}));
    // Silent while held: the missed seconds are marked with the late tick's.
    echo.replies["10.0.1.1"] = {true, false, 0};
    Tick(1);
    clock.Advance(3000);
    form->TimerTimer();
    EXPECT_EQ(MarkedColumns(graph), (std::vector<int>{0, 1, 2, 10, 11, 12}));
}

// Clearing the history forgets its seconds, marks and all, on every
// adapter's graph; the seconds after are marked as ever.
TEST_F(QualityWindow, ClearHistoryTakesTheMarksAway) {
    StoreDword("Show history graphs", 1);
    AddAdapter({.index = 1, .description = "Measured"});
    AddAdapter({.index = 2, .description = "Second"});
    echo.replies["10.0.1.1"] = {true, false, 0};
    echo.replies["10.0.2.1"] = {true, false, 0};
    Build();
    Tick(5);
    for (const char* adapter : {"Measured", "Second"})
        ASSERT_EQ(MarkedColumns(GraphImage(PanelOf(adapter))), (std::vector<int>{0, 1, 2, 3}))
            << adapter;
    Command("Clear &history");
    Pump();
    for (const char* adapter : {"Measured", "Second"})
        EXPECT_TRUE(MarkedColumns(GraphImage(PanelOf(adapter))).empty()) << adapter;
    Tick(2);
    for (const char* adapter : {"Measured", "Second"})
        EXPECT_EQ(MarkedColumns(GraphImage(PanelOf(adapter))), (std::vector<int>{0, 1})) << adapter;
}

TEST_F(QualityWindow, WithMeasuringOffNoSecondIsMarked) {
    StoreDword("Measure latency", 0);
    StoreDword("Show history graphs", 1);
    AddAdapter({.index = 1, .description = "Measured"});
    echo.replies["10.0.1.1"] = {true, false, 0};
    Build();
    Tick(6);
    EXPECT_TRUE(MarkedColumns(GraphImage(PanelOf("Measured"))).empty());
}

} // namespace
} // namespace pg::maintest
