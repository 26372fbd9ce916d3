/*
 * Checks which of the shown probes is picked: the one whose adapter has the lowest default route
 * metric, or the first shown when no route fits. Each case builds its probes in the shown order
 * and compares the chosen adapter's index.
 */
#include "core/quality/default_route_probe.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using pg::DefaultRoute;

struct Case {
    const char* what;
    std::vector<uint32_t> shown; // the probes' adapters, in the order shown
    std::vector<DefaultRoute> routes;
    uint32_t expected; // the chosen probe's adapter; 0: none
};

TEST(DefaultRouteProbe, TakesTheShownAdapterWithTheLowestDefaultRouteMetric) {
    // The tie lists adapter 9's route first, so 7 can win only by the shown order. With two routes
    // for 7, going by its first, 40, would wrongly pick 9 at 30.
    const Case cases[] = {
        {"no probe", {}, {{7, 1}}, 0},
        {"no route: the first shown", {7, 9}, {}, 7},
        {"one route", {7, 9}, {{9, 25}}, 9},
        {"two, the later one lower", {7, 9}, {{7, 50}, {9, 10}}, 9},
        {"two, the earlier one lower", {7, 9}, {{9, 50}, {7, 10}}, 7},
        {"a tie: the first shown", {7, 9}, {{9, 20}, {7, 20}}, 7},
        {"the route of an adapter without a probe", {7, 9}, {{4, 1}, {9, 30}}, 9},
        {"only routes of adapters without a probe", {7, 9}, {{4, 1}, {5, 2}}, 7},
        {"two routes of one adapter: its lower counts", {7, 9}, {{7, 40}, {9, 30}, {7, 5}}, 7},
        {"metric zero", {7, 9}, {{7, 1}, {9, 0}}, 9},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<pg::EchoProbe>> probes;
        for (uint32_t index : c.shown) {
            pg::EchoTarget target;
            target.IfIndex = index;
            // The probes are never ticked here, so they get no port.
            probes.push_back(std::make_unique<pg::EchoProbe>(target, nullptr));
        }
        const pg::EchoProbe* chosen = pg::DefaultRouteProbe(probes, c.routes);
        EXPECT_EQ(chosen ? chosen->Target().IfIndex : 0u, c.expected) << c.what;
    }
}

} // namespace
