// A running main window in its richest view (details, history graphs, icon
// graph) must not touch the heap on a steady tick: a tray program that
// allocates every second fragments and grows for as long as it runs.

#include "app/main_window.h"
#include "shell/shell_notify.h"
#include "ui/error_box.h"

#include "allocation_counter.h"
#include "fake_clock.h"
#include "program_harness.h"
#include "scratch_registry.h"
#include "scripted_echo.h"
#include "scripted_ip_helper.h"
#include "usage_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pg {
namespace {

using pg::testing::AllocationCount;
using test::Pump;

class SteadyTickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::StartAsTheProgram("Orvel Pulsegauge");
        registry_.emplace("Pulsegauge app tests");
        ASSERT_EQ(registry_->Result(), ERROR_SUCCESS);
        ui::SetErrorPresenter([this](HWND, const std::string& text) { errors.push_back(text); });
        shell::SetShellNotifyHook([this](DWORD, NOTIFYICONDATAA&) {
            ++shellCalls;
            return TRUE;
        });
        ip.params.HostName = "host";
        // A folder of its own: the user's real history would make Today's
        // figures, and so the tip's changes, depend on earlier runs.
        usage_.emplace(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        form.reset();
        Pump();
        shell::SetShellNotifyHook(nullptr);
        ui::SetErrorPresenter({});
        registry_.reset();
        usage_.reset();
    }

    MainWindowDeps Deps(EchoPortMaker* echo = nullptr) {
        MainWindowDeps deps = test::ScriptedDeps(ip, clock, echo);
        deps.usageFolder = usage_->Path();
        return deps;
    }

    void AddAdapter(uint32_t index, const char* description, const char* gateway = nullptr) {
        IfRow& row = ip.Add(index, 1000000, 500000);
        row.dwType = 6;
        row.dwOperStatus = 5;
        AdapterInfo a;
        a.Description = description;
        a.Index = index;
        a.Type = 6;
        a.IpAddressList.push_back({"192.0.2.7", "255.255.255.0"});
        if (gateway)
            a.GatewayList.push_back({gateway, ""});
        ip.adapters.push_back(a);
    }

    void Tick(uint32_t in = 7000) {
        for (IfRow& r : ip.rows)
            ip.Count(r.dwIndex, in, 3000); // by default the same traffic every second
        clock.Advance(1000);
        form->TimerTimer();
    }

    // Two adapters in the richest view: details, history graphs, icon graph.
    void BuildRichestView(EchoPortMaker* echo = nullptr) {
        AddAdapter(2, "First adapter", "192.0.2.1");
        AddAdapter(5, "Second adapter", "192.0.2.129");
        form = std::make_unique<TfMain_Pulsegauge>(Deps(echo));
        form->Create();
        form->Command(pg::ViewCommand::ShowDetails).SetChecked(true);
        form->Command(pg::ViewCommand::ShowHistoryGraphs).SetChecked(true);
        form->Command(pg::ViewCommand::ShowGraphInTaskbar).Execute(); // on, and drawn at once
        form->BuildAdapterList(false);
        form->actShow->Execute();
        Pump();
    }
    void StoreDword(const char* name, DWORD value) {
        test::StoreSettingDword(registry_->Key(), name, value);
    }

    testing::ScriptedIpHelper ip;
    testing::FakeClock clock;
    std::unique_ptr<TfMain_Pulsegauge> form;
    std::vector<std::string> errors;
    int shellCalls = 0;
    std::optional<pg::test::ScratchRegistry> registry_;
    std::optional<usagetest::ScratchFolder> usage_;
};

TEST_F(SteadyTickTest, RefreshOfEveryViewAllocatesNothing) {
    BuildRichestView();
    ASSERT_TRUE(form->Command(pg::ViewCommand::ShowGraphInTaskbar).Checked());
    ASSERT_TRUE(form->Command(pg::SpeedCommand::High).Checked()); // a redraw on every tick
    HWND main = form->Handle();
    ASSERT_TRUE(IsWindowVisible(main));

    // Warm-up: buffers reach their working size and the rates settle.
    for (int i = 0; i < 20; ++i)
        Tick();
    Pump();
    ASSERT_EQ(form->Store().AdapterStats[0].RateIn, 7000u);

    const std::size_t before = AllocationCount();
    for (int i = 0; i < 30; ++i)
        Tick();
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_TRUE(errors.empty());

    // The ticks really refreshed: totals moved on in the detailed labels.
    bool sawTotal = false;
    EnumChildWindows(
        main,
        [](HWND h, LPARAM lp) -> BOOL {
            char text[256] = {};
            GetWindowTextA(h, text, sizeof text);
            const std::string s = text;
            // 1000000 + 50 ticks of 7000 bytes.
            if (s == "Total data received: 1.29 MB")
                *reinterpret_cast<bool*>(lp) = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&sawTotal));
    EXPECT_TRUE(sawTotal);

    // Traffic that changes the icon graph at every redraw: each hands a new
    // picture over to the shell, and allocates nothing either.
    shellCalls = 0;
    std::size_t settled = 0;
    for (int i = 0; i < 50; ++i) {
        if (i == 20)
            settled = AllocationCount();
        Tick(i % 2 ? 7000 : 400000);
    }
    EXPECT_EQ(AllocationCount() - settled, 0u);
    EXPECT_EQ(shellCalls, 50) << "a new picture at every redraw";
}

