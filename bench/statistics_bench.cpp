// The statistics texts of one panel (six captions and four hints), as a
// redraw rebuilds them at each update speed.
#include "core/text/statistics_texts.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_StatisticsTexts(benchmark::State& state) {
    pg::TAdapterStats stats;
    stats.AvgIn = 123456.5;
    stats.AvgOut = 2345.25;
    stats.PeakIn = 987654321;
    stats.PeakOut = 45678;
    stats.LowIn = 12;
    stats.LowOut = 0;
    pg::TOctetCounters newest{3'000'000'000u, 1'234'567u};
    pg::StatisticsTexts texts;
    const uint32_t period = static_cast<uint32_t>(state.range(0)) * 1000;
    uint32_t n = 0;
    for (auto _ : state) {
        // Rates that move, so every figure takes another length now and then.
        stats.RateIn = (n * 7919u) % 5'000'000u;
        stats.RateOut = (n * 104729u) % 900'000u;
        newest.InOctets += stats.RateIn;
        ++n;
        texts.Update({stats, newest, period, ',', "21.12.2026 09:00:00"});
        benchmark::DoNotOptimize(texts.Caption(pg::TagOf(pg::StatisticsLine::DataSent))->data());
    }
}
BENCHMARK(BM_StatisticsTexts)->Arg(1)->Arg(4)->Arg(12)->Arg(40);

} // namespace
