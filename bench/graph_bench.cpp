// One panel graph of 700 x 100 pixels at each update speed, the 16 x 16 icon
// graph, and how many history slots each drawing reads beside the number its
// columns need: the W div GraphStep + 3 column edges (neighbours share one),
// spread over (W div GraphStep + 2) * b + 1 slots.
#include "core/graph/history_graph.h"
#include "core/traffic/traffic_store.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr pg::GraphPalette kColours{.Background = pg::Rgb(0, 0, 0),
                                    .Grid = pg::Rgb(64, 64, 64),
                                    .Received = pg::Rgb(0, 255, 0),
                                    .Sent = pg::Rgb(255, 0, 0),
                                    .Break = pg::Rgb(0, 96, 192)};

// Counts the reads of one history column on their way to the graph.
class CountingColumn final : public pg::CounterSource {
  public:
    CountingColumn(const pg::TrafficHistory& history, std::size_t adapter)
        : column_(history, adapter) {}
    pg::TOctetCounters At(uint32_t slot) const override {
        ++reads;
        return column_.At(slot);
    }
    mutable uint64_t reads = 0;

  private:
    pg::HistoryColumn column_;
};

// Varied, repeatable traffic over the whole history: silences, bursts and
// counters that wrap on the way.
void Fill(pg::TrafficHistory& history) {
    history.SetAdapters(4);
    uint32_t state = 12345, in = 0xFFF00000u, out = 0xFFFF0000u;
    for (uint32_t s = pg::HistorySlots; s-- > 0;) {
        state = state * 1664525u + 1013904223u;
        const uint32_t rate = (state >> 8) % 5 == 0 ? 0 : (state >> 8) % 900000;
        in += rate;
        out += rate / 3;
        for (std::size_t a = 0; a < 4; ++a)
            history.At(s, a) = {in * static_cast<uint32_t>(a + 1), out};
    }
}

void RunGraph(benchmark::State& state, int width, int height, int step) {
    pg::TrafficHistory history;
    Fill(history);
    const uint32_t b = static_cast<uint32_t>(state.range(0));
    pg::GraphRequest request;
    request.Width = width;
    request.Height = height;
    request.GraphStep = step;
    request.Detailed = true;
    request.PeriodSeconds = b;
    request.MinimumRange = 262144;
    request.Colours = kColours;
    pg::GraphCanvas canvas;
    pg::GraphResult result;
    CountingColumn source(history, 1);
    pg::DrawHistoryGraph(canvas, &source, request, result); // sizes the canvas once
    source.reads = 0;
    for (auto _ : state) {
        pg::DrawHistoryGraph(canvas, &source, request, result);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
    const uint64_t columns = static_cast<uint64_t>(width / step + 2);
    state.counters["slots_read"] = static_cast<double>(source.reads) / state.iterations();
    state.counters["slots_needed"] = static_cast<double>(columns + 1);
    state.counters["slots_spanned"] = static_cast<double>(columns * b + 1);
}

void BM_PanelGraph700x100(benchmark::State& state) {
    RunGraph(state, 700, 100, 5);
}
// High, Medium, Low and Very low: 1, 4, 12 and 40 seconds per column.
BENCHMARK(BM_PanelGraph700x100)->Arg(1)->Arg(4)->Arg(12)->Arg(40);

void BM_IconGraph16x16(benchmark::State& state) {
    RunGraph(state, 16, 16, 1);
}
BENCHMARK(BM_IconGraph16x16)->Arg(1)->Arg(40);

} // namespace
