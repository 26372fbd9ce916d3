/*
 * Follows one target through a ring of its latest results, running totals and an outage state.
 * Record stores each result and notes when a silence starts; Check turns a long enough silence
 * into an outage, and the next answer recorded ends it. Over reads the ring, SinceStart the
 * totals.
 */
#include "core/quality/quality_meter.h"

#include "core/common/rounding.h"

namespace pg {

namespace {

uint32_t Percent(uint64_t part, uint64_t whole) {
    return whole ? RoundToU32(100.0 * static_cast<double>(part) / static_cast<double>(whole)) : 0;
}

} // namespace

OutageEvent QualityMeter::Record(uint64_t sentMs, bool answered, uint32_t rttMs) {
    Result& r = ring_[next_];
    r = {sentMs + rttMs, answered ? rttMs : 0, answered};
    next_ = (next_ + 1) % kLossWindowRequests;
    if (filled_ < kLossWindowRequests)
        ++filled_;
    ++requests_;
    OutageEvent event;
    if (!answered) {
        ++lost_;
        // Later losses of the same silence leave its start alone, so an outage is measured from
        // the first unanswered request.
        if (!silent_) {
            silent_ = true;
            silentSince_ = sentMs;
        }
        return event;
    }
    lowest_ = replies_ == 0 || rttMs < lowest_ ? rttMs : lowest_;
    highest_ = rttMs > highest_ ? rttMs : highest_;
    ++replies_;
    rttSum_ += rttMs;
    if (outage_) {
        const uint64_t end = sentMs + rttMs;
        event.What = OutageEvent::Kind::Ended;
        event.StartMs = silentSince_;
        // Silent since 5000 and answered at 39020 makes 34.02 s, so 34.
        event.Seconds = end > silentSince_ ? RoundToU64((end - silentSince_) / 1000.0) : 0;
    }
    silent_ = outage_ = false;
    return event;
}

OutageEvent QualityMeter::Check(uint64_t nowMs) {
    OutageEvent event;
    // Silent since 5000, the outage begins at the first check from 15000 on; a silence answered
    // before such a check yields no event.
    if (silent_ && !outage_ && nowMs >= silentSince_ + kOutageAfterMs) {
        outage_ = true;
        event.What = OutageEvent::Kind::Began;
        event.StartMs = silentSince_;
    }
    return event;
}

QualityNow QualityMeter::Over(uint64_t nowMs, uint64_t windowMs) const {
    QualityNow now;
    uint64_t lost = 0, sum = 0, replies = 0;
    for (uint32_t i = 0; i < filled_; ++i) {
        const Result& r = ring_[i];
        // Loss takes every filled slot whatever its age; the window limits only the replies. At
        // 20000 with a window of 10000, a reply that came at 10001 counts and one at 10000 does
        // not.
        if (!r.Answered) {
            ++lost;
        } else if (r.AnsweredMs + windowMs > nowMs) {
            ++replies;
            sum += r.RttMs;
        }
    }
    now.Answered = replies > 0;
    now.MeanRttMs = replies ? static_cast<double>(sum) / static_cast<double>(replies) : 0;
    now.Requests = filled_;
    now.LossPercent = Percent(lost, filled_);
    return now;
}

QualitySinceStart QualityMeter::SinceStart() const {
    QualitySinceStart s;
    s.Requests = requests_;
    s.Lost = lost_;
    s.LowestRttMs = lowest_;
    s.HighestRttMs = highest_;
    s.MeanRttMs = replies_ ? static_cast<double>(rttSum_) / static_cast<double>(replies_) : 0;
    s.LossPercent = Percent(lost_, requests_);
    return s;
}

} // namespace pg
