// Real echo requests to this machine's loopback, read at the next tick as the
// window reads them: nothing leaves the machine. IPv4 only: Wine 8's
// Icmp6CreateFile and Icmp6SendEcho2 are stubs (ERROR_CALL_NOT_IMPLEMENTED).
#include "allocation_counter.h"
#include "core/quality/quality_watch.h"
#include "quality/icmp_port.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

using pg::EchoTarget;

struct Log : pg::QualityEvents {
    int answered = 0, lost = 0;
    void OnRequest(const EchoTarget&, bool a, uint32_t) override { a ? ++answered : ++lost; }
    void OnOutage(const EchoTarget&, const pg::OutageEvent&) override {}
};

// Ticks a second apart, as the window's timer gives them.
void RunTicks(pg::QualityWatch& watch, Log& log, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        watch.Tick(GetTickCount64(), log);
        Sleep(1000);
    }
}

TEST(IcmpPort, LoopbackAnswersEveryRequestAtTheNextTick) {
    struct Case {
        const char* name;
        EchoTarget target;
    } cases[] = {
        {"IPv4", {1, "lo", "", "127.0.0.1", "", false}},
        {"IPv4 from an address of its own", {1, "lo", "", "127.0.0.1", "127.0.0.1", false}},
    };
    for (const Case& c : cases) {
        pg::quality::IcmpPortMaker maker;
        pg::QualityWatch watch(maker);
        watch.SetTargets({&c.target, 1});
        Log log;
        RunTicks(watch, log, 4);
        // Four sent, three read; the fourth is read by the next tick.
        EXPECT_EQ(log.answered, 3) << c.name;
        EXPECT_EQ(log.lost, 0) << c.name;
        const pg::QualityNow now = watch.Find(1)->Meter().Now(GetTickCount64());
        EXPECT_TRUE(now.Answered) << c.name;
        EXPECT_EQ(now.LossPercent, 0u) << c.name;
    }
}

TEST(IcmpPort, AnAddressThatIsNoneGivesNoPortAndEveryRequestIsLost) {
    pg::quality::IcmpPortMaker maker;
    for (const char* address : {"", "gateway", "198.18.0.300", "::1::2"}) {
        const EchoTarget t{1,       "pga0", "",
                           address, "",     std::string(address).find(':') != std::string::npos};
        EXPECT_EQ(maker.Make(t), nullptr) << address;
    }
    const EchoTarget badSource{1, "pga0", "", "127.0.0.1", "not an address", false};
    EXPECT_EQ(maker.Make(badSource), nullptr);
}

TEST(IcmpPort, ASteadyTickWithRealRequestsAllocatesNothing) {
    pg::quality::IcmpPortMaker maker;
    pg::QualityWatch watch(maker);
    const EchoTarget targets[] = {{1, "lo", "", "127.0.0.1", "", false},
                                  {2, "lo", "", "127.0.0.1", "127.0.0.1", false}};
    watch.SetTargets(targets);
    Log log;
    RunTicks(watch, log, 2);
    const std::size_t before = pg::testing::AllocationCount();
    RunTicks(watch, log, 3);
    EXPECT_EQ(pg::testing::AllocationCount() - before, 0u);
    EXPECT_EQ(log.lost, 0);
    EXPECT_EQ(log.answered, 8);
}

} // namespace
