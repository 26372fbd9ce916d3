/*
 * Looks up each probe's adapter among the default routes and keeps the lowest metric, falling back
 * to the first probe. The result points into the caller's probes and lives no longer than they do.
 */
#include "core/quality/default_route_probe.h"

namespace pg {

const EchoProbe* DefaultRouteProbe(std::span<const std::unique_ptr<EchoProbe>> probes,
                                   std::span<const DefaultRoute> routes) {
    const EchoProbe* best = nullptr;
    // Not compared until a first match has set it.
    uint32_t bestMetric = 0;
    for (const auto& probe : probes) {
        for (const DefaultRoute& route : routes) {
            if (route.IfIndex != probe->Target().IfIndex)
                continue;
            // Strictly lower: on a tie the adapter shown first stays.
            if (!best || route.Metric < bestMetric) {
                best = probe.get();
                bestMetric = route.Metric;
            }
        }
    }
    if (best)
        return best;
    return probes.empty() ? nullptr : probes.front().get();
}

} // namespace pg
