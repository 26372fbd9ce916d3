#pragma once
// The usage history: the bytes every adapter carried on each local calendar
// day. Adapters are known by a name that survives restarts (see
// adapter_identity.h) and numbered in the order they became known; their
// description is kept for display. Adding to the day and adapter of the last
// addition allocates nothing; a new day or a new adapter allocates once.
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

class UsageHistory {
  public:
    // The number of the adapter called `name`, added when new. A non-empty
    // description other than the kept one replaces it (adapters get renamed).
    uint32_t AdapterNumber(std::string_view name, std::string_view description);
    std::optional<uint32_t> FindAdapter(std::string_view name) const;
    const std::vector<UsageAdapter>& Adapters() const { return adapters_; }
    // Adapter numbers in the order of their descriptions (then names), as
    // the Usage window lists them.
    std::vector<uint32_t> AdaptersByDescription() const;
    // Marks the adapter as the loopback (see UsageAdapter::Loopback).
    void MarkLoopback(uint32_t adapter);

    // Adds to the adapter's bytes of `date` (any date, also one before the last).
    void Add(uint32_t adapter, const UsageDate& date, const UsageBytes& bytes);
    // Adds many records at once (a file read in any order): one sort of
    // everything instead of an insertion each. Records of the same day and
    // adapter add up; records of unknown adapters are dropped.
    void AddAll(std::vector<UsageDay> records);

    // Grows with every change (a count, an adapter, a description, a clear),
    // so that a writer can tell whether anything changed since it wrote.
    uint64_t Changes() const { return changes_; }

    // Every day record, ordered by date and then adapter number.
    const std::vector<UsageDay>& Days() const { return days_; }
    bool Empty() const { return days_.empty(); }
    void Clear();

    // What one adapter carried on `date` (zero when nothing is recorded).
    UsageBytes OnDay(uint32_t adapter, const UsageDate& date) const;
    // What the adapter called `adapterName` (empty: every adapter together,
    // loopback left out) carried from `first` to `last`, both included. An unknown name, or
    // `last` before `first`, gives zero.
    UsageBytes Sum(std::string_view adapterName, const UsageDate& first,
                   const UsageDate& last) const;
    // Received plus sent of the same.
    uint64_t Total(std::string_view adapterName, const UsageDate& first,
                   const UsageDate& last) const {
        return Sum(adapterName, first, last).Total();
    }
    // One entry per day of the month (out[0] is day 1) / per month of the
    // year (out[0] is January), for `adapterName` as in Sum.
    void DailyTotals(std::string_view adapterName, int year, int month,
                     std::vector<UsageBytes>& out) const;
    void MonthlyTotals(std::string_view adapterName, int year, std::vector<UsageBytes>& out) const;

  private:
    struct Recent {
        UsageDate date;
        std::size_t index = 0;
        bool valid = false;
    };
    std::size_t Position(const UsageDate& date, uint32_t adapter) const;
    // Calls `visit(day)` for the records from `first` to `last` of the named adapter(s).
    template <typename Visit>
    void ForRange(std::string_view adapterName, const UsageDate& first, const UsageDate& last,
                  Visit visit) const;

    std::vector<UsageAdapter> adapters_;
    std::vector<UsageDay> days_;
    std::vector<Recent> recent_; // per adapter: its last added record
    uint64_t changes_ = 0;
};

} // namespace pg
