/*
 * Runs a ring of request slots between two growing counters, reading from the oldest and sending
 * at the newest.
 */
#include "core/quality/echo_probe.h"

#include <utility>

namespace pg {

EchoProbe::EchoProbe(EchoTarget target, std::unique_ptr<EchoPort> port)
    : target_(std::move(target)), port_(std::move(port)) {}

void EchoProbe::Count(uint64_t sentMs, bool answered, uint32_t rttMs, QualityEvents& events) {
    const OutageEvent e = meter_.Record(sentMs, answered, rttMs);
    events.OnRequest(target_, answered, rttMs);
    if (e.What != OutageEvent::Kind::None)
        events.OnOutage(target_, e);
}

void EchoProbe::Tick(uint64_t nowMs, QualityEvents& events, uint32_t seconds) {
    bool answer = false;
    while (oldest_ != sent_) {
        const uint32_t slot = static_cast<uint32_t>(oldest_ % kEchoSlots);
        bool answered = false;
        uint32_t rtt = 0;
        // Stops at the first unfinished request, so results reach the meter in sending order.
        // Without a port nothing is ever started, the counters stay equal and this is not reached.
        if (!port_->Done(slot, answered, rtt))
            break;
        ++oldest_;
        heard_ = true;
        answer = answer || answered;
        Count(sentMs_[slot], answered, rtt, events);
    }
    const uint32_t slot = static_cast<uint32_t>(sent_ % kEchoSlots);
    // With 7 sent and the oldest at 4 all three slots are busy, so nothing is sent.
    if (port_ && sent_ - oldest_ < kEchoSlots && port_->Start(slot)) {
        sentMs_[slot] = nowMs;
        ++sent_;
    } else {
        heard_ = true;
        Count(nowMs, false, 0, events);
    }
    // Comes after the send, because a failed send also counts as a first result.
    silence_.Push(heard_ && !answer, seconds);
    const OutageEvent e = meter_.Check(nowMs);
    if (e.What != OutageEvent::Kind::None)
        events.OnOutage(target_, e);
}

void EchoProbe::Drain() {
    bool answered = false;
    uint32_t rtt = 0;
    while (oldest_ != sent_ &&
           port_->Done(static_cast<uint32_t>(oldest_ % kEchoSlots), answered, rtt))
        ++oldest_;
}

} // namespace pg
