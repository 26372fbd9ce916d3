#pragma once
// Which of the last seconds went without an answer from an adapter's echo
// target, second 0 the newest, as the history's slots count them. Sized with
// the history once, so that recording a second allocates nothing.
#include "core/traffic/traffic_store.h"

#include <bitset>
#include <cstdint>

namespace pg {

class SilentSeconds {
  public:
    // One more second, newest; `silent`: no answer came in it.
    void Push(bool silent) {
        start_ = start_ == 0 ? HistorySlots - 1 : start_ - 1;
        silent_[start_] = silent;
        if (known_ < HistorySlots)
            ++known_;
    }
    // Whether a second from `first` up to (not including) `end` was silent;
    // seconds before the first recorded one count as answered.
    bool AnyIn(uint32_t first, uint32_t end) const {
        for (uint32_t s = first; s < end && s < known_; ++s)
            if (silent_[(start_ + s) % HistorySlots])
                return true;
        return false;
    }

  private:
    std::bitset<HistorySlots> silent_;
    uint32_t start_ = 0; // where second 0 is
    uint32_t known_ = 0;
};

} // namespace pg
