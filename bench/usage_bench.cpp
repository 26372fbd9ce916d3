// The usage history: a year's file of ten adapters written and read, and
// one tick's counting, as the program does them.
#include "core/usage/usage_csv.h"
#include "core/usage/usage_history.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Fills the history the benchmarks below work on: ten adapters with an entry for each day of 2026,
// so 10 * 365 = 3650 Add calls.
pg::UsageHistory YearOfTenAdapters() {
    pg::UsageHistory h;
    for (int a = 0; a < 10; ++a) {
        std::string name = "{00000000-0000-0000-0000-00000000000}";
        // The digit goes in just before the closing brace, so a = 3 gives a name ending in "3}"
        // and the ten names differ.
        name.insert(name.size() - 1, 1, static_cast<char>('0' + a));
        std::string description = "Adapter ";
        description += static_cast<char>('0' + a);
        description += ", made up";
        const uint32_t n = h.AdapterNumber(name, description);
        for (pg::UsageDate d{2026, 1, 1}; d.Year == 2026; d = pg::NextDay(d))
            h.Add(n, d, {123456789ull * (a + 1), 98765ull * d.Day});
    }
    return h;
}

void BM_WriteYearOfTenAdapters(benchmark::State& state) {
    const pg::UsageHistory h = YearOfTenAdapters();
    std::string text;
    for (auto _ : state) {
        text.clear();
        pg::WriteUsageCsv(h, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_WriteYearOfTenAdapters)->Unit(benchmark::kMillisecond);

void BM_ReadYearOfTenAdapters(benchmark::State& state) {
    std::string text;
    pg::WriteUsageCsv(YearOfTenAdapters(), text);
    for (auto _ : state) {
        // A new history for each pass, so no pass adds to what an earlier one read; building and
        // destroying it is part of the measured time.
        pg::UsageHistory h;
        benchmark::DoNotOptimize(pg::ParseUsageCsv(text, h).Kept);
    }
}
BENCHMARK(BM_ReadYearOfTenAdapters)->Unit(benchmark::kMillisecond);

void BM_CountOneTick(benchmark::State& state) {
    pg::UsageHistory h = YearOfTenAdapters();
    // One iteration is ten Add calls, so the reported time is for a whole tick and not for a
    // single adapter.
    for (auto _ : state)
        for (uint32_t a = 0; a < 10; ++a)
            h.Add(a, {2026, 12, 21}, {1500, 40});
}
BENCHMARK(BM_CountOneTick);

} // namespace
