/*
 * Counts requests and outages into a record, merges records and derives the mean and the loss from
 * them. Sum and number of round trips are kept apart, so merged records give a mean weighted by
 * answers.
 */
#include "core/quality/quality_day.h"

#include "core/usage/usage_history.h"

#include <algorithm>

namespace pg {

void QualityCounts::OnRequest(bool answered, uint32_t rttMs) {
    Requests = SaturatingAdd(Requests, 1);
    if (!answered) {
        Lost = SaturatingAdd(Lost, 1);
        return;
    }
    // Only answers get here, so the `rttMs` of a lost request never enters the mean or the
    // highest.
    RttSumMs += rttMs;
    RttCount = SaturatingAdd(RttCount, 1);
    RttMaxMs = std::max<uint64_t>(RttMaxMs, rttMs);
}

void QualityCounts::OnOutage(uint64_t seconds) {
    Outages = SaturatingAdd(Outages, 1);
    OutageSeconds = SaturatingAdd(OutageSeconds, seconds);
}

void QualityCounts::Add(const QualityCounts& more) {
    Requests = SaturatingAdd(Requests, more.Requests);
    Lost = SaturatingAdd(Lost, more.Lost);
    // One answer of 10 ms and three of 20 ms add up to 70 ms over 4, a mean of 17.5 rather than
    // 15.
    RttSumMs += more.RttSumMs;
    RttCount = SaturatingAdd(RttCount, more.RttCount);
    RttMaxMs = std::max(RttMaxMs, more.RttMaxMs);
    Outages = SaturatingAdd(Outages, more.Outages);
    OutageSeconds = SaturatingAdd(OutageSeconds, more.OutageSeconds);
}

std::optional<double> QualityCounts::MeanRttMs() const {
    if (RttCount == 0)
        return std::nullopt;
    return RttSumMs / static_cast<double>(RttCount);
}

std::optional<double> QualityCounts::LossPercent() const {
    if (Requests == 0)
        return std::nullopt;
    return 100.0 * static_cast<double>(std::min(Lost, Requests)) / static_cast<double>(Requests);
}

} // namespace pg
