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
#include "core/usage/day_history.h"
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

// Every adapter counts toward the total of every adapter together.
inline bool QualityInEveryTotal(const QualityAdapter&) {
    return true;
}

class QualityHistory : public DayHistory<QualityAdapter, QualityDay, QualityCounts,
                                         &QualityDay::Counts, QualityInEveryTotal> {
  public:
    // One request of `adapter` sent on `day` (see QualityCounts::OnRequest).
    void OnRequest(uint32_t adapter, const UsageDate& day, bool answered, uint32_t rttMs) {
        if (QualityCounts* c = Record(adapter, day))
            c->OnRequest(answered, rttMs);
    }
    // One whole outage of `adapter` that began on `began` and lasted `seconds`.
    void OnOutage(uint32_t adapter, const UsageDate& began, uint64_t seconds) {
        if (QualityCounts* c = Record(adapter, began))
            c->OnOutage(seconds);
    }
};

} // namespace pg
