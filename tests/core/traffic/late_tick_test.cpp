// A program held still (a busy machine, a paused virtual machine, modern
// standby) gets one late timer tick for the whole time: its rates are the
// rise over the real time between the samples, and the seconds it missed
// hold the gap's average, so that no spike rules the peak or the graph.
#include "core/graph/history_graph.h"
#include "cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace pg::testing {
namespace {

constexpr uint32_t kSpeeds[] = {1000, 4000, 12000, 40000};
constexpr uint64_t kIn = 202'000; // bytes per second, as the stall measured under Wine
constexpr uint64_t kOut = 20'200;

struct HeldRun {
    Cycle cy;
    uint64_t counted = 0; // bytes of the ticks' increments, received
    uint64_t arrived = 0; // bytes the interface counted since the start
    TickOutcome last;

    void Steady(uint64_t ms) {
        cy.ip.Count(1, kIn * ms / 1000, kOut * ms / 1000);
        arrived += kIn * ms / 1000;
        cy.clock.Advance(ms);
        last = cy.sampler.Tick(cy.store);
        for (const TickIncrement& inc : cy.sampler.TickIncrements())
            counted += inc.In;
    }
};

TEST(LateTick, RatesStayTrueAtEverySpeedAndTheMissedSecondsHoldTheAverage) {
    struct Late {
        const char* name;
        uint64_t ms;     // from the last tick to the late one
        uint32_t filled; // slots the late tick adds besides its own
    };
    const Late lates[] = {
        {"a timer message 300 ms late", 1300, 0},
        {"exactly 500 ms late: one second more", 1500, 1},
        {"600 ms late: one second more", 1600, 1},
        {"held 40 s", 40000, 39},
        {"held 40.4 s", 40400, 39},
        // Beyond the history's length every slot holds the gap's average.
        {"held 4 hours", 4 * 3600 * 1000, 4 * 3600 - 1},
    };
    for (bool counters64 : {true, false}) {
        for (uint32_t speed : kSpeeds) {
            for (const Late& late : lates) {
                const std::string what = std::string(late.name) + " at " + std::to_string(speed) +
                                         " ms, 64-bit " + std::to_string(counters64);
                HeldRun r;
                r.cy.ip.counters64 = counters64;
                r.cy.ip.Add(1, 1000, 1000);
                r.cy.Start(speed);
                const uint32_t b = speed / 1000;
                for (uint32_t t = 0; t < b + 2; ++t)
                    r.Steady(1000);
                ASSERT_EQ(r.cy.Stats(0).RateIn, kIn) << what;
                const uint64_t before = r.cy.At(0, 0).InOctets;
                // Over a longer period the first rates after the reset span
                // fewer seconds of traffic: the low and the average start below.
                const TAdapterStats held = r.cy.Stats(0);

                r.Steady(late.ms);
                // The slots it made, as the silence record moves by them.
                EXPECT_EQ(r.last.seconds, std::min(late.filled + 1, HistorySlots)) << what;
                const TAdapterStats& st = r.cy.Stats(0);
                EXPECT_EQ(st.RateIn, kIn) << what;
                EXPECT_EQ(st.RateOut, kOut) << what;
                EXPECT_EQ(st.PeakIn, kIn) << what;
                EXPECT_EQ(st.LowIn, held.LowIn) << what;
                EXPECT_GE(st.AvgIn, held.AvgIn) << what;
                EXPECT_LE(st.AvgIn, static_cast<double>(kIn)) << what;
                if (b == 1) {
                    EXPECT_DOUBLE_EQ(st.AvgIn, static_cast<double>(kIn)) << what;
                }
                // Each missed second holds an even share of the rise.
                const uint64_t rise = kIn * late.ms / 1000;
                const uint64_t mask = counters64 ? ~uint64_t{0} : 0xFFFFFFFFu;
                const uint64_t whole = late.filled + 1;
                for (uint32_t k = 0; k <= late.filled && k < HistorySlots; ++k) {
                    const uint64_t share =
                        rise / whole * (whole - k) + rise % whole * (whole - k) / whole;
                    EXPECT_EQ(r.cy.At(k, 0).InOctets, (before + share) & mask)
                        << what << ", slot " << k;
                }
                if (late.filled + 1 < HistorySlots) {
                    EXPECT_EQ(r.cy.At(late.filled + 1, 0).InOctets, before & mask) << what;
                }

                for (uint32_t t = 0; t < b + 2; ++t) {
                    r.Steady(1000);
                    EXPECT_EQ(r.last.seconds, 1u) << what << ", tick " << t;
                    EXPECT_EQ(r.cy.Stats(0).RateIn, kIn) << what << ", tick " << t;
                }
                EXPECT_EQ(r.cy.Stats(0).PeakIn, kIn) << what;
                // The graph's columns and scale see the true rate only.
                GraphCanvas canvas;
                GraphResult g;
                GraphRequest req;
                req.Width = 400;
                req.Height = 60;
                req.PeriodSeconds = b;
                req.Counters64 = counters64;
                DrawHistoryGraph(canvas, r.cy.store.History, 0, req, g);
                // A tick less than half a second late keeps its one slot, whose
                // column shows the rise of its 1.3 s; a filled gap's seconds
                // are within a rounding of a second.
                if (b > 1 || late.filled > 0) {
                    EXPECT_LE(g.MaxIn, kIn * 6 / 5) << what;
                }
                EXPECT_GE(g.MaxIn, kIn) << what;
                // The usage counts every byte, whatever the history shows.
                EXPECT_EQ(r.counted, r.arrived) << what;
            }
        }
    }
}

// Nothing arrived before the stall, a burst came while held: the burst's
// average is the record, not its sum over one second.
TEST(LateTick, ABurstWhileHeldIsSpreadOverItsSeconds) {
    for (uint32_t speed : kSpeeds) {
        Cycle cy;
        cy.ip.Add(1, 1000, 1000);
        cy.Start(speed);
        for (uint32_t t = 0; t < speed / 1000 + 1; ++t)
            cy.Tick();
        cy.ip.Count(1, 40 * 5000, 0);
        cy.clock.Advance(40000);
        cy.sampler.Tick(cy.store);
        EXPECT_EQ(cy.Stats(0).PeakIn, 5000u) << speed;
        EXPECT_EQ(cy.Stats(0).RateIn, 5000u) << speed;
        EXPECT_EQ(cy.Stats(0).LowIn, 0u) << speed;
    }
}

} // namespace
} // namespace pg::testing
