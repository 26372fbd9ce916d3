#pragma once
// The sampling cycle's clock: local wall-clock time and GetTickCount64.
#include "core/traffic/clock.h"

namespace pg {

class SystemClock : public Clock {
  public:
    double NowDayCount() override;
    uint64_t MonotonicMs() override;
};

} // namespace pg
