// One tick and one history reset over scripted tables, beside the design
// that moves the whole history by one slot every second.
#include "core/traffic/sampling.h"
#include "fake_clock.h"
#include "scripted_ip_helper.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

struct Bench {
    explicit Bench(uint32_t rows) {
        ip.SetRows(rows, 1);
        store.RefreshPeriod = 4000;
        ip.GetIfTable(store.InterfaceTable);
        sampler.Reset(store);
    }
    pg::testing::ScriptedIpHelper ip;
    pg::testing::FakeClock clock;
    pg::TrafficStore store;
    pg::Sampler sampler{ip, clock};
};

void BM_Tick(benchmark::State& state) {
    Bench b(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        for (pg::IfRow& r : b.ip.rows)
            r.InOctets += 1500;
        b.clock.Advance(1000);
        benchmark::DoNotOptimize(b.sampler.Tick(b.store));
    }
}
BENCHMARK(BM_Tick)->Arg(4)->Arg(32)->Arg(128);

void BM_ResetHistory(benchmark::State& state) {
    Bench b(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        b.clock.Advance(1000);
        benchmark::DoNotOptimize(b.sampler.Reset(b.store));
    }
}
BENCHMARK(BM_ResetHistory)->Arg(4)->Arg(32)->Arg(128);

// The baseline: a fixed 10800 x 32 block whose slots all move one place
// older every tick (memmove of 10799 x 32 counter pairs).
void BM_CopyHistoryBaseline(benchmark::State& state) {
    constexpr std::size_t adapters = pg::MaxAdapters;
    std::vector<pg::TOctetCounters> history(pg::HistorySlots * adapters);
    uint32_t tick = 0;
    for (auto _ : state) {
        std::memmove(history.data() + adapters, history.data(),
                     (pg::HistorySlots - 1) * adapters * sizeof(pg::TOctetCounters));
        for (std::size_t a = 0; a < adapters; ++a)
            history[a].InOctets = ++tick;
        benchmark::DoNotOptimize(history.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyHistoryBaseline);

} // namespace

BENCHMARK_MAIN();
