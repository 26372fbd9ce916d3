/*
 * Keeps one probe per current target and a second list of dropped probes that still have requests
 * under way. SetTargets moves probes between the lists, and Tick measures with the first and
 * drains the second until each probe is idle.
 */
#include "core/quality/quality_watch.h"

#include <algorithm>

namespace pg {

void QualityWatch::SetTargets(std::span<const EchoTarget> targets) {
    std::vector<std::unique_ptr<EchoProbe>> next;
    next.reserve(targets.size());
    for (const EchoTarget& t : targets) {
        auto same = std::find_if(probes_.begin(), probes_.end(),
                                 [&](const auto& p) { return p && p->Target() == t; });
        // Moving a probe out leaves a null slot, which the search and the loop below must skip. A
        // repeated target therefore gets a probe of its own.
        if (same != probes_.end())
            next.push_back(std::move(*same));
        else
            next.push_back(std::make_unique<EchoProbe>(t, maker_.Make(t)));
    }
    for (auto& p : probes_) {
        if (p && !p->Idle())
            retiring_.push_back(std::move(p));
    }
    probes_ = std::move(next);
}

void QualityWatch::Tick(uint64_t nowMs, QualityEvents& events, uint32_t seconds) {
    for (auto& p : probes_)
        p->Tick(nowMs, events, seconds);
    for (auto& p : retiring_)
        p->Drain();
    std::erase_if(retiring_, [](const auto& p) { return p->Idle(); });
}

void QualityWatch::ForgetSilence() {
    for (auto& p : probes_)
        p->ForgetSilence();
}

const EchoProbe* QualityWatch::Find(uint32_t ifIndex) const {
    for (const auto& p : probes_) {
        if (p->Target().IfIndex == ifIndex)
            return p.get();
    }
    return nullptr;
}

} // namespace pg
