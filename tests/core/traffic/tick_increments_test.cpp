// What each tick adds to the counters of each interface row, for whoever
// keeps the usage over days: only rises count, each row against the same
// interface in the read before, whatever became of its position.
#include "cycle.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace pg {
void PrintTo(const TickIncrement& i, std::ostream* os) {
    *os << "{" << i.In << ", " << i.Out << "}";
}
} // namespace pg

namespace pg::testing {
namespace {

std::vector<TickIncrement> Increments(const Sampler& s) {
    const std::span<const TickIncrement> span = s.TickIncrements();
    return {span.begin(), span.end()};
}

constexpr uint64_t G = 1ull << 30;

TEST(TickIncrements, OnePerRowOfTheLastTickAndOnlyRises) {
    struct Case {
        const char* name;
        bool counters64;
        std::function<void(ScriptedIpHelper&)> change; // between the two ticks
        std::vector<TickIncrement> expected;
    };
    // Rows 1, 2 and 3 start at 1000/100, 2000/200 and 3000/300.
    const Case cases[] = {
        {"steady traffic",
         true,
         [](ScriptedIpHelper& ip) {
             ip.Count(1, 1500, 40);
             ip.Count(3, 7, 0);
         },
         {{1500, 40}, {0, 0}, {7, 0}}},
        {"more than 2^32 in one tick",
         true,
         [](ScriptedIpHelper& ip) { ip.Count(2, 5 * G, 6 * G); },
         {{0, 0}, {5 * G, 6 * G}, {0, 0}}},
        {"a counter reset counts nothing",
         true,
         [](ScriptedIpHelper& ip) {
             ip.Row(2).InOctets = 10;
             ip.Count(2, 0, 50);
         },
         {{0, 0}, {0, 50}, {0, 0}}},
        {"a wrap of the 32-bit table counts nothing",
         false,
         [](ScriptedIpHelper& ip) {
             ip.Row(1).InOctets = 4294967295u;
             ip.Row(1).OutOctets = 4294967296u + 40; // 40 in the 32-bit table
         },
         {{4294967295u - 1000, 0}, {0, 0}, {0, 0}}},
        {"an interface's first sample counts nothing",
         true,
         [](ScriptedIpHelper& ip) {
             ip.Add(9, 80000, 80000);
             ip.Count(1, 5, 5);
         },
         {{5, 5}, {0, 0}, {0, 0}, {0, 0}}},
        {"rows that moved follow their interface",
         true,
         [](ScriptedIpHelper& ip) {
             ip.Add(0, 500, 500); // in front: every row moves one position on
             ip.Remove(2);
             ip.Count(1, 11, 1);
             ip.Count(3, 33, 3);
         },
         {{0, 0}, {11, 1}, {33, 3}}},
        {"a row gone leaves no entry",
         true,
         [](ScriptedIpHelper& ip) {
             ip.Remove(3);
             ip.Count(2, 22, 2);
         },
         {{0, 0}, {22, 2}}},
        {"a failed read has none",
         true,
         [](ScriptedIpHelper& ip) {
             ip.Count(1, 5, 5);
             ip.FailNext(kErrorInsufficientBuffer);
         },
         {}},
        {"a read that threw has none",
         true,
         [](ScriptedIpHelper& ip) {
             ip.Count(1, 5, 5);
             ip.ThrowNext("gone");
         },
         {}},
    };
    for (const Case& c : cases) {
        Cycle cy;
        cy.ip.counters64 = c.counters64;
        for (uint32_t i = 1; i <= 3; ++i)
            cy.ip.Add(i, 1000 * i, 100 * i);
        cy.Start(1000);
        cy.Tick();
        c.change(cy.ip);
        cy.Tick();
        EXPECT_EQ(Increments(cy.sampler), c.expected) << c.name;
    }
}

// The adapter list reads the table into the snapshot between ticks for its
// build (toggled views, a hidden adapter, accepted options, a refresh): the
// next tick still gets every byte since the tick before, once.
TEST(TickIncrements, TheListsReadsBetweenTicksLoseAndDoubleNothing) {
    struct Case {
        const char* name;
        std::function<void(Cycle&)> between; // after a tick, before the next
        std::vector<TickIncrement> expected;
    };
    // Rows 1, 2 and 3 start at 1000/100, 2000/200 and 3000/300.
    const Case cases[] = {
        {"traffic before and after the read",
         [](Cycle& cy) {
             cy.ip.Count(1, 100, 10);
             cy.ListRead();
             cy.ip.Count(1, 50, 5);
         },
         {{150, 15}, {0, 0}, {0, 0}}},
        {"several reads",
         [](Cycle& cy) {
             for (uint64_t n : {1, 2, 4}) {
                 cy.ip.Count(2, n, 10 * n);
                 cy.ListRead();
             }
             cy.ip.Count(2, 8, 0);
         },
         {{0, 0}, {15, 70}, {0, 0}}},
        {"a read that failed emptied the snapshot",
         [](Cycle& cy) {
             cy.ip.Count(3, 30, 3);
             cy.ip.FailNext(kErrorInsufficientBuffer);
             cy.ListRead();
             cy.ip.Count(3, 3, 0);
         },
         {{0, 0}, {0, 0}, {33, 3}}},
        {"rows moved in the read",
         [](Cycle& cy) {
             cy.ip.Count(1, 10, 0);
             cy.ip.Add(0, 500, 500);
             cy.ListRead();
             cy.ip.Remove(0);
             cy.ip.Count(1, 1, 0);
         },
         {{11, 0}, {0, 0}, {0, 0}}},
        {"an interface first seen by the read counts from it",
         [](Cycle& cy) {
             cy.ip.Add(9, 5000, 5000);
             cy.ListRead();
             cy.ip.Count(9, 40, 4);
         },
         {{0, 0}, {0, 0}, {0, 0}, {40, 4}}},
        {"an interface gone at the last tick and back in the read",
         [](Cycle& cy) {
             const IfRow gone = cy.ip.Row(2);
             cy.ip.Remove(2);
             cy.Tick();
             cy.ip.Add(2, gone.InOctets + 700, gone.OutOctets);
             cy.ListRead();
             cy.ip.Count(2, 6, 0);
         },
         {{0, 0}, {6, 0}, {0, 0}}},
        {"a read that threw at the last tick",
         [](Cycle& cy) {
             cy.ip.Count(1, 20, 2);
             cy.ip.ThrowNext("gone");
             cy.Tick();
             cy.ip.Count(1, 2, 0);
             cy.ListRead();
         },
         {{22, 2}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        Cycle cy;
        for (uint32_t i = 1; i <= 3; ++i)
            cy.ip.Add(i, 1000 * i, 100 * i);
        cy.Start(1000);
        cy.Tick();
        c.between(cy);
        cy.Tick();
        EXPECT_EQ(Increments(cy.sampler), c.expected) << c.name;
    }
    // The refresh command's reset after its read counts from the tick before.
    Cycle cy;
    cy.ip.Add(1, 1000, 100);
    cy.Start(1000);
    cy.Tick();
    cy.ip.Count(1, 90, 9);
    cy.ListRead();
    cy.ip.Count(1, 10, 1);
    cy.sampler.Reset(cy.store);
    EXPECT_EQ(Increments(cy.sampler), (std::vector<TickIncrement>{{100, 10}})) << "reset";
}

// The reset's own tick counts too: against the adapter list's read, or
// nothing where the snapshot was empty.
TEST(TickIncrements, TheResetsTickCountsAgainstTheSnapshot) {
    struct Case {
        const char* name;
        bool snapshot;
        std::vector<TickIncrement> expected;
    };
    const Case cases[] = {
        {"after the list's read", true, {{70, 7}, {0, 0}}},
        {"from an empty snapshot", false, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        Cycle cy;
        cy.ip.Add(1, 1000, 100);
        cy.ip.Add(2, 2000, 200);
        cy.store.RefreshPeriod = 1000;
        if (c.snapshot)
            cy.ip.GetIfTable(cy.store.InterfaceTable);
        cy.ip.Count(1, 70, 7);
        cy.sampler.Reset(cy.store);
        EXPECT_EQ(Increments(cy.sampler), c.expected) << c.name;
    }
}

} // namespace
} // namespace pg::testing
