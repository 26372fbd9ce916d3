// The machine sleeps: the time asleep is a break, neither traffic nor
// seconds of no traffic. The first read after it starts the rates afresh,
// the averages go on from where they stood, and the graph gives the break a
// column of its own.
#include "core/graph/history_graph.h"
#include "cycle.h"
#include "graph_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pg::testing {
namespace {

constexpr uint32_t kSpeeds[] = {1000, 4000, 12000, 40000};
constexpr uint64_t kRate = 3000;       // before the sleep
constexpr uint64_t kAfter = 2 * kRate; // after it
constexpr uint64_t kAsleep = 8ull * 3600 * 1000;

struct Slept {
    const char* name;
    bool counters64;
    bool reset; // the counters start again at wake-up
};

TEST(SleepBreak, TheTimeAsleepIsABreakAtEverySpeed) {
    const Slept sleeps[] = {{"counters go on", true, false},
                            {"counters reset", true, true},
                            {"32-bit counters reset", false, true}};
    for (const Slept& sl : sleeps) {
        for (uint32_t speed : kSpeeds) {
            const std::string what = std::string(sl.name) + " at " + std::to_string(speed);
            const uint32_t b = speed / 1000;
            Cycle cy;
            cy.ip.counters64 = sl.counters64;
            cy.ip.Add(1, 1000, 1000);
            cy.Start(speed);
            for (uint32_t t = 0; t < 2 * b + 2; ++t)
                cy.TickAll(kRate);
            cy.sampler.BeginBreak();
            EXPECT_TRUE(cy.sampler.BreakPending());
            // A tick on time before the machine sleeps is an ordinary one.
            cy.TickAll(kRate);
            EXPECT_TRUE(cy.sampler.BreakPending()) << what;
            EXPECT_FALSE(cy.store.History.Break(0)) << what;
            EXPECT_EQ(cy.Stats(0).RateIn, kRate) << what;
            const TAdapterStats before = cy.Stats(0);
            ASSERT_EQ(before.RateIn, kRate) << what;

            // Asleep: a timer message may come before the wake-up message.
            if (sl.reset)
                cy.ip.Row(1).InOctets = 17;
            else
                cy.ip.Count(1, 50'000'000, 0);
            cy.clock.Advance(kAsleep);
            EXPECT_FALSE(cy.sampler.Tick(cy.store).redraw) << what << ": nothing to show yet";
            EXPECT_FALSE(cy.sampler.BreakPending());
            const TAdapterStats& st = cy.Stats(0);
            EXPECT_TRUE(cy.store.History.Break(0)) << what;
            EXPECT_FALSE(cy.store.History.Break(1)) << what;
            EXPECT_EQ(st.RateIn, 0u) << what << ": nothing is measured across the break";
            EXPECT_EQ(st.PeakIn, before.PeakIn) << what;
            EXPECT_EQ(st.LowIn, before.LowIn) << what << ": no seconds of no traffic";
            EXPECT_DOUBLE_EQ(st.AvgIn, before.AvgIn) << what;
            EXPECT_EQ(cy.At(0, 0).InOctets, cy.ip.Row(1).InOctets) << what;

            // The first rates after waking are the real ones.
            for (uint32_t t = 0; t < 2 * b + 1; ++t) {
                const TickOutcome o = cy.TickAll(kAfter);
                EXPECT_EQ(o.redraw, t % b == 0) << what << ", tick " << t;
                EXPECT_EQ(cy.Stats(0).RateIn, kAfter) << what << ", tick " << t;
                EXPECT_TRUE(cy.store.History.Break(t + 1)) << what;
            }
            EXPECT_EQ(cy.Stats(0).PeakIn, kAfter) << what;
            EXPECT_EQ(cy.Stats(0).LowIn, before.LowIn) << what;
            EXPECT_LE(cy.Stats(0).AvgIn, static_cast<double>(kAfter)) << what;
            EXPECT_GT(cy.Stats(0).AvgIn, before.AvgIn) << what;

            // One graph column of its own, in the break colour, and no value
            // across it.
            constexpr Pixel kBlue = kTestGraphColours.Break;
            for (int step : {1, 5}) {
                GraphCanvas canvas;
                GraphResult g;
                GraphRequest req;
                req.Width = 300;
                req.Height = 40;
                req.GraphStep = step;
                req.PeriodSeconds = b;
                req.Counters64 = sl.counters64;
                req.Colours = kTestGraphColours;
                DrawHistoryGraph(canvas, cy.store.History, 0, req, g);
                EXPECT_EQ(g.MaxIn, kAfter) << what << ", step " << step;
                std::set<int> marked;
                for (int x = 0; x < req.Width; ++x) {
                    if (canvas.Pixels().At(x, 0) == kBlue) {
                        marked.insert(x);
                        for (int y = 0; y < req.Height; ++y)
                            EXPECT_EQ(canvas.Pixels().At(x, y), kBlue) << x << "," << y;
                    }
                }
                ASSERT_EQ(marked.size(), static_cast<std::size_t>(step)) << what << ", " << step;
                // It is the column that holds the break's slot.
                const int column = static_cast<int>((2 * b + 1) / b);
                EXPECT_EQ(*marked.rbegin(), req.Width - 1 - column * step) << what << ", " << step;
            }
        }
    }
}

// At the fastest speed the averages after the break are those of a run
// that never slept: the sleep adds no second and no traffic.
TEST(SleepBreak, AveragesGoOnAsIfThereHadBeenNoBreak) {
    auto run = [](bool sleeps) {
        Cycle cy;
        cy.ip.Add(1, 1000, 1000);
        cy.Start(1000);
        for (uint64_t r : {100, 700, 300, 900})
            cy.TickAll(static_cast<uint32_t>(r));
        if (sleeps) {
            cy.sampler.BeginBreak();
            cy.ip.Count(1, 9'000'000, 0);
            cy.clock.Advance(kAsleep);
            cy.sampler.Tick(cy.store);
        }
        for (uint64_t r : {200, 50, 800})
            cy.TickAll(static_cast<uint32_t>(r));
        return cy.Stats(0);
    };
    const TAdapterStats slept = run(true);
    const TAdapterStats awake = run(false);
    EXPECT_DOUBLE_EQ(slept.AvgIn, awake.AvgIn);
    EXPECT_EQ(slept.PeakIn, awake.PeakIn);
    EXPECT_EQ(slept.LowIn, awake.LowIn);
    EXPECT_EQ(slept.RateIn, awake.RateIn);
}

// Woken without a late tick (the resume message first, or a short sleep):
// the next read takes the break; woken without a suspend, nothing breaks.
TEST(SleepBreak, TheResumeMessageTakesTheBreakWithoutALateTick) {
    for (bool suspended : {true, false}) {
        Cycle cy;
        cy.ip.Add(1, 1000, 1000);
        cy.Start(1000);
        cy.TickAll(500);
        if (suspended)
            cy.sampler.BeginBreak();
        cy.sampler.EndBreak();
        EXPECT_EQ(cy.sampler.BreakPending(), suspended);
        cy.TickAll(500);
        EXPECT_EQ(cy.store.History.Break(0), suspended) << suspended;
        EXPECT_EQ(cy.Stats(0).RateIn, suspended ? 0u : 500u) << suspended;
        cy.TickAll(500);
        EXPECT_EQ(cy.Stats(0).RateIn, 500u) << suspended;
        EXPECT_FALSE(cy.sampler.BreakPending());
    }
}

// "Clear history" forgets a break with the rest.
TEST(SleepBreak, AResetLeavesNoBreak) {
    Cycle cy;
    cy.ip.Add(1, 1000, 1000);
    cy.Start(4000);
    cy.TickAll(10);
    cy.sampler.BeginBreak();
    cy.clock.Advance(60000);
    cy.sampler.Tick(cy.store);
    ASSERT_TRUE(cy.store.History.Break(0));
    cy.clock.Advance(1000);
    cy.sampler.Reset(cy.store);
    for (uint32_t s = 0; s < HistorySlots; ++s)
        ASSERT_FALSE(cy.store.History.Break(s)) << s;
    cy.TickAll(400);
    EXPECT_EQ(cy.Stats(0).RateIn, 100u) << "a reset's whole period holds its counters";
}

} // namespace
} // namespace pg::testing
