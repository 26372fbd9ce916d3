/*
 * Checks the store of received and sent bytes per adapter and day: range sums, daily and monthly
 * totals, record order, saturation and adapter numbering. An adapter is first given a number by
 * its name, bytes are added under that number and a date, and the queries then take the name, with
 * an empty name standing for all adapters. Several tests start from the same small fixture, so its
 * numbers come back in their expected sums.
 */
#include "core/usage/usage_history.h"

#include "allocation_counter.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using pg::UsageBytes;
using pg::UsageDate;
using pg::UsageHistory;

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// Two adapters over the turn of a month and a year.
struct Fixture {
    // The history must be declared before the two numbers, because their initialisers call into it
    // and members are built in declaration order.
    UsageHistory h;
    uint32_t lan = h.AdapterNumber("{LAN}", "Ethernet");
    uint32_t wifi = h.AdapterNumber("{WIFI}", "Wireless");
    // The days are added out of order on purpose; the history has to sort them itself.
    Fixture() {
        h.Add(lan, {2026, 12, 31}, {100, 10});
        h.Add(wifi, {2026, 12, 31}, {200, 20});
        h.Add(lan, {2027, 1, 1}, {1000, 1});
        h.Add(wifi, {2026, 11, 30}, {5, 5});
        h.Add(lan, {2026, 12, 1}, {7, 0});
    }
};

