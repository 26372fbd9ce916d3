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
    // History slots the tick made, newest last: 1, more when it came late and
    // filled the seconds it missed, 0 when the read failed. What else keeps a
    // record by the history's seconds moves by as many.
    uint32_t seconds = 0;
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
    // fitted columns get theirs and are sampled from this tick on. A rate is
    // the rise over the real time between its two samples; a tick that comes
    // seconds late (the program was held still) first fills the seconds it
    // missed with the average of the gap, one slot each.
    TickOutcome Tick(TrafficStore& store);
    // The machine is going to sleep. Reads on time go on as ever (it has not
    // slept yet); the first successful read after a gap of seconds, or the
    // first after EndBreak, starts again after a break. The break is no
    // traffic and no seconds: that sample gives no rate, the averages' clock
    // skips the time between, the history marks it (TrafficHistory::Break),
    // and the rates after it span only the seconds since it until a whole
    // period has passed.
    void BeginBreak() { asleep_ = true; }
    // The machine woke: unless a late read took the break already, the next
    // successful read does.
    void EndBreak() { woken_ = asleep_; }
    bool BreakPending() const { return asleep_; }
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
    // Monotonic time (ms) at which slot k's counters were read: a rate is the
    // rise from slot k to slot 0 over the time between their two stamps.
    uint64_t SlotMs(uint32_t k) const;

  private:
    // Stores the rows of the fresh read, taken at `now`; true when it stored any.
    bool Sample(TrafficStore& store, uint32_t rows, uint64_t now, bool afterBreak);
    // One sampled row's counters into slot 0 at `ms`, with its rates and statistics.
    void Measure(TrafficStore& store, uint32_t column, const TOctetCounters& counters, uint64_t ms);
    // The seconds a tick came late, each filled with the gap's average.
    void FillGap(TrafficStore& store, uint32_t rows, uint64_t now);
    // Slots older than the history's fill count as a second apart.
    void StampFill(uint64_t now);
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
    // When the counters each of the newest slots holds were read (monotonic
    // ms), by slot count modulo its size (above the longest update period):
    // a failed read advances no slot, and a slot that stored nothing holds
    // its elder's counters and time, so a rate divides its rise by the real
    // time between its samples, neither by ticks nor by slots.
    static constexpr uint32_t kStampedSlots = 64;
    std::array<uint64_t, kStampedSlots> slotMs_{};
    uint64_t slots_ = 0;               // every shift of the history
    bool asleep_ = false;              // BeginBreak was called; no break read since
    bool woken_ = false;               // EndBreak came while asleep_
    uint32_t sinceBreak_ = UINT32_MAX; // slots since the last break sample
    std::array<char, 1024> message_{};
};

} // namespace pg
