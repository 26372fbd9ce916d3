// Many days in a row without growth: the real main window with traffic on
// two adapters (the second idle every third day), their gateways pinged (an
// outage across midnight now and then), a data cap that renews on the 31st
// and warns, the Usage window open on this month and both files written
// every day, while the clock crosses hundreds of midnights, month ends, two
// year ends and a 29 February. The usage history may keep one record per day
// and adapter that carried something, the quality record one per day and
// adapter pinged, and nothing else may grow: kernel handles, GDI and USER
// objects (see leak_loop.h), heap blocks, and private memory beyond the
// records' own room.
#include "leak_loop.h"
#include "scripted_echo.h"
#include "usage_window_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace pg::maintest {
namespace {

using pg::test::LeakLoop;
using pg::testing::DayCountAt;

constexpr int kTicksPerDay = 16; // 23:59:52 to 00:00:08
constexpr int kSilentFrom = 2;   // an outage day: gateway 1 silent from 23:59:54 ...
constexpr int kSilentTo = 13;    // ... to 00:00:05, 11 s, told as over at 00:00:06
constexpr uint32_t kBytesPerTick = 4 * kMB;

// Whether the day after cycle `day`'s midnight finds the second adapter idle.
bool WifiIdle(int day) {
    return day % 3 == 0;
}

class DayChange : public UsageWindowTest {
  protected:
    std::unique_ptr<TfMain_Pulsegauge> MakeForm(MainWindowDeps deps) override {
        deps.echo = &echo;
        deps.quality = true;
        return std::make_unique<TfMain_Pulsegauge>(deps);
    }
    // The lines of a file the program wrote, its header left out.
    int FileLines(const char* name) const {
        const std::string text = usagetest::ReadFileBytes(usageFolder + "\\" + name);
        int lines = 0;
        for (char c : text)
            lines += c == '\n';
        return lines - 1;
    }
    pg::testing::ScriptedEcho echo;
};

TEST_F(DayChange, HundredsOfMidnightsKeepADayRecordEachAndNothingElse) {
    StoreDword("Show details", 1);
    StoreDword("Data cap on", 1);
    StoreDword("Data cap GB", 1);
    StoreDword("Data cap start day", 31);
    AddAdapter({.index = 1, .description = "Ethernet", .name = "{LAN}"});
    AddAdapter({.index = 2, .description = "Wireless", .name = "{WIFI}"});
    // The first day: 2027-10-01, from 23:59:52 on (the clock's wall time
    // moves a day at every cycle, its monotonic time a second every tick).
    const double firstDay = DayCountAt(2027, 10, 1);
    const double lastSecondsOfADay = DayCountAt(2027, 10, 1, 23, 59, 52) - firstDay;
    clock.wall = firstDay + lastSecondsOfADay - 1.0 / 86400;
    Build();
    Command("&Usage...");
    ASSERT_NE(Window(), nullptr);
    int month = 10, balloons = 0, outages = 0;

    // The figures are taken after 2027-12-04 and after 2029-03-04: the Usage
    // window lists as many days at both (its list's texts are heap blocks).
    constexpr int kWarmUp = 64, kDays = 456;
    const auto cycle = [&](int day) -> ::testing::AssertionResult {
        clock.wall = firstDay + day + lastSecondsOfADay;
        const bool outage = day % 10 == 5;
        for (int t = 0; t < kTicksPerDay; ++t) {
            if (outage && t == kSilentFrom)
                echo.replies["10.0.1.1"] = {true, false, 0};
            if (outage && t == kSilentTo)
                echo.replies.erase("10.0.1.1");
            // The second adapter carries nothing before midnight, nor on
            // every third new day.
            for (IfRow& r : ip.rows) {
                if (r.dwIndex == 2 && (t < kTicksPerDay / 2 || WifiIdle(day)))
                    continue;
                r.InOctets += kBytesPerTick;
                r.OutOctets += kBytesPerTick;
            }
            form->TimerTimer();
            clock.Advance(1000);
        }
        Pump();
        outages += outage;
        for (const auto& c : shellCalls)
            balloons += c.message == NIM_MODIFY && (c.data.uFlags & NIF_INFO) ? 1 : 0;
        // 8 ticks of the new day: 8 x 4 MB in and out on each busy adapter.
        const std::string today = WifiIdle(day) ? "Today: 64.00 MB" : "Today: 128.00 MB";
        const RecordedShellCall* tip = LastTipCall();
        if (!tip || std::string(tip->data.szTip).find(today) == std::string::npos)
            return ::testing::AssertionFailure() << "tip " << (tip ? tip->data.szTip : "none");
        shellCalls.clear();
        if (Status(2) != today)
            return ::testing::AssertionFailure() << Status(2);
        // The usage window reads the history again, and follows a new month.
        CivilDateTime now;
        if (!DayCountToCivil(clock.NowDayCount(), now))
            return ::testing::AssertionFailure() << "no date";
        if (now.Month != month) {
            month = now.Month;
            Press("&This month");
        }
        form->UsageWindow()->Refresh();
        // The 5-minute save, once a day.
        form->UsageSaveTimer().OnTimer();
        if (!errors.empty())
            return ::testing::AssertionFailure() << errors.front().text;
        return ::testing::AssertionSuccess();
    };
    const auto keptByRight = [&] {
        return form->Usage().History().Days().size() * sizeof(UsageDay) +
               form->QualityRecord().History().Days().size() * sizeof(QualityDay);
    };
    EXPECT_TRUE(LeakLoop("day changes", {200, kWarmUp, kDays}, cycle, keptByRight));

    // Every day from the first to the last holds one record per adapter that
    // carried something or was pinged, in memory and in both files; none more.
    const int days = kWarmUp + kDays + 1;
    int wifiDays = 0;
    for (int day = 0; day < kWarmUp + kDays; ++day)
        wifiDays += !WifiIdle(day);
    EXPECT_EQ(form->Usage().History().Days().size(), static_cast<size_t>(days + wifiDays));
    EXPECT_EQ(FileLines("usage.csv"), days + wifiDays);
    EXPECT_EQ(form->QualityRecord().History().Days().size(), static_cast<size_t>(2 * days));
    EXPECT_EQ(FileLines("quality.csv"), 2 * days);
    // The last day as the user sees it: its own 8 ticks, the cap's period
    // from 28 February (the 31st past the month's end) on, this month listed.
    const UsageDate last{2029, 3, 4};
    const UsageBytes lastDay = form->Usage().History().Sum("{LAN}", last, last);
    EXPECT_EQ(lastDay.Received, 8ull * kBytesPerTick);
    EXPECT_EQ(PeriodText(), "March 2029");
    EXPECT_EQ(Rows(), 5) << "4 days and the total";
    // Each outage counted once, on the day it began, and told twice (as it
    // began and as it ended); each period of the cap warned at its thresholds.
    const QualityCounts all = form->QualityRecord().History().Sum("{LAN}", {2027, 10, 1}, last);
    EXPECT_EQ(all.Outages, static_cast<uint64_t>(outages));
    EXPECT_GT(balloons, 2 * outages);
    std::printf("%d outages, %d balloons, %s\n", outages, balloons, Status(3).c_str());
}

} // namespace
} // namespace pg::maintest
