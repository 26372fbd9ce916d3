#include "allocation_counter.h"
#include "core/quality/quality_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

using pg::EchoProbe;
using pg::EchoTarget;
using pg::OutageEvent;

// The fate of one request: whether it can be sent, how many polls it stays
// under way, and how it ends.
struct Fate {
    bool sent = true;
    int polls = 0; // Done answers false this many times first
    bool answered = true;
    uint32_t rtt = 5;
};

struct ScriptedPort : pg::EchoPort {
    std::deque<Fate>* script = nullptr;
    struct Slot {
        bool busy = false;
        Fate fate;
    };
    Slot slots[pg::kEchoSlots];
    int* starts = nullptr;
    bool Start(uint32_t slot) override {
        EXPECT_FALSE(slots[slot].busy) << "a request sent into a busy slot";
        ++*starts;
        Fate f = script->empty() ? Fate{} : script->front();
        if (!script->empty())
            script->pop_front();
        if (!f.sent)
            return false;
        slots[slot] = {true, f};
        return true;
    }
    bool Done(uint32_t slot, bool& answered, uint32_t& rtt) override {
        Slot& s = slots[slot];
        EXPECT_TRUE(s.busy) << "asked for a slot with no request";
        if (s.fate.polls-- > 0)
            return false;
        s.busy = false;
        answered = s.fate.answered;
        rtt = s.fate.rtt;
        return true;
    }
};

struct Maker : pg::EchoPortMaker {
    std::deque<Fate> script;
    int starts = 0;
    int made = 0;
    bool fail = false;
    std::unique_ptr<pg::EchoPort> Make(const EchoTarget&) override {
        ++made;
        if (fail)
            return nullptr;
        auto p = std::make_unique<ScriptedPort>();
        p->script = &script;
        p->starts = &starts;
        return p;
    }
};

struct Recorder : pg::QualityEvents {
    std::string log; // "a5 l b(1000) e(15) "
    void OnRequest(const EchoTarget&, bool answered, uint32_t rtt) override {
        log += answered ? "a" + std::to_string(rtt) + " " : "l ";
    }
    void OnOutage(const EchoTarget&, const OutageEvent& e) override {
        if (e.What == OutageEvent::Kind::Began)
            log += "b(" + std::to_string(e.StartMs) + ") ";
        else
            log += "e(" + std::to_string(e.Seconds) + ") ";
    }
};

EchoTarget Target(uint32_t index, const char* address = "198.18.0.2") {
    return {index, "pga" + std::to_string(index), "", address, "", false};
}

TEST(EchoProbe, EachTickReadsWhatCameOldestFirstAndSendsTheNext) {
    struct Case {
        const char* name;
        std::vector<Fate> script;
        int ticks;
        const char* log;
        int starts;
    } cases[] = {
        {"answers read at the next tick", {{true, 0, true, 7}, {true, 0, true, 9}}, 3, "a7 a9 ", 3},
        {"a time-out that ends after the next tick is read at the one after",
         {{true, 1, false, 0}, {true, 0, true, 4}},
         4,
         "l a4 a5 ",
         4},
        {"a request that cannot be sent is lost at once",
         {{false}, {true, 0, true, 3}},
         3,
         "l a3 ",
         3},
        // The first three never end: the fourth tick finds every slot busy.
        {"every slot busy: lost without a send",
         {{true, 99, true, 1}, {true, 99, true, 1}, {true, 99, true, 1}},
         5,
         "l l ",
         3},
    };
    for (const Case& c : cases) {
        Maker maker;
        maker.script.assign(c.script.begin(), c.script.end());
        EchoProbe probe(Target(1), maker.Make(Target(1)));
        Recorder events;
        for (int i = 0; i < c.ticks; ++i)
            probe.Tick(1000u * (i + 1), events);
        EXPECT_EQ(events.log, c.log) << c.name;
        EXPECT_EQ(maker.starts, c.starts) << c.name;
    }
}

TEST(EchoProbe, WithoutAPortEveryRequestIsLostAndTheSilenceIsAnOutage) {
    Maker maker;
    maker.fail = true;
    EchoProbe probe(Target(1), maker.Make(Target(1)));
    Recorder events;
    for (uint64_t t = 1000; t <= 11000; t += 1000)
        probe.Tick(t, events);
    EXPECT_EQ(events.log, "l l l l l l l l l l l b(1000) ");
    EXPECT_EQ(probe.Meter().Now(11000).LossPercent, 100u);
}

TEST(EchoProbe, AnOutageBeganAndEndedReachesTheEvents) {
    Maker maker;
    for (int i = 0; i < 12; ++i)
        maker.script.push_back({true, 0, false, 0});
    EchoProbe probe(Target(1), maker.Make(Target(1)));
    Recorder events;
    for (uint64_t t = 1000; t <= 14000; t += 1000)
        probe.Tick(t, events);
    // Requests at 1..12 s lost, the one at 13 s answered (5 ms) at 14 s:
    // silent from 1 s, out at 11 s, back 12 s after it went silent.
    EXPECT_EQ(events.log, "l l l l l l l l l l b(1000) l l a5 e(12) ");
}

