#include "cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pg::testing {
namespace {

// Every row has its own traffic so that a mix-up of columns shows.
void TickDistinct(Cycle& cy) {
    for (IfRow& r : cy.ip.rows) {
        r.InOctets += r.dwIndex * 10;
        r.OutOctets += r.dwIndex;
    }
    cy.Tick();
}

TEST(SamplingRows, EveryRowIsSampledWhateverItsPosition) {
    for (uint32_t n : {1u, 31u, 32u, 33u, 128u, 200u}) {
        Cycle cy;
        cy.ip.SetRows(n, 1);
        for (IfRow& r : cy.ip.rows)
            r.InOctets = r.OutOctets = 1;
        cy.Start(1000);
        ASSERT_EQ(cy.store.SampledSlots(), n);
        ASSERT_EQ(cy.store.AdapterStats.size(), n);
        TickDistinct(cy);
        TickDistinct(cy);
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t index = i + 1;
            ASSERT_EQ(cy.At(0, i).InOctets, 1 + 20 * index) << n << " rows, position " << i;
            ASSERT_EQ(cy.At(1, i).InOctets, 1 + 10 * index);
            ASSERT_EQ(cy.Stats(i).RateIn, 10 * index) << n << " rows, position " << i;
            ASSERT_EQ(cy.Stats(i).RateOut, index);
        }
    }
}

TEST(SamplingRows, ZeroRowsAdvanceTheHistoryAndKeepTheStatistics) {
    Cycle cy;
    cy.ip.Add(5, 100, 100);
    cy.Start(1000);
    cy.TickAll(50, 20);
    const TAdapterStats before = cy.Stats(0);
    const TOctetCounters newest = cy.At(0, 0);
    cy.ip.rows.clear();
    const TickOutcome o = cy.Tick();
    EXPECT_EQ(o.error, 0u);
    EXPECT_FALSE(o.failed);
    EXPECT_EQ(cy.store.InterfaceTable.dwNumEntries, 0u);
    EXPECT_EQ(cy.At(0, 0).InOctets, newest.InOctets) << "slot 0 keeps its values";
    EXPECT_EQ(cy.At(1, 0).InOctets, newest.InOctets) << "and the history moved on";
    EXPECT_EQ(cy.At(2, 0).InOctets, 100u);
    EXPECT_EQ(cy.Stats(0).RateIn, before.RateIn);
    EXPECT_EQ(cy.Stats(0).AvgIn, before.AvgIn);
}

// An interface that comes or goes moves the rows behind it. Each position
// that now holds another interface starts anew from that interface's first
// sample there: its whole column holds the new counters, its rate reads 0 and
// its statistics begin now; from then on its rates and peak are its own
// traffic, never the difference of two interfaces' counts. Positions that
// kept their interface go on as before. At two speeds, since the period
// decides how long the column's older slots are read.
TEST(SamplingRows, APositionTakenByAnotherInterfaceStartsAnew) {
    struct Case {
        const char* name;
        std::function<void(ScriptedIpHelper&)> change;
        std::set<std::size_t> changed; // among the fitted positions 0 to 3
    };
    const Case cases[] = {
        {"last removed", [](ScriptedIpHelper& ip) { ip.Remove(4); }, {}},
        {"middle removed", [](ScriptedIpHelper& ip) { ip.Remove(2); }, {1, 2}},
        {"added in front", [](ScriptedIpHelper& ip) { ip.Add(0, 7, 7); }, {0, 1, 2, 3}},
        {"added at the end", [](ScriptedIpHelper& ip) { ip.Add(9, 7, 7); }, {}},
        {"index reused elsewhere", [](ScriptedIpHelper& ip) { ip.Row(3).dwIndex = 8; }, {2}},
    };
    for (uint32_t period : {1000u, 4000u}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + ", period " + std::to_string(period);
            Cycle cy;
            for (uint32_t index = 1; index <= 4; ++index)
                cy.ip.Add(index, 1000 * index, 1000 * index);
            cy.Start(period);
            for (int t = 0; t < 6; ++t)
                TickDistinct(cy);
            std::vector<TAdapterStats> before;
            for (std::size_t a = 0; a < 4; ++a)
                before.push_back(cy.Stats(a));
            c.change(cy.ip);
            TickDistinct(cy);
            const std::size_t present = std::min<std::size_t>(4, cy.ip.rows.size());
            for (std::size_t a = 0; a < present; ++a) {
                const IfRow& row = cy.ip.rows[a];
                EXPECT_EQ(cy.At(0, a).InOctets, row.InOctets) << what << ", position " << a;
                if (c.changed.count(a)) {
                    EXPECT_EQ(cy.At(HistorySlots - 1, a).InOctets, row.InOctets)
                        << what << ", position " << a << ": the column is the new interface's";
                    EXPECT_EQ(cy.Stats(a).RateIn, 0u) << what << ", position " << a;
                    EXPECT_EQ(cy.Stats(a).StartTickMs, cy.clock.MonotonicMs())
                        << what << ", position " << a;
                } else {
                    EXPECT_EQ(cy.Stats(a).StartTickMs, before[a].StartTickMs)
                        << what << ", position " << a << " keeps its statistics";
                }
            }
            // A period later every rate is the interface's own: index * 10 a second.
            for (uint32_t t = 0; t < period / 1000; ++t) {
                TickDistinct(cy);
                for (std::size_t a = 0; a < present; ++a)
                    EXPECT_LE(cy.Stats(a).PeakIn, cy.ip.rows[a].dwIndex * 10u)
                        << what << ", position " << a << ", tick " << t;
            }
            for (std::size_t a = 0; a < present; ++a)
                EXPECT_EQ(cy.Stats(a).RateIn, cy.ip.rows[a].dwIndex * 10u)
                    << what << ", position " << a;
        }
    }
}

