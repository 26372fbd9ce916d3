#pragma once
// The sampling cycle: one tick per second, and the history reset.
#include "core/traffic/clock.h"
#include "core/traffic/ip_helper.h"
#include "core/traffic/traffic_store.h"

#include <array>
#include <cstdint>

namespace pg {

struct TickOutcome {
    uint32_t error = 0;            // nonzero: GetIfTable's error code; the tick did nothing else
    bool failed = false;           // an exception was caught while reading (see message)
    const char* message = nullptr; // its text, when failed (valid until the next Tick or Reset)
    bool redraw = false;           // caller must run UpdateStatisticsView and UpdateTrayGraph
};

// Work buffers of the cycle, sized once so that a tick allocates nothing.
class Sampler {
  public:
    Sampler(IpHelper& ip, Clock& clock);
    // TimerTimer: advances the history and statistics; the redraw decision is
    // returned, RedrawElapsed is already 0 when it says redraw.
    TickOutcome Tick(TrafficStore& store);
    // ResetHistory without its two view calls. Fits the history to the
    // snapshot, then returns the outcome of the embedded tick (its redraw, if
    // any, is the caller's to do first); the caller then always redraws once more.
    TickOutcome Reset(TrafficStore& store);
    // Sizes the history and the statistics for the rows of
    // store.InterfaceTable (at a rebuild; Reset fits as well). Rows a tick
    // finds beyond the fitted columns are skipped until the next fit.
    static void Fit(TrafficStore& store);

  private:
    void Sample(TrafficStore& store, uint32_t rows);
    void Failed(TickOutcome& outcome, const char* text);

    IpHelper& ip_;
    Clock& clock_;
    IfTable fresh_;
    std::array<char, 1024> message_{};
};

} // namespace pg
