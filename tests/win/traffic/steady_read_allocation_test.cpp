// Counts this process's C++ allocations around reads of the real table: once
// the buffers have their size, a read (and so a tick) allocates nothing.
#include "allocation_counter.h"
#include "app/iphelper/system_clock.h"
#include "app/iphelper/win_ip_helper.h"
#include "core/traffic/sampling.h"

#include <gtest/gtest.h>

namespace pg {
namespace {

TEST(WinSteadyTick, RealReadsAndTicksAllocateNothing) {
    WinIpHelper ip;
    SystemClock clock;
    TrafficStore store;
    store.RefreshPeriod = 4000;
    ASSERT_EQ(ip.GetIfTable(store.InterfaceTable), 0u);
    Sampler sampler(ip, clock);
    sampler.Reset(store);
    for (int t = 0; t < 3; ++t)
        sampler.Tick(store);

    const std::size_t before = pg::testing::AllocationCount();
    for (int t = 0; t < 50; ++t) {
        const TickOutcome o = sampler.Tick(store);
        ASSERT_EQ(o.error, 0u);
    }
    EXPECT_EQ(pg::testing::AllocationCount() - before, 0u);
}

} // namespace
} // namespace pg
