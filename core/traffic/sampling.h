#pragma once
// The sampling cycle: one tick per second, and the history reset.
#include "core/traffic/clock.h"
#include "core/traffic/ip_helper.h"
#include "core/traffic/traffic_store.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pg {

struct TickOutcome {
    uint32_t error = 0;            // nonzero: the read's error code; the tick did nothing else
    bool failed = false;           // an exception was caught while reading (see message)
    const char* message = nullptr; // its text, when failed (valid until the next Tick or Reset)
    bool redraw = false;           // caller must run UpdateStatisticsView and UpdateTrayGraph
};

// Bytes one interface row's counters rose by since the table read before.
struct TickIncrement {
    uint64_t In = 0;
    uint64_t Out = 0;
    friend bool operator==(const TickIncrement&, const TickIncrement&) = default;
};

// Work buffers of the cycle, sized once so that a tick allocates nothing.
class Sampler {
  public:
    Sampler(IpHelper& ip, Clock& clock);
    // TimerTimer: advances the history and statistics; the redraw decision is
    // returned, RedrawElapsed is already 0 when it says redraw. Rows beyond the
    // fitted columns get theirs and are sampled from this tick on.
    TickOutcome Tick(TrafficStore& store);
    // ResetHistory without its two view calls. Fits the history to the
    // snapshot, then returns the outcome of the embedded tick (its redraw, if
    // any, is the caller's to do first); the caller then always redraws once more.
    TickOutcome Reset(TrafficStore& store);
    // Sizes the history and the statistics for the rows of store.InterfaceTable
    // (at a rebuild; Reset fits as well). New columns hold their row's counters
    // and wait for its first sample; columns beyond the rows are dropped.
    static void Fit(TrafficStore& store);
    // One entry per row of store.InterfaceTable after the last Tick or Reset:
    // what its counters rose by since the cycle's last successful read (an
    // interface that read lacks: since the snapshot), 0 for a row in neither,
    // a counter that went down or wrapped. Reads into the snapshot made
    // between ticks (an adapter-list build) lose and double nothing.
    // Empty after a failed read. Valid until the next Tick or Reset.
    std::span<const TickIncrement> TickIncrements() const { return {increments_.data(), rows_}; }

  private:
    // Stores the rows of the fresh read; true when it stored any.
    bool Sample(TrafficStore& store, uint32_t rows);
    // The ticks between slot b's sample and the newest (see slotTicks_).
    uint32_t TicksBehind(uint32_t b) const;
    // Slots older than the history's fill count as a tick apart.
    void StampFill();
    void Count(const IfTable& snapshot, uint32_t rows, bool read);
    void Remember(const IfTable& table, uint32_t rows);
    void Failed(TickOutcome& outcome, const char* text);

    IpHelper& ip_;
    Clock& clock_;
    IfTable fresh_;
    std::vector<TickIncrement> increments_; // room for every row read so far
    std::size_t rows_ = 0;                  // entries of the last tick
    // Counters of the cycle's last successful read, by interface index (in
    // ascending order): what the next read's increments count from.
    struct Counted {
        uint32_t index = 0;
        uint64_t in = 0;
        uint64_t out = 0;
    };
    std::vector<Counted> counted_; // empty before the first read
    bool counted64_ = false;
    // The tick whose counters each of the newest slots holds, by slot count
    // modulo its size (above the longest update period): a failed read
    // advances no slot, and a slot that stored nothing holds its elder's
    // counters, so a rate divides its rise by these ticks, not by the slots.
    static constexpr uint32_t kStampedSlots = 64;
    std::array<uint64_t, kStampedSlots> slotTicks_{};
    uint64_t ticks_ = 0; // every tick, also one whose read failed
    uint64_t slots_ = 0; // every shift of the history
    std::array<char, 1024> message_{};
};

} // namespace pg
