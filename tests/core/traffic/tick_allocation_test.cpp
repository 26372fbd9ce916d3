// Counts every allocation of the process, to show that a steady tick makes
// none. In a file of its own: the replacement is global to this binary.
#include "cycle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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

        const long before = g_allocations.load();
        for (int t = 0; t < 70; ++t) {
            if (t == 10)
                cy.ip.FailNext(kErrorInsufficientBuffer);
            if (t == 20)
                cy.ip.rows.swap(fewer); // rows vanish...
            if (t == 25)
                cy.ip.rows.swap(fewer); // ...and come back
            cy.TickAll(4000000, 70000); // wraps on the way
        }
        EXPECT_EQ(g_allocations.load() - before, 0) << n << " rows";
        EXPECT_EQ(cy.ip.rows.size(), all.size());
    }
}

} // namespace
} // namespace pg::testing
