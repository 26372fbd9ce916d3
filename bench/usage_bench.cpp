// The usage history: a year's file of ten adapters written and read, and
// one tick's counting, as the program does them; ten years of 20 and of 130
// adapters saved and loaded, oldest first as the program writes them and
// newest first as a spreadsheet sort leaves them, with the peak of heap
// memory one save or load takes (heap_peak, bytes above what was held before).
#include "core/usage/usage_csv.h"
#include "core/usage/usage_history.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using pg::testing::HeapPeak;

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

// Ten years (3653 days) of `adapters` adapters with GUID names.
pg::UsageHistory TenYears(int adapters) {
    pg::UsageHistory h;
    std::vector<uint32_t> numbers;
    for (int a = 0; a < adapters; ++a) {
        char name[40];
        std::snprintf(name, sizeof name, "{6B29FC40-CA47-1067-B31D-%012d}", a);
        numbers.push_back(
            h.AdapterNumber(name, "Intel(R) Ethernet Connection " + std::to_string(a)));
    }
    int i = 0;
    for (pg::UsageDate d{2017, 1, 1}; d.Year < 2027; d = pg::NextDay(d), ++i)
        for (uint32_t n : numbers)
            h.Add(n, d, {123456789ull * (n + 1) + i, 98765ull * d.Day + n});
    return h;
}

// The file's lines after the header, newest first when `reversed`.
std::string FileText(int adapters, bool reversed) {
    std::string text;
    pg::WriteUsageCsv(TenYears(adapters), text);
    if (!reversed)
        return text;
    const std::size_t body = text.find('\n') + 1;
    std::vector<std::string_view> lines;
    for (std::size_t at = body; at < text.size();) {
        const std::size_t end = text.find('\n', at) + 1;
        lines.emplace_back(text.data() + at, end - at);
        at = end;
    }
    std::string out = text.substr(0, body);
    for (auto l = lines.rbegin(); l != lines.rend(); ++l)
        out += *l;
    return out;
}

// A save: the file goes out in pieces to a real (temporary) file.
void BM_SaveTenYears(benchmark::State& state) {
    const pg::UsageHistory h = TenYears(static_cast<int>(state.range(0)));
    std::FILE* f = std::tmpfile();
    double bytes = 0, peak = 0;
    for (auto _ : state) {
        std::rewind(f);
        bytes = 0;
        const HeapPeak heap;
        pg::WriteUsageCsv(h, [&](std::string_view piece) {
            std::fwrite(piece.data(), 1, piece.size(), f);
            bytes += static_cast<double>(piece.size());
        });
        std::fflush(f);
        peak = static_cast<double>(heap.Bytes());
    }
    std::fclose(f);
    state.counters["bytes"] = bytes;
    state.counters["heap_peak"] = peak;
}
BENCHMARK(BM_SaveTenYears)->Arg(20)->Arg(130)->Unit(benchmark::kMillisecond);

// A load of the text read whole; /adapters/newest-first.
void BM_LoadTenYears(benchmark::State& state) {
    const std::string text = FileText(static_cast<int>(state.range(0)), state.range(1) != 0);
    double lines = 0, peak = 0;
    for (auto _ : state) {
        const HeapPeak heap;
        pg::UsageHistory h;
        lines = static_cast<double>(pg::ParseUsageCsv(text, h).Kept);
        peak = static_cast<double>(heap.Bytes());
    }
    state.counters["lines"] = lines;
    state.counters["heap_peak"] = peak;
}
BENCHMARK(BM_LoadTenYears)
    ->Args({20, 0})
    ->Args({130, 0})
    ->Args({130, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
