#include "allocation_counter.h"
#include "core/quality/quality_meter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pg::OutageEvent;
using pg::QualityMeter;
using Kind = OutageEvent::Kind;

constexpr uint32_t kLost = UINT32_MAX; // a script entry for a request left unanswered

// One request a second from t = 1000 ms on, each entry its round trip or kLost.
QualityMeter Scripted(const std::vector<uint32_t>& script, uint64_t firstMs = 1000) {
    QualityMeter m;
    uint64_t t = firstMs;
    for (uint32_t rtt : script) {
        m.Record(t, rtt != kLost, rtt == kLost ? 0 : rtt);
        t += 1000;
    }
    return m;
}

TEST(QualityMeter, LatencyIsTheMeanOfTheRepliesOfTheLastTenSeconds) {
    struct Case {
        const char* name;
        std::vector<uint32_t> script;
        uint64_t nowMs;
        bool answered;
        double mean;
    } cases[] = {
        {"no request yet", {}, 5000, false, 0},
        {"one reply", {12}, 2000, true, 12},
        {"lost requests do not count", {10, kLost, 20, kLost}, 5000, true, 15},
        // Replies at 1.1 s .. 20.1 s; at 21 s the window holds those after 11 s: 11.1 .. 20.1.
        {"only the last 10 s",
         {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         21000,
         true,
         1},
        {"a reply exactly 10 s old is out", {7, 9}, 1007 + 10000, true, 9},
        {"all replies older than 10 s", {5, 5, kLost, kLost}, 30000, false, 0},
        {"none answered", {kLost, kLost, kLost}, 4000, false, 0},
    };
    for (const Case& c : cases) {
        const pg::QualityNow now = Scripted(c.script).Now(c.nowMs);
        EXPECT_EQ(now.Answered, c.answered) << c.name;
        EXPECT_DOUBLE_EQ(now.MeanRttMs, c.mean) << c.name;
    }
}

// A graph column's latency: the replies of its own seconds only.
TEST(QualityMeter, AShorterWindowTakesOnlyItsOwnReplies) {
    const QualityMeter m = Scripted({100, 100, 100, 4, 6});
    struct Case {
        uint64_t windowMs;
        bool answered;
        double mean;
    } cases[] = {{1000, true, 6}, {2000, true, 5}, {10000, true, 62}, {500, false, 0}};
    // Replies at 1.1, 2.1, 3.1, 4.004 and 5.006 s; now 5.9 s.
    for (const Case& c : cases) {
        const pg::QualityNow now = m.Over(5900, c.windowMs);
        EXPECT_EQ(now.Answered, c.answered) << c.windowMs;
        EXPECT_DOUBLE_EQ(now.MeanRttMs, c.mean) << c.windowMs;
    }
}

TEST(QualityMeter, LossIsTheShareOfTheLastSixtyRequests) {
    auto repeat = [](std::vector<uint32_t> v, uint32_t rtt, int n) {
        v.insert(v.end(), n, rtt);
        return v;
    };
    struct Case {
        const char* name;
        std::vector<uint32_t> script;
        uint32_t percent, requests;
    } cases[] = {
        {"nothing sent", {}, 0, 0},
        {"of those sent so far", {3, kLost, 3, 3}, 25, 4},
        {"all lost", {kLost, kLost}, 100, 2},
        {"one in sixty rounds up to 2", repeat({kLost}, 3, 59), 2, 60},
        // 30 lost, then 60 answered: the lost ones left the window.
        {"older than sixty requests", repeat(repeat({}, kLost, 30), 3, 60), 0, 60},
        // 60 answered then 30 lost: 30 of the last 60.
        {"the newest sixty", repeat(repeat({}, 3, 60), kLost, 30), 50, 60},
        {"12.5 rounds to even", repeat({kLost}, 3, 7), 12, 8},
        {"37.5 rounds to even", repeat({kLost, kLost, kLost}, 3, 5), 38, 8},
    };
    for (const Case& c : cases) {
        const pg::QualityNow now = Scripted(c.script).Now(500000);
        EXPECT_EQ(now.LossPercent, c.percent) << c.name;
        EXPECT_EQ(now.Requests, c.requests) << c.name;
    }
}

TEST(QualityMeter, SinceStartKeepsLowestHighestMeanAndLoss) {
    std::vector<uint32_t> script = {kLost, 8, 4, 30, kLost};
    for (int i = 0; i < 100; ++i)
        script.push_back(2); // beyond the windows
    const pg::QualitySinceStart s = Scripted(script).SinceStart();
    EXPECT_EQ(s.Requests, 105u);
    EXPECT_EQ(s.Lost, 2u);
    EXPECT_EQ(s.LowestRttMs, 2u);
    EXPECT_EQ(s.HighestRttMs, 30u);
    EXPECT_DOUBLE_EQ(s.MeanRttMs, (8.0 + 4 + 30 + 200) / 103);
    EXPECT_EQ(s.LossPercent, 2u);

    const pg::QualitySinceStart none = Scripted({kLost, kLost}).SinceStart();
    EXPECT_EQ(none.LowestRttMs, 0u);
    EXPECT_EQ(none.HighestRttMs, 0u);
    EXPECT_EQ(none.LossPercent, 100u);
}

// Requests each second; an outage begins 10 s after the first request left
// unanswered and ends with the next answer, its length from that first
// silent request to the reply.
TEST(QualityMeter, AnOutageBeginsAfterTenSilentSecondsAndEndsAtTheNextAnswer) {
    struct Case {
        const char* name;
        int silent; // requests lost in a row after 5 answered ones
        bool began;
        uint64_t began_at_tick; // the tick (ms) the outage began at
        uint64_t seconds;       // its length when the next answer comes
        uint32_t rtt = 20;      // the round trip of the answers
    } cases[] = {
        {"nine silent seconds are no outage", 9, false, 0, 0},
        {"ten are", 10, true, 16000, 10},
        {"fifteen", 15, true, 16000, 15},
        // It lasts until the answer came, not until its request left.
        {"fifteen, the answer 900 ms on its way", 15, true, 16000, 16, 900},
    };
    for (const Case& c : cases) {
        QualityMeter m;
        uint64_t t = 1000;
        int began = 0, ended = 0;
        uint64_t beganAt = 0, length = 0, start = 0;
        auto tick = [&](uint64_t now) {
            const OutageEvent e = m.Check(now);
            if (e.What == Kind::Began) {
                ++began;
                beganAt = now;
                start = e.StartMs;
            }
        };
        // Each request's fate is known at the next tick, a second later.
        for (int i = 0; i < 5 + c.silent + 3; ++i, t += 1000) {
            const bool answered = i < 5 || i >= 5 + c.silent;
            const OutageEvent e = m.Record(t, answered, answered ? c.rtt : 0);
            if (e.What == Kind::Ended) {
                ++ended;
                length = e.Seconds;
                EXPECT_EQ(e.StartMs, 6000u) << c.name;
            }
            EXPECT_EQ(e.What == Kind::Began, false) << c.name;
            tick(t + 1000);
        }
        EXPECT_EQ(began, c.began ? 1 : 0) << c.name;
        EXPECT_EQ(ended, c.began ? 1 : 0) << c.name;
        if (c.began) {
            EXPECT_EQ(beganAt, c.began_at_tick) << c.name;
            EXPECT_EQ(start, 6000u) << c.name;
            EXPECT_EQ(length, c.seconds) << c.name;
        }
        EXPECT_FALSE(m.InOutage()) << c.name;
    }
}

TEST(QualityMeter, ATargetThatNeverAnsweredIsOutTenSecondsAfterTheFirstRequest) {
    QualityMeter m;
    EXPECT_EQ(m.Check(100000).What, Kind::None); // nothing asked yet
    int began = 0;
    for (uint64_t t = 1000; t <= 30000; t += 1000) {
        m.Record(t, false, 0);
        began += m.Check(t + 1000).What == Kind::Began;
        EXPECT_EQ(m.InOutage(), t + 1000 >= 11000) << t;
    }
    EXPECT_EQ(began, 1);
    EXPECT_EQ(m.SilentSinceMs(), 1000u);
}

TEST(QualityMeter, RecordingAndReadingAllocateNothing) {
    QualityMeter m;
    const std::size_t before = pg::testing::AllocationCount();
    for (uint64_t t = 1000; t < 200000; t += 1000) {
        m.Record(t, t % 7 != 0, 3);
        m.Check(t + 1000);
        (void)m.Now(t + 1000);
        (void)m.SinceStart();
    }
    EXPECT_EQ(pg::testing::AllocationCount() - before, 0u);
}

} // namespace
