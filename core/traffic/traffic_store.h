#pragma once
// Everything the program measures: the last interface table, the per-second
// counter history and the per-adapter statistics. One store per main window.
#include "core/traffic/ip_helper.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pg {

inline constexpr uint32_t MaxInterfaceRows = 128; // rows the first read offers room for
// Adapters a fixed-size store would hold (the benchmark's typical load); the
// history here has one column per interface row, however many there are.
inline constexpr uint32_t MaxAdapters = 32;
inline constexpr uint32_t HistorySlots = 10800; // three hours at one slot per second
inline constexpr uint32_t TickInterval = 1000;  // ms

// An interface row's counters at one tick (from the 32-bit table: below 2^32).
struct TOctetCounters {
    uint64_t InOctets = 0;
    uint64_t OutOctets = 0;
};

struct TAdapterStats {
    double AvgIn = 0;
    double AvgOut = 0;
    uint64_t PeakIn = 0;
    uint64_t PeakOut = 0;
    uint64_t LowIn = 0;
    uint64_t LowOut = 0;
    uint64_t RateIn = 0;
    uint64_t RateOut = 0;
    // Origin of this row's averages, lows and peaks: the reset for the rows
    // present then, a later row's own first sample otherwise.
    double StartTime = 0;     // wall-clock day count shown to the user
    uint64_t StartTickMs = 0; // monotonic
    // False while the column waits for its row's first sample (a column the
    // table grew into); that sample fills the whole column and starts the row.
    bool Sampled = false;
    uint32_t IfIndex = 0; // the interface whose counters the column holds
    // Its interface GUID (all zero from the 32-bit table): an adapter that
    // comes back under another index with the same GUID gets its column back.
    std::array<uint8_t, 16> Guid{};
    // What the column adds to the row's counters (modulo 2^64), so that the
    // counters of an adapter back under another index go on from the ones it
    // left with.
    uint64_t OffsetIn = 0;
    uint64_t OffsetOut = 0;
};

// HistorySlots x Adapters() counters. Slot 0 is the newest; a shift moves a
// start index instead of the data, so readers see the same numbering.
class TrafficHistory {
  public:
    // Number of adapter columns (one per interface row present at the last
    // rebuild or reset). Growing keeps what the existing columns hold.
    void SetAdapters(std::size_t adapters);
    std::size_t Adapters() const { return adapters_; }

    const TOctetCounters& At(uint32_t slot, std::size_t adapter) const {
        return data_[Physical(slot) * adapters_ + adapter];
    }
    TOctetCounters& At(uint32_t slot, std::size_t adapter) {
        return data_[Physical(slot) * adapters_ + adapter];
    }

    // Moves every slot one older; the new slot 0 starts as a copy of slot 1
    // and as no break.
    void Shift();
    // Slot 0's counters follow a break (the machine slept): they are not to be
    // compared with slot 1's. One mark for every column.
    void MarkBreak();
    bool Break(uint32_t slot) const { return !breaks_.empty() && breaks_[Physical(slot)] != 0; }
    // Sets every slot of one adapter column to `counters`.
    void FillColumn(std::size_t adapter, const TOctetCounters& counters);
    // Copies slot 0 into every other slot; no break is left.
    void FillFromNewest();

  private:
    std::size_t Physical(uint32_t slot) const {
        std::size_t p = start_ + slot;
        return p >= HistorySlots ? p - HistorySlots : p;
    }
    std::size_t adapters_ = 0;
    std::size_t start_ = 0;
    std::vector<TOctetCounters> data_;
    std::vector<uint8_t> breaks_; // by physical slot, as data_; empty until a first column
};

struct TrafficStore {
    IfTable InterfaceTable;
    TrafficHistory History;
    std::vector<TAdapterStats> AdapterStats; // one per History column
    double StartTime = 0;                    // wall-clock day count of the last reset
    uint64_t StartTickMs = 0;                // the same on the monotonic clock
    uint32_t RefreshPeriod = 0;              // ms between redraws
    uint32_t RedrawElapsed = 0;              // ms since the last redraw

    // Span of a rate and of a graph column, in seconds; 0 (no speed applied) counts as 1.
    uint32_t PeriodSeconds() const {
        uint32_t b = RefreshPeriod / 1000;
        return b == 0 ? 1 : b;
    }
    // Adapter slots with a history (rows beyond it are not sampled).
    std::size_t SampledSlots() const { return History.Adapters(); }
};

} // namespace pg
