#pragma once
// Connection quality kept per local calendar day and adapter: the echo
// requests sent and those left unanswered, the round trips of the answers
// (their sum and number for the mean, and the highest), and the outages with
// their seconds. Adapters are known by the same names as in the usage
// history (see core/usage/adapter_identity.h: the usage recorder's adapter of
// a row gives name and description), so that the Usage window finds both.
//
// An outage counts once, on the day it began, with all its seconds, also one
// that runs past midnight: a day's line then reads as whole outages whose
// length is the one the user was told when the gateway answered again. The
// requests of the next day still show that day's share of it as loss.
//
// Counting on the day and adapter of the last count allocates nothing; a new
// day or a new adapter allocates once.
#include "core/usage/usage_date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

// Sums stop at 2^64 - 1 instead of wrapping.
struct QualityCounts {
    uint64_t Requests = 0;
    uint64_t Lost = 0; // of Requests, left unanswered
    // Round trips of the answers. Whole milliseconds as counted, but a day
    // read back from its file has the sum its mean gives.
    double RttSumMs = 0;
    uint64_t RttCount = 0; // answers whose round trip is in RttSumMs
    uint64_t RttMaxMs = 0;
    uint64_t Outages = 0;
    uint64_t OutageSeconds = 0;

    // One request: answered after `rttMs`, or lost (`rttMs` unused).
    void OnRequest(bool answered, uint32_t rttMs);
    // One whole outage of `seconds`.
    void OnOutage(uint64_t seconds);
    // Adds another day's or adapter's counts (a month, every adapter).
    void Add(const QualityCounts& more);
    // The mean round trip of the answers; none without an answer.
    std::optional<double> MeanRttMs() const;
    // The share of the requests left unanswered in percent; none without a request.
    std::optional<double> LossPercent() const;
    bool Empty() const { return Requests == 0 && Outages == 0; }

    bool operator==(const QualityCounts&) const = default;
};

struct QualityAdapter {
    std::string Name;        // the identity, as in the usage history
    std::string Description; // the latest one seen
};

struct QualityDay {
    UsageDate Date;
    uint32_t Adapter = 0; // number in Adapters()
    QualityCounts Counts;
};

class QualityHistory {
  public:
    // The number of the adapter called `name`, added when new. A non-empty
    // description other than the kept one replaces it.
    uint32_t AdapterNumber(std::string_view name, std::string_view description);
    std::optional<uint32_t> FindAdapter(std::string_view name) const;
    const std::vector<QualityAdapter>& Adapters() const { return adapters_; }
    // Adapter numbers in the order of their descriptions, then names.
    std::vector<uint32_t> AdaptersByDescription() const;

    // One request of `adapter` sent on `day` (see QualityCounts::OnRequest).
    void OnRequest(uint32_t adapter, const UsageDate& day, bool answered, uint32_t rttMs);
    // One whole outage of `adapter` that began on `began` and lasted `seconds`.
    void OnOutage(uint32_t adapter, const UsageDate& began, uint64_t seconds);
    // Adds counts to the adapter's record of `date` (any date).
    void Add(uint32_t adapter, const UsageDate& date, const QualityCounts& counts);
    // Adds many records at once (a file read in any order): one sort instead
    // of an insertion each. Records of the same day and adapter add up;
    // records of unknown adapters are dropped.
    void AddAll(std::vector<QualityDay> records);

    // Grows with every change, so that a writer can tell whether anything
    // changed since it wrote.
    uint64_t Changes() const { return changes_; }
    // Every day record, ordered by date and then adapter number.
    const std::vector<QualityDay>& Days() const { return days_; }
    bool Empty() const { return days_.empty(); }
    void Clear();

    QualityCounts OnDay(uint32_t adapter, const UsageDate& date) const;
    // The counts of the adapter called `adapterName` (empty: every adapter
    // together) from `first` to `last`, both included; zero for an unknown name.
    QualityCounts Sum(std::string_view adapterName, const UsageDate& first,
                      const UsageDate& last) const;
    // One entry per day of the month (out[0] is day 1) / per month of the
    // year (out[0] is January), for `adapterName` as in Sum.
    void DailyTotals(std::string_view adapterName, int year, int month,
                     std::vector<QualityCounts>& out) const;
    void MonthlyTotals(std::string_view adapterName, int year,
                       std::vector<QualityCounts>& out) const;

  private:
    struct Recent {
        UsageDate date;
        std::size_t index = 0;
        bool valid = false;
    };
    std::size_t Position(const UsageDate& date, uint32_t adapter) const;
    // The adapter's record of `date`, made when missing; null for an unknown adapter.
    QualityCounts* Record(uint32_t adapter, const UsageDate& date);
    template <typename Visit>
    void ForRange(std::string_view adapterName, const UsageDate& first, const UsageDate& last,
                  Visit visit) const;

    std::vector<QualityAdapter> adapters_;
    std::vector<QualityDay> days_;
    std::vector<Recent> recent_; // per adapter: its last counted record
    uint64_t changes_ = 0;
};

} // namespace pg
