#pragma once
// Which of the last seconds went without an answer from an adapter's echo
// target, second 0 the newest, as the history's slots count them. Sized with
// the history once, so that recording a second allocates nothing.
#include "core/traffic/traffic_store.h"

#include <algorithm>
#include <bitset>
#include <cstdint>

namespace pg {

class SilentSeconds {
  public:
    // `seconds` more seconds, the newest last, as many as the history moved
    // by; `silent`: no answer came in them. Seconds made at once (a late tick
    // filling those it missed) share the verdict: nothing else is known of
    // them. A tick that made none (a failed read) hands its silence to the
    // seconds the history makes next.
    void Push(bool silent, uint32_t seconds = 1) {
        if (seconds == 0) {
            held_ = held_ || silent;
            return;
        }
        silent = silent || held_;
        held_ = false;
        const uint32_t n = std::min(seconds, HistorySlots);
        for (uint32_t i = 0; i < n; ++i) {
            start_ = start_ == 0 ? HistorySlots - 1 : start_ - 1;
            silent_[start_] = silent;
        }
        known_ = std::min(known_ + n, HistorySlots);
    }
    // The history was cleared: nothing is known of its seconds.
    void Clear() { *this = {}; }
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
    bool held_ = false; // a silence of ticks that made no second
};

} // namespace pg
