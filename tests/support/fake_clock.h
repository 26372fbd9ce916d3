#pragma once
// A clock the test moves by hand: the wall clock and the monotonic clock can
// be moved apart, as a user setting the time or a DST change does.
#include "core/traffic/clock.h"

#include <cstdint>

namespace pg::testing {

class FakeClock : public Clock {
  public:
    double NowDayCount() override { return wall; }
    uint64_t MonotonicMs() override { return mono; }

    // Both clocks move together, as time passing does.
    void Advance(uint64_t ms) {
        mono += ms;
        wall += static_cast<double>(ms) / 86400000.0;
    }

    double wall = 46000.5; // 2025-12-09 12:00
    uint64_t mono = 5'000'000;
};

} // namespace pg::testing
