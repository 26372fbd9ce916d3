// A steady tick makes no allocation at all; nor does a late one, nor the
// first after a sleep.
#include "allocation_counter.h"
#include "cycle.h"

#include <gtest/gtest.h>

namespace pg::testing {
namespace {

TEST(TickAllocation, SteadyTicksAllocateNothing) {
    for (uint32_t n : {0u, 4u, 32u, 128u}) {
        Cycle cy;
        cy.ip.SetRows(n, 1);
        cy.Start(4000);
        for (int t = 0; t < 3; ++t) // warm-up
            cy.TickAll(1000, 100);
        std::vector<IfRow> fewer(cy.ip.rows.begin(), cy.ip.rows.begin() + n / 2);
        std::vector<IfRow> all = cy.ip.rows;

        const std::size_t before = AllocationCount();
        for (int t = 0; t < 70; ++t) {
            if (t == 10)
                cy.ip.FailNext(kErrorInsufficientBuffer);
            if (t == 20)
                cy.ip.rows.swap(fewer); // rows vanish...
            if (t == 25)
                cy.ip.rows.swap(fewer); // ...and come back
            if (t == 30)
                cy.clock.Advance(40000); // held still 40 s: the missed seconds filled
            if (t == 40) {
                cy.sampler.BeginBreak(); // the machine sleeps
                cy.clock.Advance(3600000);
            }
            cy.TickAll(4000000, 70000); // wraps on the way
        }
        EXPECT_EQ(AllocationCount() - before, 0u) << n << " rows";
        EXPECT_EQ(cy.ip.rows.size(), all.size());
    }
}

} // namespace
} // namespace pg::testing
