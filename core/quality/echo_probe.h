#pragma once
// Echo requests to one target, one a second, none of them waited for: each
// tick reads the requests whose answer or time-out came, oldest first, then
// sends the next. The requests travel through an EchoPort (ICMP on Windows,
// scripted in tests).
#include "core/graph/silent_seconds.h"
#include "core/quality/quality_meter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace pg {

// Requests that may be under way at once: one a second with a 1 s time-out
// whose end may come just after the next tick.
inline constexpr uint32_t kEchoSlots = 3;
inline constexpr uint32_t kEchoTimeoutMs = 1000;
inline constexpr uint32_t kEchoBytes = 32;

// What to ask and whom: one per adapter shown that has a target.
struct EchoTarget {
    uint32_t IfIndex = 0;
    std::string Adapter; // the adapter's name as its panel shows it
    std::string Host;    // the host the user set; empty: the default gateway
    std::string Address; // the address asked, dotted IPv4 or IPv6 text
    std::string Source;  // ask from this address of the adapter; empty: any
    bool V6 = false;
    friend bool operator==(const EchoTarget&, const EchoTarget&) = default;
};

// One target's requests, each in a slot of its own.
class EchoPort {
  public:
    virtual ~EchoPort() = default;
    // Sends a request whose answer lands in `slot`; false when it could not
    // be sent (no route, an error): then the slot stays free.
    virtual bool Start(uint32_t slot) = 0;
    // Without waiting: true once the slot's request is over, answered (with
    // its round trip) or not.
    virtual bool Done(uint32_t slot, bool& answered, uint32_t& rttMs) = 0;
};

class EchoPortMaker {
  public:
    virtual ~EchoPortMaker() = default;
    // A port for the target; null when none can be made (each request then counts as lost).
    virtual std::unique_ptr<EchoPort> Make(const EchoTarget& target) = 0;
};

// What the requests tell, as they are read.
class QualityEvents {
  public:
    virtual ~QualityEvents() = default;
    virtual void OnRequest(const EchoTarget& target, bool answered, uint32_t rttMs) = 0;
    virtual void OnOutage(const EchoTarget& target, const OutageEvent& event) = 0;
};

class EchoProbe {
  public:
    EchoProbe(EchoTarget target, std::unique_ptr<EchoPort> port);

    // Once a tick: the requests over since, oldest first, go into the meter
    // and to `events`; the next request is sent (one that cannot be, or that
    // finds every slot still busy, counts as lost); then a silence long
    // enough begins an outage. `seconds`: the history slots the tick made,
    // which the silence record moves by too.
    void Tick(uint64_t nowMs, QualityEvents& events, uint32_t seconds = 1);
    // Reads the requests over without counting them (a probe no longer shown).
    void Drain();
    // No request under way: the port may go.
    bool Idle() const { return oldest_ == sent_; }

    const EchoTarget& Target() const { return target_; }
    const QualityMeter& Meter() const { return meter_; }
    // One entry per history slot: silent when its tick read no answer, once
    // a first request's end was read (before that nothing is known).
    const SilentSeconds& Silence() const { return silence_; }
    // The history was cleared: its seconds' record goes with it.
    void ForgetSilence() { silence_.Clear(); }

  private:
    void Count(uint64_t sentMs, bool answered, uint32_t rttMs, QualityEvents& events);

    EchoTarget target_;
    std::unique_ptr<EchoPort> port_;
    QualityMeter meter_;
    SilentSeconds silence_;
    bool heard_ = false;                        // a request's end was read
    std::array<uint64_t, kEchoSlots> sentMs_{}; // by slot
    uint64_t sent_ = 0;   // requests started; the next goes into slot sent_ % kEchoSlots
    uint64_t oldest_ = 0; // the oldest request still under way
};

} // namespace pg