// An interface that comes up while the program runs, beyond the rows of the
// last reset, is sampled from its first tick: the tick gives it a column
// (or the rebuild that saw it did), its first sample fills that column, so
// its total is true at once and neither its rate nor a graph column counts
// the traffic from before it was seen.
TEST(SamplingRows, RowsThatAppearAreSampledFromTheirFirstTick) {
    struct Case {
        const char* name;
        bool rebuildFirst; // the adapter list was rebuilt before the next tick
    };
    for (Case c : {Case{"seen by a tick", false}, Case{"seen by a rebuild", true}}) {
        Cycle cy;
        cy.ip.SetRows(3, 1);
        cy.Start(1000);
        cy.ip.Add(10, 2960000, 500); // position 3, 2.96 MB received before it is seen
        if (c.rebuildFirst) {
            cy.ip.GetIfTable(cy.store.InterfaceTable);
            Sampler::Fit(cy.store);
            ASSERT_EQ(cy.store.SampledSlots(), 4u) << c.name;
            // The whole column: a graph drawn with the rebuild shows no
            // column of the 2.96 MB that arrived before.
            for (uint32_t slot : {0u, 1u, HistorySlots - 1})
                EXPECT_EQ(cy.At(slot, 3).InOctets, 2960000u)
                    << c.name << ": the total right away, slot " << slot;
        }
        TickDistinct(cy); // row 10 counts 100 a second
        ASSERT_EQ(cy.store.SampledSlots(), 4u) << c.name;
        ASSERT_EQ(cy.store.AdapterStats.size(), 4u) << c.name;
        EXPECT_EQ(cy.At(0, 0).InOctets, 10u) << c.name << ": the other columns kept";
        for (uint32_t slot : {0u, 1u, HistorySlots - 1})
            EXPECT_EQ(cy.At(slot, 3).InOctets, 2960100u) << c.name << ", slot " << slot;
        EXPECT_EQ(cy.Stats(3).RateIn, 0u) << c.name;
        TickDistinct(cy);
        EXPECT_EQ(cy.At(0, 3).InOctets, 2960200u) << c.name;
        EXPECT_EQ(cy.Stats(3).RateIn, 100u) << c.name;
        EXPECT_EQ(cy.Stats(3).RateOut, 10u) << c.name;
        EXPECT_EQ(cy.Stats(0).RateIn, 10u) << c.name;

        Sampler::Fit(cy.store); // a rebuild keeps what the columns hold
        EXPECT_EQ(cy.At(1, 3).InOctets, 2960100u) << c.name;
        cy.ip.rows.resize(2);
        TickDistinct(cy);
        Sampler::Fit(cy.store);
        EXPECT_EQ(cy.store.SampledSlots(), 2u) << c.name;
        EXPECT_EQ(cy.store.AdapterStats.size(), 2u) << c.name;
        EXPECT_EQ(cy.Stats(1).RateIn, 20u) << c.name;
    }
}

} // namespace
} // namespace pg::testing
