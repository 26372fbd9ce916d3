#pragma once
// The echo probes of the adapters shown: made when a target appears, kept
// (with their figures) while it stays, and let go once their requests are
// over when it leaves. A steady tick allocates nothing.
#include "core/quality/echo_probe.h"

#include <memory>
#include <span>
#include <vector>

namespace pg {

class QualityWatch {
  public:
    explicit QualityWatch(EchoPortMaker& maker) : maker_(maker) {}

    // The targets from now on (none: measuring is off). A probe whose
    // target is among them goes on as it was.
    void SetTargets(std::span<const EchoTarget> targets);
    // Once a tick, whatever the window shows; `seconds` as EchoProbe::Tick.
    void Tick(uint64_t nowMs, QualityEvents& events, uint32_t seconds = 1);
    // The history was cleared: every probe forgets which seconds were silent.
    void ForgetSilence();
    // The probe of an adapter, or null when it has no target.
    const EchoProbe* Find(uint32_t ifIndex) const;
    std::span<const std::unique_ptr<EchoProbe>> Probes() const { return probes_; }
    // Probes let go whose requests are still under way.
    size_t Retiring() const { return retiring_.size(); }

  private:
    EchoPortMaker& maker_;
    std::vector<std::unique_ptr<EchoProbe>> probes_;
    std::vector<std::unique_ptr<EchoProbe>> retiring_;
};

} // namespace pg
