/*
 * Checks how single requests and outages become counts per day and adapter. The first tests take
 * QualityCounts alone: its mean, its loss and its sums, which stop at the top of their range. The
 * others go through QualityHistory, which hands out adapter numbers, files each event under the
 * day the caller names and adds records up over days, months and adapters. Most of these start
 * from Fixture, two adapters without any records, and AdapterNumber has to come before counting,
 * as an unknown number is ignored.
 */
#include "core/quality/quality_day.h"

#include "allocation_counter.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using pg::QualityCounts;
using pg::QualityHistory;
using pg::UsageDate;

// Counts are started at or just below this value to show that they stay there instead of wrapping
// round to 0.
constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// The round trip passed with an unanswered request is ignored: in the third case 999 reaches
// neither the sum nor the highest, leaving (10 + 25) / 2 = 17.5 ms and 2 of 4 lost, 50 %.
TEST(QualityCounts, KeepsWhatTheMeanTheHighestAndTheLossAreMadeOf) {
    struct Request {
        bool answered;
        uint32_t rtt;
    };
    struct Case {
        std::vector<Request> requests;
        QualityCounts counts;
        // Empty where there is nothing to divide by: no mean without an answer, no loss without a
        // request. A mean or loss of 0 is a measured value and must stay distinct from that.
        std::optional<double> mean, loss;
    } cases[] = {
        {{}, {}, std::nullopt, std::nullopt},
        {{{true, 12}}, {1, 0, 12, 1, 12}, 12.0, 0.0},
        {{{true, 10}, {false, 999}, {true, 25}, {false, 0}}, {4, 2, 35, 2, 25}, 17.5, 50.0},
        {{{false, 7}, {false, 7}, {false, 7}}, {3, 3, 0, 0, 0}, std::nullopt, 100.0},
        {{{true, 0}, {true, 0}, {true, 1}}, {3, 0, 1, 3, 1}, 1.0 / 3, 0.0}, // below 1 ms
        {{{true, 4}, {true, 30}, {true, 9}}, {3, 0, 43, 3, 30}, 43.0 / 3, 0.0},
    };
    for (const Case& c : cases) {
        QualityCounts q;
        for (const Request& r : c.requests)
            q.OnRequest(r.answered, r.rtt);
        EXPECT_EQ(q, c.counts) << c.requests.size() << " requests";
        EXPECT_EQ(q.MeanRttMs(), c.mean) << c.requests.size() << " requests";
        EXPECT_EQ(q.LossPercent(), c.loss) << c.requests.size() << " requests";
    }
}

