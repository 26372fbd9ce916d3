#pragma once
// The usage history: the bytes every adapter carried on each local calendar
// day. Adapters are known by a name that survives restarts (see
// adapter_identity.h) and numbered in the order they became known; their
// description is kept for display. Adding to the day and adapter of the last
// addition allocates nothing; a new day or a new adapter allocates once.
#include "core/usage/day_history.h"
#include "core/usage/usage_date.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

// Byte counts; sums stop at 2^64 - 1 instead of wrapping.
struct UsageBytes {
    uint64_t Received = 0;
    uint64_t Sent = 0;

    uint64_t Total() const;
    void Add(const UsageBytes& more);
    auto operator<=>(const UsageBytes&) const = default;
};

uint64_t SaturatingAdd(uint64_t a, uint64_t b);

struct UsageAdapter {
    std::string Name;        // the identity: adapter name, or description when it has none
    std::string Description; // the latest one seen
    // The machine's own loopback: its traffic is kept but metered by no one,
    // so it counts toward no total of every adapter. Known from the
    // interface table in this run, not from the file.
    bool Loopback = false;
};

struct UsageDay {
    UsageDate Date;
    uint32_t Adapter = 0; // number in Adapters()
    UsageBytes Bytes;
};

// Loopback traffic is kept but counts toward no total of every adapter.
inline bool UsageInEveryTotal(const UsageAdapter& adapter) {
    return !adapter.Loopback;
}

// Sum and the totals of every adapter together leave the loopback out.
class UsageHistory
    : public DayHistory<UsageAdapter, UsageDay, UsageBytes, &UsageDay::Bytes, UsageInEveryTotal> {
  public:
    // Marks the adapter as the loopback (see UsageAdapter::Loopback).
    void MarkLoopback(uint32_t adapter) {
        if (adapter < adapters_.size())
            adapters_[adapter].Loopback = true;
    }

    // Received plus sent of Sum.
    uint64_t Total(std::string_view adapterName, const UsageDate& first,
                   const UsageDate& last) const {
        return Sum(adapterName, first, last).Total();
    }
};

} // namespace pg