// The designed icon's tip follows every tick (rates, Today, the cap's line),
// the window hidden at the slowest speed, with figures of changing length:
// with the pointer resting on the icon, one shell call a tick, and nothing
// from the heap.
TEST_F(SteadyTickTest, ThePlainTipFollowingEveryTickAllocatesNothing) {
    StoreDword("Data cap on", 1);
    StoreDword("Data cap GB", 3);
    StoreDword("Update speed", 3);
    AddAdapter(2, "First adapter");
    AddAdapter(5, "Second adapter");
    form = std::make_unique<TfMain_Pulsegauge>(Deps());
    form->Create();
    Pump();
    ASSERT_FALSE(form->Command(pg::ViewCommand::ShowGraphInTaskbar).Checked());
    ASSERT_FALSE(IsWindowVisible(form->Handle()));
    for (int i = 0; i < 60; ++i)
        Tick(i % 3 ? 7000 : 4000000);
    SendMessageA(form->NotifyIcon.MessageWindow(), ui::WM_NOTIFYICON, 0, WM_MOUSEMOVE);
    Pump();
    shellCalls = 0;
    const std::size_t before = AllocationCount();
    for (int i = 0; i < 30; ++i)
        Tick(i % 3 ? 7000 : 4000000);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(shellCalls, 30) << "Today moves on every tick";
    EXPECT_EQ(form->NotifyIcon.ToolTip().rfind("Orvel Pulsegauge\rReceived: ", 0), 0u);
    EXPECT_TRUE(errors.empty());
}

// With the data cap on, each tick also sums the period and writes its line
// into the tip and the status bar: still nothing from the heap.
TEST_F(SteadyTickTest, TheDataCapOnAllocatesNothing) {
    StoreDword("Data cap on", 1);
    StoreDword("Data cap GB", 3);
    BuildRichestView();
    for (int i = 0; i < 20; ++i)
        Tick(70000);
    Pump();
    std::string before = form->NotifyIcon.ToolTip();
    const std::size_t allocations = AllocationCount();
    for (int i = 0; i < 30; ++i)
        Tick(70000);
    EXPECT_EQ(AllocationCount() - allocations, 0u);
    EXPECT_TRUE(errors.empty());
    const std::string tip = form->NotifyIcon.ToolTip();
    EXPECT_NE(tip, before) << "the period's line moved on";
    EXPECT_EQ(tip.substr(tip.rfind('\r') + 1, 13), "This period: ") << tip;
}

// Measuring the connection quality of both adapters (one answering, one
// losing every request) adds nothing from the heap either: the answers read,
// the next requests sent, the latency line of the tip composed.
TEST_F(SteadyTickTest, MeasuringTheConnectionQualityAllocatesNothing) {
    testing::ScriptedEcho echo;
    echo.replies["192.0.2.1"] = {true, true, 12};
    echo.replies["192.0.2.129"] = {true, false, 0};
    BuildRichestView(&echo);
    ASSERT_EQ(echo.made.size(), 2u);
    // Past the second adapter's outage and its balloon, into a steady state.
    for (int i = 0; i < 20; ++i)
        Tick();
    Pump();
    const int before = echo.requests;
    std::size_t allocations = AllocationCount();
    for (int i = 0; i < 30; ++i)
        Tick(i % 2 ? 7000 : 400000);
    EXPECT_EQ(AllocationCount() - allocations, 0u);
    EXPECT_EQ(echo.requests - before, 60) << "one request a second for each adapter";
    EXPECT_TRUE(errors.empty());

    // Hidden, with the designed icon's tip and its latency line.
    form->Command(pg::ViewCommand::ShowGraphInTaskbar).Execute();
    ShowWindow(form->Handle(), SW_HIDE);
    for (int i = 0; i < 5; ++i)
        Tick();
    Pump();
    allocations = AllocationCount();
    for (int i = 0; i < 30; ++i)
        Tick(i % 2 ? 7000 : 400000);
    EXPECT_EQ(AllocationCount() - allocations, 0u);
    EXPECT_NE(form->NotifyIcon.ToolTip().find("\rLatency: 12 ms, loss 0 %"), std::string::npos)
        << form->NotifyIcon.ToolTip();
}

} // namespace
} // namespace pg