TEST(UsageHistory, SumsAnInclusiveRangeForOneAdapterOrAll) {
    Fixture f;
    struct Case {
        const char* adapter;
        UsageDate first, last;
        UsageBytes sum;
    } cases[] = {
        {"", {2026, 12, 31}, {2026, 12, 31}, {300, 30}},
        {"{LAN}", {2026, 12, 31}, {2026, 12, 31}, {100, 10}},
        {"{WIFI}", {2026, 12, 1}, {2027, 1, 1}, {200, 20}},
        {"", {2026, 12, 1}, {2026, 12, 31}, {307, 30}},
        {"", {2026, 1, 1}, {2027, 12, 31}, {1312, 36}},
        {"{LAN}", {2027, 1, 1}, {2027, 1, 1}, {1000, 1}},
        {"", {2026, 12, 2}, {2026, 12, 30}, {0, 0}},
        {"", {2027, 1, 1}, {2026, 12, 1}, {0, 0}}, // last before first
        {"{NONE}", {2026, 1, 1}, {2027, 12, 31}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Both ends of the range count. Over both years the sum is 100 + 200 + 1000 + 5 + 7 = 1312
        // received and 10 + 20 + 1 + 5 + 0 = 36 sent. A reversed range or an unknown adapter gives
        // zero and no error.
        EXPECT_EQ(f.h.Sum(c.adapter, c.first, c.last), c.sum)
            << c.adapter << " " << pg::DateText(c.first) << ".." << pg::DateText(c.last);
        EXPECT_EQ(f.h.Total(c.adapter, c.first, c.last), c.sum.Received + c.sum.Sent);
    }
}

TEST(UsageHistory, KeepsRecordsInDateAndAdapterOrderWhateverOrderTheyCome) {
    Fixture f;
    f.h.Add(f.lan, {2026, 12, 31}, {1, 1}); // to an existing record
    // A record made before the one added last moves it; adding there again
    // still finds it.
    f.h.Add(f.wifi, {2026, 11, 1}, {9, 9});
    // Together with the fixture's {100, 10}, the two additions of {1, 1} make {102, 12} in a
    // single record.
    f.h.Add(f.lan, {2026, 12, 31}, {1, 1});
    f.h.Add(f.wifi, {2026, 11, 1}, {1, 1});
    std::vector<std::tuple<UsageDate, uint32_t, UsageBytes>> seen;
    for (const auto& d : f.h.Days())
        seen.emplace_back(d.Date, d.Adapter, d.Bytes);
    const std::vector<std::tuple<UsageDate, uint32_t, UsageBytes>> expected = {
        {{2026, 11, 1}, f.wifi, {10, 10}},   {{2026, 11, 30}, f.wifi, {5, 5}},
        {{2026, 12, 1}, f.lan, {7, 0}},      {{2026, 12, 31}, f.lan, {102, 12}},
        {{2026, 12, 31}, f.wifi, {200, 20}}, {{2027, 1, 1}, f.lan, {1000, 1}},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(f.h.OnDay(f.lan, {2026, 12, 31}), (UsageBytes{102, 12}));
    // A day without a record reads as zero bytes.
    EXPECT_EQ(f.h.OnDay(f.wifi, {2027, 1, 1}), (UsageBytes{}));
}

TEST(UsageHistory, DailyAndMonthlyTotals) {
    Fixture f;
    std::vector<UsageBytes> days;
    // The vector gets one entry per day of the month, with day n at index n - 1. It is reused for
    // shorter months below, so each call has to set the size and clear old values.
    f.h.DailyTotals("", 2026, 12, days);
    ASSERT_EQ(days.size(), 31u);
    EXPECT_EQ(days[0], (UsageBytes{7, 0}));
    EXPECT_EQ(days[30], (UsageBytes{300, 30}));
    for (std::size_t i = 1; i < 30; ++i)
        EXPECT_EQ(days[i], UsageBytes{}) << i;
    f.h.DailyTotals("{WIFI}", 2026, 11, days);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days[29], (UsageBytes{5, 5}));
    f.h.DailyTotals("", 2028, 2, days);
    EXPECT_EQ(days.size(), 29u);

    std::vector<UsageBytes> months;
    f.h.MonthlyTotals("", 2026, months);
    ASSERT_EQ(months.size(), 12u);
    // Months are indexed from 0 as well: 10 is November and 11 is December.
    EXPECT_EQ(months[10], (UsageBytes{5, 5}));
    EXPECT_EQ(months[11], (UsageBytes{307, 30}));
    EXPECT_EQ(months[0], UsageBytes{});
    f.h.MonthlyTotals("{LAN}", 2027, months);
    EXPECT_EQ(months[0], (UsageBytes{1000, 1}));
}

TEST(UsageHistory, SumsStopAtTheLargestCount) {
    UsageHistory h;
    const uint32_t a = h.AdapterNumber("a", "A");
    const uint32_t b = h.AdapterNumber("b", "B");
    h.Add(a, {2026, 1, 1}, {kMax - 1, 5});
    // kMax - 1 plus 3 would wrap round to 1; the count must stay at kMax instead.
    h.Add(a, {2026, 1, 1}, {3, 0});
    h.Add(b, {2026, 1, 1}, {kMax, kMax});
    EXPECT_EQ(h.OnDay(a, {2026, 1, 1}), (UsageBytes{kMax, 5}));
    // The limit holds at each stage: adding the two adapters, and then adding received to sent.
    EXPECT_EQ(h.Total("", {2026, 1, 1}, {2026, 1, 1}), kMax);
}

TEST(UsageHistory, AdaptersAreKnownByNameAndKeepTheirLatestDescription) {
    UsageHistory h;
    EXPECT_EQ(h.AdapterNumber("{B}", "Zeta"), 0u);
    EXPECT_EQ(h.AdapterNumber("{A}", "Alpha"), 1u);
    EXPECT_EQ(h.AdapterNumber("{B}", "Beta"), 0u); // renamed
    EXPECT_EQ(h.AdapterNumber("{B}", ""), 0u);     // an empty description keeps the old one
    EXPECT_EQ(h.Adapters()[0].Description, "Beta");
    EXPECT_EQ(h.AdapterNumber("Loopback", "Loopback"), 2u);
    // The order is Alpha, Beta, Loopback. Had adapter 0 kept its first description, Zeta, the
    // answer would be 1, 2, 0.
    EXPECT_EQ(h.AdaptersByDescription(), (std::vector<uint32_t>{1, 0, 2}));
    EXPECT_FALSE(h.FindAdapter("{C}").has_value());
    // Numbers 0 to 2 are given out, so 7 belongs to nobody and must not create a record.
    h.Add(7, {2026, 1, 1}, {1, 1}); // no such adapter: ignored
    EXPECT_TRUE(h.Empty());
}

TEST(UsageHistory, AddingToTheSameDayAllocatesNothing) {
    UsageHistory h;
    std::vector<uint32_t> adapters;
    for (int i = 0; i < 10; ++i)
        adapters.push_back(h.AdapterNumber("{" + std::to_string(i) + "}", "Adapter"));
    // This first round creates the ten records and may allocate, so it has to run before the
    // allocation count is taken.
    for (uint32_t a : adapters)
        h.Add(a, {2026, 12, 21}, {1, 1});
    const std::size_t before = pg::testing::AllocationCount();
    for (int t = 0; t < 1000; ++t)
        for (uint32_t a : adapters)
            h.Add(a, {2026, 12, 21}, {1500, 40});
    EXPECT_EQ(pg::testing::AllocationCount() - before, 0u);
    // One byte from the first round plus 1000 times 1500 gives 1500001 received, and 1 + 1000 * 40
    // gives 40001 sent.
    EXPECT_EQ(h.OnDay(adapters[3], {2026, 12, 21}), (UsageBytes{1500001, 40001}));
}

} // namespace
