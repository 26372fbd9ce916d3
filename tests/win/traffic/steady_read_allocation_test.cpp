// Counts this process's C++ allocations around reads of the real table: once
// the buffers have their size, a read (and so a tick) allocates nothing. In a
// file of its own: the replacement is global to this binary.
#include "app/iphelper/system_clock.h"
#include "app/iphelper/win_ip_helper.h"
#include "core/traffic/sampling.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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

    const long before = g_allocations.load();
    for (int t = 0; t < 50; ++t) {
        const TickOutcome o = sampler.Tick(store);
        ASSERT_EQ(o.error, 0u);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
}

} // namespace
} // namespace pg
