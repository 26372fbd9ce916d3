#include "cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace pg::testing {
namespace {

constexpr uint32_t High = 1000, Medium = 4000, Low = 12000, VeryLow = 40000;

// One rate rule for either table: a fall of the counter reads 0, a wrap in
// the 32-bit table (today's rule) as a reset in the 64-bit one; only the
// 64-bit table holds counts beyond 2^32. `rate32` is the rate where the
// system has only the 32-bit table (the same counts modulo 2^32).
TEST(SamplingRate, OverThePeriodWithWrapsAndHalvesToEven) {
    constexpr uint64_t G = 1ull << 30;
    struct Case {
        const char* name;
        uint32_t period;
        uint64_t older, newer, rate64, rate32;
    };
    const Case cases[] = {
        {"one second", High, 1000, 1250, 250, 250},
        {"four seconds", Medium, 1000, 2000, 250, 250},
        {"forty seconds", VeryLow, 1, 4001, 100, 100},
        {"2.5 goes to 2", Medium, 100, 110, 2, 2},
        {"3.5 goes to 4", Medium, 100, 114, 4, 4},
        {"no traffic", Low, 777, 777, 0, 0},
        {"older counter 0 (a fresh interface)", High, 0, 5000, 5000, 5000},
        {"fell from near 4 GB", High, 4294967000u, 200, 0, 0},
        {"system reset the counter", Medium, 90000, 10, 0, 0},
        {"largest difference", High, 1, 4294967295u, 4294967294u, 4294967294u},
        {"no speed applied counts as one second", 0, 1000, 1300, 300, 300},
        {"below a second counts as one second", 500, 1000, 1300, 300, 300},
        {"5 GiB in one second", High, 1, 5 * G + 1, 5 * G, G},
        {"across 2^32 and on", High, 4 * G - 100, 4 * G + 900, 1000, 0},
        {"40 GiB over 40 seconds", VeryLow, 3 * G, 43 * G, G, 0},
        {"2^64 - 1 reached", High, UINT64_MAX - 2000, UINT64_MAX, 2000, 2000},
        // Beyond 2^53 a double cannot hold every rise: the rate is the exact quotient.
        {"a rise near 2^64 in a second", High, 12, UINT64_MAX - 250, UINT64_MAX - 262, 4294967033u},
        {"a rise beyond 2^53 over four seconds", Medium, 1, (1ull << 55) + 5, (1ull << 53) + 1, 1},
        // 6 TB is 0 modulo 2^32: the 32-bit table shows a rise from 0.
        {"reset from 6 TB", Medium, 6000 * G, 4000, 0, 1000},
        {"reset to 0", High, 5 * G, 0, 0, 0},
    };
    for (bool counters64 : {false, true}) {
        for (const Case& c : cases) {
            Cycle cy;
            cy.ip.counters64 = counters64;
            cy.ip.Add(7, c.older, c.older);
            cy.Start(c.period); // every slot now holds `older`
            cy.ip.Row(7).InOctets = c.newer;
            cy.ip.Row(7).OutOctets = c.newer;
            cy.Tick();
            const uint64_t rate = counters64 ? c.rate64 : c.rate32;
            const uint64_t newest = counters64 ? c.newer : static_cast<uint32_t>(c.newer);
            EXPECT_EQ(cy.Stats(0).RateIn, rate) << c.name << ", 64-bit " << counters64;
            EXPECT_EQ(cy.Stats(0).RateOut, rate) << c.name << ", 64-bit " << counters64;
            EXPECT_EQ(cy.At(0, 0).InOctets, newest) << c.name << ", 64-bit " << counters64;
        }
    }
}

// An interface whose counters read 0 at the reset, or that comes up with
// counters from 0 after it, shows its traffic from the first redraw on, at
// every speed: a 0 in an older slot is a reading, not a missing sample.
TEST(SamplingRate, CountersFromZeroShowTheFirstPeriodsTraffic) {
    for (uint32_t period : {High, Medium, Low, VeryLow}) {
        for (bool later : {false, true}) {
            Cycle cy;
            if (later)
                cy.ip.Add(2, 70000, 7000);
            else
                cy.ip.Add(5, 0, 0);
            cy.Start(period);
            if (later) {
                cy.ip.Add(5, 0, 0); // comes up after the reset: its first tick samples it
                cy.Tick();
            }
            bool redrawn = false;
            while (!redrawn) {
                redrawn = cy.TickAll(2000, 400).redraw;
            }
            const TAdapterStats& st = cy.Stats(later ? 1 : 0);
            EXPECT_GT(st.RateIn, 0u) << period << (later ? ", came up later" : ", at the reset");
            EXPECT_GT(st.RateOut, 0u) << period << (later ? ", came up later" : ", at the reset");
            for (uint32_t t = 0; t < period / 1000; ++t)
                cy.TickAll(2000, 400);
            EXPECT_EQ(cy.Stats(later ? 1 : 0).RateIn, 2000u) << period;
            EXPECT_EQ(cy.Stats(later ? 1 : 0).RateOut, 400u) << period;
        }
    }
}

// 2000 bytes a second from just below 2^32 at Medium speed. The 32-bit
// table wraps on the 6th tick; the 64-bit one goes on past 2^32, and a reset
// of its counter (the interface restarted) reads 0 as the wrap did. Ticks 1-3
// see the reset sample 4 slots back (ramp), then the full rate, and after a
// fall b ticks of 0 while the slot b back holds the larger value.
TEST(SamplingRate, AFallGivesZeroForPeriodTicksAndSparesThePeak) {
    struct Case {
        const char* name;
        bool counters64;
        int resetAt; // tick whose counter starts again from 0; -1: none
        std::vector<uint64_t> rates;
    };
    const Case cases[] = {
        {"32-bit wrap", false, -1, {500, 1000, 1500, 2000, 2000, 0, 0, 0, 0, 2000, 2000, 2000}},
        {"64-bit past 2^32",
         true,
         -1,
         {500, 1000, 1500, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000}},
        {"64-bit reset", true, 6, {500, 1000, 1500, 2000, 2000, 2000, 0, 0, 0, 0, 2000, 2000}},
    };
    for (const Case& c : cases) {
        Cycle cy;
        cy.ip.counters64 = c.counters64;
        cy.ip.Add(3, 4294967295u - 10000);
        cy.Start(Medium);
        std::vector<uint64_t> rates;
        for (int t = 0; t < 12; ++t) {
            if (t == c.resetAt)
                cy.ip.Row(3).InOctets = 0;
            cy.TickAll(2000);
            rates.push_back(cy.Stats(0).RateIn);
        }
        EXPECT_EQ(rates, c.rates) << c.name;
        EXPECT_EQ(cy.Stats(0).PeakIn, 2000u) << c.name;
        const bool fell = *std::min_element(c.rates.begin(), c.rates.end()) == 0;
        EXPECT_EQ(cy.Stats(0).LowIn, fell ? 0u : 500u) << c.name;
        EXPECT_LT(cy.Stats(0).AvgIn, 2000.0) << c.name;
    }
}

TEST(SamplingAverages, ElapsedSecondsDecideRestartOrBlend) {
    struct Case {
        uint64_t msSinceStart; // of the row's statistics, at the tick
        double avg;
        uint32_t low;
    };
    // After the reset the statistics are 0; the tick a second later brings a
    // rate of 900, with the statistics begun `msSinceStart` before it.
    const Case cases[] = {
        {400, 900, 900},       // l 0: restart at the rate
        {1499, 900, 900},      // l 1
        {1500, 300, 0},        // l 2 (1.5 to even): (2*0 + 900) / 3
        {2500, 300, 0},        // 2.5 to even is 2 as well
        {3500, 180, 0},        // l 4
        {8999, 900.0 / 10, 0}, // l 9
    };
    for (const Case& c : cases) {
        Cycle cy;
        cy.ip.Add(1, 5000, 5000);
        cy.Start(High);
        ASSERT_EQ(cy.Stats(0).AvgIn, 0.0);
        cy.ip.Count(1, 900, 900);
        cy.store.AdapterStats[0].StartTickMs = cy.clock.mono + 1000 - c.msSinceStart;
        cy.Tick();
        const TAdapterStats& s = cy.Stats(0);
        ASSERT_EQ(s.RateIn, 900u);
        EXPECT_DOUBLE_EQ(s.AvgIn, c.avg) << c.msSinceStart;
        EXPECT_DOUBLE_EQ(s.AvgOut, c.avg) << c.msSinceStart;
        EXPECT_EQ(s.LowIn, c.low) << c.msSinceStart;
        EXPECT_EQ(s.LowOut, c.low);
        EXPECT_EQ(s.PeakIn, 900u);
        EXPECT_EQ(s.PeakOut, 900u);
    }
}

// The averages run on the monotonic clock: moving the wall clock (the user
// sets the time, daylight saving starts or ends) changes nothing in them.
TEST(SamplingAverages, WallClockJumpsDoNotFreezeOrSkewThem) {
    const double jumps[] = {-1.0, -1.0 / 24, 1.0 / 24, 3650.0};
    auto run = [](double jump) {
        Cycle cy;
        cy.ip.Add(1, 1000, 1000);
        cy.Start(High);
        const double started = cy.store.StartTime;
        for (int t = 0; t < 30; ++t) {
            if (t == 10)
                cy.clock.wall += jump;
            cy.TickAll(t < 20 ? 100 : 4100, 50);
        }
        EXPECT_EQ(cy.store.StartTime, started) << "the shown start stays the reset moment";
        return cy.Stats(0);
    };
    const TAdapterStats steady = run(0);
    // Not frozen: the last ten seconds at 4100 pulled the average well up.
    EXPECT_GT(steady.AvgIn, 1000.0);
    for (double jump : jumps) {
        const TAdapterStats s = run(jump);
        EXPECT_DOUBLE_EQ(s.AvgIn, steady.AvgIn) << jump;
        EXPECT_DOUBLE_EQ(s.AvgOut, steady.AvgOut) << jump;
        EXPECT_EQ(s.PeakIn, 4100u);
        EXPECT_EQ(s.LowIn, steady.LowIn);
    }
}

// A row that appears after the reset keeps statistics of its own: average,
// low and peak start with its first sample and blend over its own seconds,
// and its hint names that moment. The row present at the reset keeps the
// reset's origin.
TEST(SamplingAverages, ARowThatAppearsLaterAveragesOverItsOwnSeconds) {
    struct Case {
        int quietSeconds; // after the reset, before the second row appears
        int busySeconds;  // then both rows carry 8000 bytes a second
    };
    for (Case c : {Case{5, 10}, Case{600, 60}, Case{36000, 3600}}) {
        Cycle cy;
        cy.ip.Add(1, 1000, 1000);
        cy.Start(High);
        const double resetWall = cy.store.StartTime;
        for (int t = 0; t < c.quietSeconds; ++t)
            cy.TickAll(0);
        cy.ip.Add(2, 70000, 70000);
        const double seenWall = cy.clock.wall + 1000 / 86400000.0;
        for (int t = 0; t < c.busySeconds; ++t)
            cy.TickAll(8000, 800);
        const TAdapterStats& late = cy.Stats(1);
        EXPECT_DOUBLE_EQ(late.AvgIn, 8000) << c.quietSeconds;
        EXPECT_DOUBLE_EQ(late.AvgOut, 800) << c.quietSeconds;
        EXPECT_EQ(late.LowIn, 8000u) << c.quietSeconds;
        EXPECT_EQ(late.PeakIn, 8000u) << c.quietSeconds;
        EXPECT_DOUBLE_EQ(late.StartTime, seenWall) << c.quietSeconds;

        const TAdapterStats& early = cy.Stats(0);
        EXPECT_LT(early.AvgIn, 8000.0 * c.busySeconds / (c.quietSeconds + c.busySeconds) + 1)
            << c.quietSeconds << ": the row of the reset averages since the reset";
        EXPECT_EQ(early.LowIn, 0u) << c.quietSeconds;
        EXPECT_DOUBLE_EQ(early.StartTime, resetWall) << c.quietSeconds;

        // The next reset starts both rows together again.
        cy.Start(High);
        EXPECT_DOUBLE_EQ(cy.Stats(1).StartTime, cy.store.StartTime) << c.quietSeconds;
        EXPECT_EQ(cy.Stats(1).StartTickMs, cy.store.StartTickMs) << c.quietSeconds;
    }
}

TEST(SamplingReset, StartsEveryAdapterFromOneSample) {
    Cycle cy;
    cy.ip.Add(2, 1000, 50);
    cy.ip.Add(9, 0, 0);
    cy.Start(Medium);
    cy.clock.Advance(123456); // a later reset, at a known moment
    for (int t = 0; t < 20; ++t)
        cy.TickAll(4000, 400);
    const double wall = cy.clock.wall + 1000 / 86400000.0;
    const TickOutcome first = cy.Start(Medium);
    EXPECT_FALSE(first.redraw);
    EXPECT_EQ(cy.store.RedrawElapsed, TickInterval);
    EXPECT_DOUBLE_EQ(cy.store.StartTime, wall);
    EXPECT_EQ(cy.store.StartTickMs, cy.clock.mono);
    for (uint32_t k : {0u, 1u, 4u, HistorySlots - 1}) {
        EXPECT_EQ(cy.At(k, 0).InOctets, 81000u) << k;
        EXPECT_EQ(cy.At(k, 0).OutOctets, 8050u);
        EXPECT_EQ(cy.At(k, 1).InOctets, 80000u);
    }
    for (std::size_t a = 0; a < 2; ++a) {
        const TAdapterStats& s = cy.Stats(a);
        EXPECT_EQ(s.AvgIn, s.RateIn);
        EXPECT_EQ(s.PeakIn, s.RateIn);
        EXPECT_EQ(s.LowIn, s.RateIn);
        EXPECT_EQ(s.AvgOut, s.RateOut);
        EXPECT_EQ(s.PeakOut, s.RateOut);
        EXPECT_EQ(s.LowOut, s.RateOut);
    }
    // The first b - 1 ticks compare with the reset sample: the traffic since
    // the reset over b, less than the true rate.
    std::vector<uint32_t> rates;
    for (int t = 0; t < 5; ++t) {
        cy.TickAll(400);
        rates.push_back(cy.Stats(0).RateIn);
    }
    EXPECT_EQ(rates, (std::vector<uint32_t>{100, 200, 300, 400, 400}));
}

TEST(SamplingReset, AtHighSpeedTheEmbeddedTickRedrawsToo) {
    struct Case {
        uint32_t period;
        bool redraw;
    };
    for (Case c : {Case{High, true}, Case{Medium, false}, Case{VeryLow, false}}) {
        Cycle cy;
        cy.ip.Add(1, 10);
        EXPECT_EQ(cy.Start(c.period).redraw, c.redraw) << c.period;
        EXPECT_EQ(cy.store.RedrawElapsed, TickInterval);
    }
}

TEST(SamplingReset, FromAnEmptySnapshotAdaptersAreSampledAtOnce) {
    Cycle cy;
    cy.ip.Add(4, 10000);
    cy.store.RefreshPeriod = High;
    cy.sampler.Reset(cy.store); // the window's snapshot starts empty
    ASSERT_EQ(cy.store.SampledSlots(), 1u);
    EXPECT_EQ(cy.At(HistorySlots - 1, 0).InOctets, 10000u) << "the reset's sample everywhere";
    cy.TickAll(300);
    EXPECT_EQ(cy.At(0, 0).InOctets, 10300u);
    EXPECT_EQ(cy.Stats(0).RateIn, 300u);
}

TEST(SamplingRedraw, CadenceAtEachSpeedAfterAReset) {
    struct Case {
        uint32_t period;
        std::set<int> ticks; // ticks (1-based) among the first 90 that redraw
    };
    std::set<int> every;
    for (int t = 1; t <= 90; ++t)
        every.insert(t);
    const Case cases[] = {
        {High, every},
        {Medium,
         {3, 7, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47, 51, 55, 59, 63, 67, 71, 75, 79, 83, 87}},
        {Low, {11, 23, 35, 47, 59, 71, 83}},
        {VeryLow, {39, 79}},
    };
    for (const Case& c : cases) {
        Cycle cy;
        cy.ip.Add(1, 1);
        cy.Start(c.period);
        std::set<int> seen;
        for (int t = 1; t <= 90; ++t) {
            if (cy.TickAll(10).redraw) {
                seen.insert(t);
                EXPECT_EQ(cy.store.RedrawElapsed, 0u);
            }
        }
        EXPECT_EQ(seen, c.ticks) << c.period;
    }
}

TEST(SamplingRedraw, SpeedChangeTakesEffectOnTheNextTick) {
    struct Case {
        uint32_t from, to;
        int ticksBefore;  // ticks at the old speed after the reset
        bool nextRedraws; // the tick right after the change
        uint32_t rate;    // its rate at 40 bytes a second over the new span
    };
    const Case cases[] = {
        {Medium, High, 1, true, 40},    // RedrawElapsed 3000 >= 1000
        {VeryLow, Medium, 2, true, 30}, // 4000 >= 4000; 3 ticks since the reset over 4 s
        {High, VeryLow, 45, false, 40}, // 1000 after the last redraw; 46 ticks >= 40
        {High, Low, 3, false, 13},      // 4 ticks since the reset over 12 s: 13.3
        {Low, Medium, 10, true, 40},
    };
    for (const Case& c : cases) {
        Cycle cy;
        cy.ip.Add(1, 100000);
        cy.Start(c.from);
        for (int t = 0; t < c.ticksBefore; ++t)
            cy.TickAll(40);
        cy.store.RefreshPeriod = c.to; // all that the speed commands do
        EXPECT_EQ(cy.TickAll(40).redraw, c.nextRedraws) << c.from << "->" << c.to;
        EXPECT_EQ(cy.Stats(0).RateIn, c.rate) << c.from << "->" << c.to;
    }
}

} // namespace
} // namespace pg::testing
