#include "core/traffic/traffic_store.h"

#include <algorithm>

namespace pg {

void TrafficHistory::SetAdapters(std::size_t adapters) {
    if (adapters == adapters_ && !data_.empty())
        return;
    // A new block in logical order (start 0) with the new stride; the old one
    // is released, so memory follows the rows actually present.
    std::vector<TOctetCounters> fresh(static_cast<std::size_t>(HistorySlots) * adapters);
    const std::size_t keep = std::min(adapters, adapters_);
    if (keep > 0) {
        for (uint32_t s = 0; s < HistorySlots; ++s) {
            const TOctetCounters* from = &data_[Physical(s) * adapters_];
            std::copy(from, from + keep, fresh.begin() + static_cast<std::ptrdiff_t>(s * adapters));
        }
    }
    data_.swap(fresh);
    // The break marks move to the same logical order.
    std::vector<uint8_t> breaks(HistorySlots, 0);
    if (!breaks_.empty()) {
        for (uint32_t s = 0; s < HistorySlots; ++s)
            breaks[s] = breaks_[Physical(s)];
    }
    breaks_.swap(breaks);
    adapters_ = adapters;
    start_ = 0;
}

void TrafficHistory::Shift() {
    if (adapters_ == 0)
        return;
    // The oldest slot becomes the newest; it takes slot 1's (the old newest) values.
    const std::size_t newest = start_;
    start_ = start_ == 0 ? HistorySlots - 1 : start_ - 1;
    std::copy(data_.begin() + static_cast<std::ptrdiff_t>(newest * adapters_),
              data_.begin() + static_cast<std::ptrdiff_t>((newest + 1) * adapters_),
              data_.begin() + static_cast<std::ptrdiff_t>(start_ * adapters_));
    breaks_[start_] = 0;
}

void TrafficHistory::MarkBreak() {
    if (!breaks_.empty())
        breaks_[start_] = 1;
}

void TrafficHistory::FillColumn(std::size_t adapter, const TOctetCounters& counters) {
    for (std::size_t p = 0; p < HistorySlots; ++p)
        data_[p * adapters_ + adapter] = counters;
}

void TrafficHistory::FillFromNewest() {
    if (adapters_ == 0)
        return;
    std::fill(breaks_.begin(), breaks_.end(), uint8_t{0});
    const auto first = data_.begin() + static_cast<std::ptrdiff_t>(start_ * adapters_);
    const auto last = first + static_cast<std::ptrdiff_t>(adapters_);
    for (std::size_t p = 0; p < HistorySlots; ++p) {
        if (p != start_)
            std::copy(first, last, data_.begin() + static_cast<std::ptrdiff_t>(p * adapters_));
    }
}

} // namespace pg
