// An adapter that goes away and comes back under another interface index
// with the same GUID (a USB adapter plugged again, a VPN connected again)
// gets its column back: history, totals and statistics go on.
#include "cycle.h"

#include <gtest/gtest.h>

#include <string>

namespace pg::testing {
namespace {

std::array<uint8_t, 16> Guid(uint8_t seed) {
    std::array<uint8_t, 16> g{};
    for (uint8_t b = 0; b < 16; ++b)
        g[b] = static_cast<uint8_t>(seed + b);
    return g;
}

TEST(Rejoin, TheSameGuidUnderAnotherIndexGetsItsColumnBack) {
    struct Case {
        const char* name;
        uint64_t backIn; // the row's counter when it comes back
        uint8_t backGuid;
        bool rejoins;
    };
    const Case cases[] = {
        {"counters started again", 100, 7, true},
        {"counters went on", 9'000'000, 7, true},
        {"another adapter", 100, 8, false},
        {"no GUID (32-bit table)", 100, 0, false},
    };
    for (uint32_t speed : {1000u, 4000u}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + " at " + std::to_string(speed);
            Cycle cy;
            cy.ip.Add(2, 1000, 1000).InterfaceGuid = Guid(3);
            IfRow& usb = cy.ip.Add(5, 50'000, 1000);
            usb.InterfaceGuid = c.backGuid == 0 ? std::array<uint8_t, 16>{} : Guid(7);
            cy.Start(speed);
            for (int t = 0; t < 8; ++t) {
                cy.ip.Count(2, 10, 0);
                cy.ip.Count(5, 4000, 0);
                cy.Tick();
            }
            const TAdapterStats before = cy.Stats(1);
            const uint64_t neighbourStart = cy.Stats(0).StartTickMs;
            const uint64_t total = cy.At(0, 1).InOctets;
            ASSERT_EQ(before.RateIn, 4000u) << what;

            cy.ip.Remove(5); // unplugged
            for (int t = 0; t < 3; ++t)
                cy.Tick();
            IfRow& back = cy.ip.Add(9, c.backIn, 10);
            back.InterfaceGuid = c.backGuid == 0 ? std::array<uint8_t, 16>{} : Guid(c.backGuid);
            cy.Tick();
            // Nothing is measured yet on the tick it comes back: no rate from
            // before it left.
            EXPECT_EQ(cy.Stats(1).RateIn, 0u) << what;
            for (int t = 0; t < 6; ++t) {
                cy.ip.Count(9, 4000, 0);
                cy.Tick();
            }
            const TAdapterStats& st = cy.Stats(1);
            EXPECT_EQ(st.IfIndex, 9u) << what;
            if (c.rejoins) {
                EXPECT_EQ(cy.At(0, 1).InOctets, total + 6 * 4000) << what << ": totals go on";
                EXPECT_EQ(cy.At(10, 1).InOctets, total) << what << ": the history still holds it";
                EXPECT_EQ(cy.At(14, 1).InOctets, total - 4 * 4000) << what;
                EXPECT_EQ(st.RateIn, 4000u) << what;
                EXPECT_EQ(st.PeakIn, before.PeakIn) << what;
                EXPECT_EQ(st.StartTickMs, before.StartTickMs) << what << ": the same statistics";
            } else {
                EXPECT_EQ(cy.At(0, 1).InOctets, c.backIn + 6 * 4000) << what << ": a new start";
                EXPECT_EQ(cy.At(14, 1).InOctets, c.backIn) << what;
                EXPECT_NE(st.StartTickMs, before.StartTickMs) << what;
            }
            // The row before it kept its own column throughout.
            EXPECT_EQ(cy.Stats(0).IfIndex, 2u) << what;
            EXPECT_EQ(cy.Stats(0).StartTickMs, neighbourStart) << what;
            EXPECT_EQ(cy.At(10, 0).InOctets, 1000u + 8 * 10) << what;
        }
    }
}

} // namespace
} // namespace pg::testing
