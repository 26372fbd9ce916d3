#pragma once
#include <cstdint>

namespace pg {

// Time as the sampling cycle sees it. The wall clock gives the moment shown
// to the user; the monotonic clock times the averages, so setting the clock
// back or a daylight-saving change cannot freeze or skew them.
class Clock {
  public:
    virtual ~Clock() = default;
    // Local wall-clock time as a day count (days since 1899-12-30, fraction = time of day).
    virtual double NowDayCount() = 0;
    // Milliseconds from an arbitrary origin, never going back.
    virtual uint64_t MonotonicMs() = 0;
};

} // namespace pg
