#pragma once
// The floor's share of connection quality: one echo request a second to each
// adapter's IPv4 default gateway, read at the next tick without waiting, as
// the program does with measuring on (its default). Nothing is shown.
#include "core/quality/quality_watch.h"
#include "quality/icmp_port.h"

namespace pg::floor {

class FloorEcho : private QualityEvents {
  public:
    FloorEcho(); // the gateways of the adapters at the start
    void Tick();

  private:
    void OnRequest(const EchoTarget&, bool, uint32_t) override {}
    void OnOutage(const EchoTarget&, const OutageEvent&) override {}

    quality::IcmpPortMaker maker_;
    QualityWatch watch_{maker_};
};

} // namespace pg::floor