TEST(QualityCounts, OutagesAndSumsAddUpAndStopAtTheTop) {
    QualityCounts a{10, 1, 90, 9, 40, 0, 0};
    a.OnOutage(15);
    // An outage of 0 s still counts as one: Outages goes to 2 while the seconds stay at 15.
    a.OnOutage(0);
    EXPECT_EQ(a.Outages, 2u);
    EXPECT_EQ(a.OutageSeconds, 15u);
    a.Add({5, 5, 0, 0, 0, 1, 35});
    EXPECT_EQ(a, (QualityCounts{15, 6, 90, 9, 40, 3, 50}));
    a.Add({0, 0, 10, 1, 70, 0, 0});
    EXPECT_EQ(a.RttMaxMs, 70u); // the highest of both, not a sum
    // The sum and the highest start at 0 so that they can still move: 5 from the request and 1
    // from Add make 6, and the highest stays 5. The answers take their last step to kMax and then
    // hold, like the counts already there.
    QualityCounts top{kMax, kMax, 0, kMax - 1, 0, kMax, kMax};
    top.OnRequest(true, 5);
    top.OnOutage(3);
    top.Add({1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(top, (QualityCounts{kMax, kMax, 6, kMax, 5, kMax, kMax}));
}

// Two adapters over the turn of a year.
struct Fixture {
    // Must stay the first member: members are initialised in the order they are declared, and the
    // two numbers below are taken from h.
    QualityHistory h;
    uint32_t lan = h.AdapterNumber("{LAN}", "Ethernet");
    uint32_t wifi = h.AdapterNumber("{WIFI}", "Wireless");
};

TEST(QualityHistory, CountsEachRequestOnTheDayItWasSentAcrossMidnight) {
    Fixture f;
    const UsageDate eve{2026, 12, 31}, day{2027, 1, 1};
    f.h.OnRequest(f.lan, eve, true, 10);
    f.h.OnRequest(f.lan, eve, false, 0);
    f.h.OnRequest(f.wifi, eve, true, 40);
    f.h.OnRequest(f.lan, day, true, 20); // the clock passed midnight
    f.h.OnRequest(f.lan, day, true, 30);
    EXPECT_EQ(f.h.OnDay(f.lan, eve), (QualityCounts{2, 1, 10, 1, 10}));
    EXPECT_EQ(f.h.OnDay(f.lan, day), (QualityCounts{2, 0, 50, 2, 30}));
    EXPECT_EQ(f.h.OnDay(f.wifi, eve), (QualityCounts{1, 0, 40, 1, 40}));
    // Asking for a day without a record gives zero counts and adds no record, which is why there
    // are three days below and not four.
    EXPECT_EQ(f.h.OnDay(f.wifi, day), QualityCounts{});
    ASSERT_EQ(f.h.Days().size(), 3u);
    EXPECT_EQ(f.h.Days()[0].Date, eve);
    EXPECT_EQ(f.h.Days()[2].Date, day);
}

// Every adapter counts each second; after midnight the one listed later may
// count first, and the other's new day then goes in before its record.
TEST(QualityHistory, EachAdapterKeepsCountingOnItsOwnDayWhateverOrderTheyComeIn) {
    Fixture f;
    const UsageDate day{2027, 1, 1};
    f.h.OnRequest(f.wifi, day, true, 40);
    f.h.OnRequest(f.lan, day, true, 10);
    // Wifi's own record has to be found again after lan's was added for the same day. If the two
    // were mixed up, this lost request would show in lan's counts.
    f.h.OnRequest(f.wifi, day, false, 0);
    f.h.OnRequest(f.lan, day, true, 20);
    EXPECT_EQ(f.h.OnDay(f.lan, day), (QualityCounts{2, 0, 30, 2, 20}));
    EXPECT_EQ(f.h.OnDay(f.wifi, day), (QualityCounts{2, 1, 40, 1, 40}));
}

TEST(QualityHistory, AnOutageOverMidnightCountsWholeOnTheDayItBegan) {
    Fixture f;
    const UsageDate eve{2026, 12, 31}, day{2027, 1, 1};
    // Silent from 23:59:50 to 00:00:25: the lost requests fall on both days,
    // the outage and its 35 s on the first only.
    for (int s = 0; s < 10; ++s)
        f.h.OnRequest(f.lan, eve, false, 0);
    for (int s = 0; s < 25; ++s)
        f.h.OnRequest(f.lan, day, false, 0);
    // The outage is reported once it is over, when requests of the next day have already been
    // counted, so the history must still be able to add to an earlier day.
    f.h.OnOutage(f.lan, eve, 35);
    f.h.OnRequest(f.lan, day, true, 3);
    EXPECT_EQ(f.h.OnDay(f.lan, eve), (QualityCounts{10, 10, 0, 0, 0, 1, 35}));
    EXPECT_EQ(f.h.OnDay(f.lan, day), (QualityCounts{26, 25, 3, 1, 3, 0, 0}));
    // A range over both days finds the outage once; counted on each day it touched, it would come
    // out as 2.
    EXPECT_EQ(f.h.Sum("{LAN}", eve, day).Outages, 1u);
}

TEST(QualityHistory, SumsDaysAndMonthsForOneAdapterOrAll) {
    Fixture f;
    f.h.Add(f.lan, {2026, 11, 30}, {100, 10, 900, 90, 50, 1, 20});
    f.h.Add(f.lan, {2026, 12, 1}, {100, 0, 500, 100, 9, 0, 0});
    f.h.Add(f.wifi, {2026, 12, 1}, {50, 50, 0, 0, 0, 2, 60});
    f.h.Add(f.wifi, {2026, 12, 31}, {10, 0, 300, 10, 80, 0, 0});
    struct Case {
        const char* adapter;
        UsageDate first, last;
        QualityCounts sum;
    } cases[] = {
        {"", {2026, 12, 1}, {2026, 12, 1}, {150, 50, 500, 100, 9, 2, 60}},
        {"{LAN}", {2026, 11, 1}, {2026, 12, 31}, {200, 10, 1400, 190, 50, 1, 20}},
        {"{WIFI}", {2026, 12, 1}, {2026, 12, 31}, {60, 50, 300, 10, 80, 2, 60}},
        {"", {2026, 12, 2}, {2026, 12, 30}, {}},
        {"", {2026, 12, 31}, {2026, 12, 1}, {}}, // last before first
        {"{NONE}", {2026, 1, 1}, {2027, 12, 31}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.h.Sum(c.adapter, c.first, c.last), c.sum)
            << c.adapter << " " << pg::DateText(c.first) << ".." << pg::DateText(c.last);

    std::vector<QualityCounts> days;
    // Gives one entry for each day of the month, with or without a record, so day n is at index n
    // - 1 and 31 December at 30.
    f.h.DailyTotals("", 2026, 12, days);
    ASSERT_EQ(days.size(), 31u);
    EXPECT_EQ(days[0], (QualityCounts{150, 50, 500, 100, 9, 2, 60}));
    EXPECT_EQ(days[30], (QualityCounts{10, 0, 300, 10, 80, 0, 0}));
    EXPECT_EQ(days[15], QualityCounts{});
    std::vector<QualityCounts> months;
    // Months are indexed the same way: November is at 10, and January, without any record, holds
    // zero counts.
    f.h.MonthlyTotals("{LAN}", 2026, months);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[10], (QualityCounts{100, 10, 900, 90, 50, 1, 20}));
    EXPECT_EQ(months[11], (QualityCounts{100, 0, 500, 100, 9, 0, 0}));
    EXPECT_EQ(months[0], QualityCounts{});
}

TEST(QualityHistory, ReadRecordsInAnyOrderAddUpWithWhatIsCounted) {
    Fixture f;
    f.h.OnRequest(f.lan, {2027, 1, 2}, true, 5);
    const uint64_t before = f.h.Changes();
    // The two records for lan join the request already counted: 1 + 3 + 1 = 5 requests, 5 + 20 + 1
    // = 26 ms over 4 answers, highest 15. The record for adapter 99 is dropped, so its day does
    // not appear either.
    f.h.AddAll({{{2027, 1, 2}, f.lan, {3, 1, 20, 2, 15}},
                {{2026, 12, 31}, f.wifi, {1, 1}},
                {{2027, 1, 2}, f.lan, {1, 0, 1, 1, 1}},
                {{2027, 1, 1}, 99, {7, 7}}}); // unknown adapter
    EXPECT_GT(f.h.Changes(), before);
    ASSERT_EQ(f.h.Days().size(), 2u);
    EXPECT_EQ(f.h.Days()[0].Date, (UsageDate{2026, 12, 31}));
    EXPECT_EQ(f.h.OnDay(f.lan, {2027, 1, 2}), (QualityCounts{5, 1, 26, 4, 15}));
    // Counting goes on into the merged record.
    f.h.OnRequest(f.lan, {2027, 1, 2}, false, 0);
    EXPECT_EQ(f.h.OnDay(f.lan, {2027, 1, 2}), (QualityCounts{6, 2, 26, 4, 15}));
    ASSERT_EQ(f.h.Days().size(), 2u);
}

TEST(QualityHistory, ARequestOnTheSameDayAllocatesNothing) {
    Fixture f;
    const UsageDate day{2027, 1, 1};
    // The first request of a day may allocate, as it makes the record. Both adapters get theirs
    // before the allocations are counted, so the loop measures only counting into existing
    // records.
    f.h.OnRequest(f.lan, day, true, 1);
    f.h.OnRequest(f.wifi, day, true, 1);
    const std::size_t before = pg::testing::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        f.h.OnRequest(f.lan, day, i % 3 != 0, 4);
        f.h.OnRequest(f.wifi, day, true, 2);
    }
    EXPECT_EQ(pg::testing::AllocationCount() - before, 0u);
    // 1 + 100 requests: the loop really counted, so the zero above was not reached by doing
    // nothing.
    EXPECT_EQ(f.h.OnDay(f.lan, day).Requests, 101u);
}

TEST(QualityHistory, AdaptersKeepTheirNumberAndTheLatestDescription) {
    Fixture f;
    const uint64_t before = f.h.Changes();
    // An empty description leaves the known one in place and is no change, so Changes() stays the
    // same. A different one replaces it and raises Changes(), while the number is kept.
    EXPECT_EQ(f.h.AdapterNumber("{WIFI}", ""), f.wifi);
    EXPECT_EQ(f.h.Changes(), before);
    EXPECT_EQ(f.h.AdapterNumber("{LAN}", "Ethernet 2"), f.lan);
    EXPECT_EQ(f.h.Adapters()[f.lan].Description, "Ethernet 2");
    EXPECT_GT(f.h.Changes(), before);
    EXPECT_FALSE(f.h.FindAdapter("{NONE}"));
    f.h.OnRequest(7, {2027, 1, 1}, true, 1); // unknown number: nothing
    // Empty() is about day records: the two adapters are still listed.
    EXPECT_TRUE(f.h.Empty());
}

} // namespace
