#pragma once
// What each interface row carried between two ticks, from the tables the
// sampling cycle leaves in the store: the rise of its byte counters since the
// last table in which the same interface stood at the same position. A row
// seen for the first time there, and a counter that went back (a reset, or a
// 32-bit counter that wrapped), rise by nothing. Sized once; a steady tick
// allocates nothing.
#include "core/traffic/ip_helper.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pg {

class CounterRises {
  public:
    struct Rise {
        uint64_t In = 0;
        uint64_t Out = 0;
    };

    CounterRises();
    // The rises since the last call, one per row position of `table`.
    std::span<const Rise> Update(const IfTable& table);

  private:
    struct Seen {
        uint32_t index = 0;
        uint64_t in = 0;
        uint64_t out = 0;
        bool valid = false;
    };
    std::vector<Seen> seen_;
    std::vector<Rise> rises_;
};

} // namespace pg
