#include "cycle.h"

#include <gtest/gtest.h>

#include <string>

namespace pg::testing {
namespace {

TEST(SamplingErrors, AFailedReadChangesNothingButTheRedrawCounter) {
    for (uint32_t code : {kErrorInsufficientBuffer, kErrorNotSupported, 1u}) {
        Cycle cy;
        cy.ip.Add(1, 100, 100);
        cy.ip.Add(2, 100, 100);
        cy.Start(4000);
        cy.TickAll(40, 4);
        const TrafficStore before = cy.store;
        for (int t = 0; t < 5; ++t) {
            cy.ip.FailNext(code);
            cy.ip.Count(1, 40, 4);
            const TickOutcome o = cy.Tick();
            EXPECT_EQ(o.error, code);
            EXPECT_EQ(o.seconds, 0u) << "the history stood still";
            EXPECT_FALSE(o.failed);
            EXPECT_FALSE(o.redraw) << "no redraw check on a failed read";
        }
        EXPECT_EQ(cy.store.RedrawElapsed, before.RedrawElapsed + 5 * TickInterval);
        EXPECT_EQ(cy.store.InterfaceTable.dwNumEntries, 2u);
        for (uint32_t k : {0u, 1u, 2u})
            EXPECT_EQ(cy.At(k, 0).InOctets, before.History.At(k, 0).InOctets) << k;
        EXPECT_EQ(cy.Stats(0).RateIn, before.AdapterStats[0].RateIn);
        EXPECT_EQ(cy.Stats(0).AvgIn, before.AdapterStats[0].AvgIn);

        // The first good read redraws at once and resumes the history: the
        // five seconds of failed reads hold their average, one slot each.
        const TickOutcome good = cy.TickAll(40, 4);
        EXPECT_TRUE(good.redraw);
        EXPECT_EQ(good.error, 0u);
        EXPECT_EQ(good.seconds, 6u);
        EXPECT_EQ(cy.store.RedrawElapsed, 0u);
        for (uint32_t k = 0; k <= 6; ++k)
            EXPECT_EQ(cy.At(k, 0).InOctets, 100u + (7 - k) * 40) << k;
        EXPECT_EQ(cy.Stats(0).RateIn, 40u);
    }
}

TEST(SamplingErrors, AnExceptionGoesOnWithAnEmptyTable) {
    Cycle cy;
    cy.ip.Add(1, 100, 100);
    cy.Start(1000);
    cy.TickAll(40);
    const TAdapterStats stats = cy.Stats(0);
    const uint32_t newest = cy.At(0, 0).InOctets;

    cy.ip.ThrowNext("the table went away");
    const TickOutcome o = cy.TickAll(40);
    EXPECT_TRUE(o.failed);
    ASSERT_NE(o.message, nullptr);
    EXPECT_EQ(std::string(o.message), "the table went away");
    EXPECT_EQ(o.error, 0u);
    EXPECT_TRUE(o.redraw) << "the tick goes on to its redraw check";
    EXPECT_EQ(cy.store.InterfaceTable.dwNumEntries, 0u);
    EXPECT_EQ(cy.At(0, 0).InOctets, newest);
    EXPECT_EQ(cy.At(1, 0).InOctets, newest) << "the history advanced without new values";
    EXPECT_EQ(cy.Stats(0).RateIn, stats.RateIn);

    // Nothing matches the empty snapshot: one more tick without values.
    const TickOutcome next = cy.TickAll(40);
    EXPECT_FALSE(next.failed);
    EXPECT_EQ(next.message, nullptr);
    EXPECT_EQ(cy.At(0, 0).InOctets, newest);
    EXPECT_EQ(cy.Stats(0).RateIn, stats.RateIn);

    // The slot behind still holds the last stored counters: the rise of
    // three seconds counts over those three seconds.
    cy.TickAll(40);
    EXPECT_EQ(cy.At(0, 0).InOctets, newest + 3 * 40);
    EXPECT_EQ(cy.Stats(0).RateIn, 40u);
    cy.TickAll(40);
    EXPECT_EQ(cy.Stats(0).RateIn, 40u);
}

// Traffic goes on while reads fail: the first rates after them count the
// rise over all the seconds it came in, at every update speed, so that no
// rate (and no peak, which stays for the whole run) reads a multiple of it.
TEST(SamplingErrors, RatesAfterFailedReadsCoverTheirSeconds) {
    struct Gap {
        const char* name;
        int errors;  // reads that answer an error code (no slot advances)
        bool throws; // a read that throws (a slot without values, then one more)
    } gaps[] = {{"one error", 1, false},
                {"three errors", 3, false},
                {"an exception", 0, true},
                {"an error, then an exception", 1, true}};
    for (uint32_t period : {1000u, 4000u, 12000u, 40000u}) {
        for (const Gap& g : gaps) {
            Cycle cy;
            cy.ip.Add(1, 100, 100);
            cy.Start(period);
            const int b = static_cast<int>(period / 1000);
            for (int t = 0; t <= b; ++t)
                cy.TickAll(40, 4);
            ASSERT_EQ(cy.Stats(0).RateIn, 40u) << period;
            for (int e = 0; e < g.errors; ++e) {
                cy.ip.FailNext(kErrorNotSupported);
                cy.TickAll(40, 4);
            }
            if (g.throws) {
                cy.ip.ThrowNext("the table went away");
                cy.TickAll(40, 4);
            }
            // Until the gap has left the period behind every rate.
            for (int t = 0; t < b + 3; ++t) {
                cy.TickAll(40, 4);
                EXPECT_EQ(cy.Stats(0).RateIn, 40u) << period << " ms, " << g.name << ", tick " << t;
                EXPECT_EQ(cy.Stats(0).RateOut, 4u) << period << " ms, " << g.name << ", tick " << t;
            }
            EXPECT_EQ(cy.Stats(0).PeakIn, 40u) << period << " ms, " << g.name;
            EXPECT_EQ(cy.Stats(0).PeakOut, 4u) << period << " ms, " << g.name;

            // "Clear history" right after the gap starts as every reset does:
            // the whole period behind holds the reset's counters.
            for (int e = 0; e < g.errors; ++e) {
                cy.ip.FailNext(kErrorNotSupported);
                cy.TickAll(40, 4);
            }
            cy.clock.Advance(1000);
            cy.sampler.Reset(cy.store);
            cy.TickAll(40, 4);
            EXPECT_EQ(cy.Stats(0).RateIn, 40u / b) << period << " ms, " << g.name;
        }
    }
}

TEST(SamplingErrors, ALongMessageIsCutNotOverrun) {
    Cycle cy;
    cy.ip.Add(1);
    cy.Start(1000);
    const std::string longText(5000, 'x');
    cy.ip.ThrowNext(longText);
    const TickOutcome o = cy.Tick();
    ASSERT_TRUE(o.failed);
    const std::string got(o.message);
    EXPECT_GT(got.size(), 500u);
    EXPECT_EQ(got, longText.substr(0, got.size()));
}

// A read that fails inside the reset (at start-up or "Clear history") keeps
// the history's columns; the adapters resume one tick later, as after a
// failed tick, and their rates are right again after one period more.
TEST(SamplingErrors, AFailedReadInsideTheResetKeepsTheColumns) {
    struct Case {
        const char* name;
        bool startUp; // else a later reset over a running history
        bool throws;  // else an error code
    };
    const Case cases[] = {
        {"start-up, exception", true, true},
        {"start-up, error code", true, false},
        {"clear history, exception", false, true},
        {"clear history, error code", false, false},
    };
    for (const Case& c : cases) {
        Cycle cy;
        cy.ip.Add(1, 5000, 500);
        cy.ip.Add(2, 9000, 900);
        if (!c.startUp) {
            cy.Start(1000);
            cy.TickAll(40, 4);
        } else {
            cy.store.RefreshPeriod = 1000;
            cy.ip.GetIfTable(cy.store.InterfaceTable); // the adapter list's read
        }
        if (c.throws)
            cy.ip.ThrowNext("the table went away");
        else
            cy.ip.FailNext(kErrorNoData);
        cy.sampler.Reset(cy.store);
        EXPECT_EQ(cy.store.SampledSlots(), 2u) << c.name;
        EXPECT_EQ(cy.store.AdapterStats.size(), 2u) << c.name;
        cy.TickAll(40, 4);
        cy.TickAll(40, 4);
        for (std::size_t a = 0; a < 2; ++a) {
            EXPECT_EQ(cy.At(0, a).InOctets, cy.ip.rows[a].InOctets) << c.name << ", " << a;
            EXPECT_EQ(cy.At(0, a).OutOctets, cy.ip.rows[a].OutOctets) << c.name << ", " << a;
        }
        cy.TickAll(40, 4);
        EXPECT_EQ(cy.Stats(0).RateIn, 40u) << c.name;
        EXPECT_EQ(cy.Stats(1).RateOut, 4u) << c.name;
    }
}

} // namespace
} // namespace pg::testing