TEST(QualityWatch, ATargetThatStaysKeepsItsFiguresOneThatLeavesEndsItsRequests) {
    Maker maker;
    pg::QualityWatch watch(maker);
    Recorder events;
    const EchoTarget one[] = {Target(1), Target(2)};
    watch.SetTargets(one);
    watch.Tick(1000, events);
    watch.Tick(2000, events);
    ASSERT_NE(watch.Find(1), nullptr);
    EXPECT_EQ(watch.Find(1)->Meter().SinceStart().Requests, 1u);

    // Adapter 2 gets another gateway, adapter 3 comes: new probes for both.
    maker.script.push_back({true, 0, true, 5}); // adapter 1's request of 3 s
    maker.script.push_back({true, 0, true, 5}); // the new probes' first ones
    maker.script.push_back({true, 0, true, 5});
    const EchoTarget two[] = {Target(1), Target(2, "198.18.0.6"), Target(3)};
    watch.SetTargets(two);
    EXPECT_EQ(maker.made, 4);
    EXPECT_EQ(watch.Find(1)->Meter().SinceStart().Requests, 1u);
    EXPECT_EQ(watch.Find(2)->Meter().SinceStart().Requests, 0u);
    EXPECT_EQ(watch.Find(4), nullptr);
    // The old probe of adapter 2 had a request under way: let go once it is over.
    EXPECT_EQ(watch.Retiring(), 1u);
    watch.Tick(3000, events);
    EXPECT_EQ(watch.Retiring(), 0u);
    EXPECT_EQ(watch.Find(1)->Meter().SinceStart().Requests, 2u);

    watch.SetTargets({}); // measuring off
    EXPECT_EQ(watch.Find(1), nullptr);
    EXPECT_EQ(watch.Retiring(), 3u);
}

TEST(QualityWatch, ASteadyTickAllocatesNothing) {
    Maker maker;
    pg::QualityWatch watch(maker);
    struct Quiet : pg::QualityEvents {
        void OnRequest(const EchoTarget&, bool, uint32_t) override {}
        void OnOutage(const EchoTarget&, const OutageEvent&) override {}
    } events;
    const EchoTarget targets[] = {Target(1), Target(2), Target(3)};
    watch.SetTargets(targets);
    for (int i = 0; i < 200; ++i)
        maker.script.push_back({true, i % 3, i % 5 != 0, 3});
    watch.Tick(1000, events);
    const std::size_t before = pg::testing::AllocationCount();
    for (uint64_t t = 2000; t < 60000; t += 1000)
        watch.Tick(t, events);
    EXPECT_EQ(pg::testing::AllocationCount() - before, 0u);
}

} // namespace

namespace {

// A tick's second is silent when the tick read no answer, once anything was
// read; newest second first.
TEST(EchoProbe, EachTickRecordsWhetherItsSecondHadAnAnswer) {
    Maker maker;
    // Tick 1 sends only; tick 2 reads an answer; 3 and 4 read losses; tick 5
    // reads nothing (a time-out still under way), tick 6 two ends, one an answer.
    maker.script.assign({{true, 0, true, 3},
                         {true, 0, false, 0},
                         {true, 0, false, 0},
                         {true, 1, false, 0},
                         {true, 0, true, 4},
                         {true, 0, true, 4}});
    EchoProbe probe(Target(1), maker.Make(Target(1)));
    Recorder events;
    for (int i = 0; i < 6; ++i)
        probe.Tick(1000u * (i + 1), events);
    std::string seconds;
    for (uint32_t s = 0; s < 7; ++s)
        seconds += probe.Silence().AnyIn(s, s + 1) ? 's' : '-';
    EXPECT_EQ(seconds, "-sss---") << events.log;
}

// Each tick's verdict covers every second the history moved by at that tick:
// several after a late tick, none after a failed read (its silence then goes
// to the seconds made next).
TEST(EchoProbe, ATicksVerdictCoversTheSecondsTheHistoryMovedBy) {
    struct Tick {
        bool answered; // the request read at this tick
        uint32_t seconds;
    };
    struct Case {
        const char* name;
        std::vector<Tick> ticks; // after a first tick that only sends
        const char* marks;       // newest second first
    } cases[] = {
        {"a late answered tick", {{false, 1}, {true, 4}, {true, 1}}, "-----s"},
        {"a late silent tick", {{true, 1}, {false, 3}, {true, 1}}, "-sss-"},
        {"a failed read's silence", {{true, 1}, {false, 0}, {true, 2}, {true, 1}}, "-ss-"},
        {"a failed read that answered", {{false, 1}, {true, 0}, {true, 2}}, "--s"},
    };
    for (const Case& c : cases) {
        Maker maker;
        for (const Tick& t : c.ticks)
            maker.script.push_back({true, 0, t.answered, 3});
        EchoProbe probe(Target(1), maker.Make(Target(1)));
        Recorder events;
        uint64_t now = 1000;
        probe.Tick(now, events);
        for (const Tick& t : c.ticks) {
            now += 1000 * std::max(t.seconds, 1u);
            probe.Tick(now, events, t.seconds);
        }
        std::string marks;
        for (uint32_t s = 0; s < std::strlen(c.marks) + 2; ++s)
            marks += probe.Silence().AnyIn(s, s + 1) ? 's' : '-';
        EXPECT_EQ(marks, std::string(c.marks) + "--") << c.name;
    }
}

} // namespace
