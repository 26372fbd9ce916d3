#pragma once
// Which probe speaks for the machine when no adapter is picked: the one of
// the adapter the system sends through first.
#include "core/quality/echo_probe.h"
#include "core/traffic/ip_helper.h"

#include <memory>
#include <span>

namespace pg {

// The probe (of those given, in the order the adapters are shown) whose
// adapter has the IPv4 default route with the lowest metric, the first shown
// on a tie; with no such route the first probe; null when there is none.
const EchoProbe* DefaultRouteProbe(std::span<const std::unique_ptr<EchoProbe>> probes,
                                   std::span<const DefaultRoute> routes);

} // namespace pg
