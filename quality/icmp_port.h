#pragma once
// Echo ports over ICMP: IcmpSendEcho2 (from the adapter's own address when
// one is given, IcmpSendEcho2Ex) and Icmp6SendEcho2, each request with an
// event of its own that the next tick reads without waiting.
#include "core/quality/echo_probe.h"

#include <memory>

namespace pg::quality {

class IcmpPortMaker final : public EchoPortMaker {
  public:
    // Null when the target's address is no IPv4 or IPv6 address or the
    // system gives no ICMP handle.
    std::unique_ptr<EchoPort> Make(const EchoTarget& target) override;
};

} // namespace pg::quality
