#include "core/usage/counter_rises.h"

#include "allocation_counter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RowState {
    uint32_t index;
    uint32_t in;
    uint32_t out;
};

pg::IfTable Table(const std::vector<RowState>& rows) {
    pg::IfTable t;
    for (const RowState& r : rows) {
        pg::IfRow row;
        row.dwIndex = r.index;
        row.InOctets = r.in;
        row.OutOctets = r.out;
        t.rows.push_back(row);
    }
    t.dwNumEntries = static_cast<uint32_t>(rows.size());
    return t;
}

std::vector<std::pair<uint64_t, uint64_t>> Rises(pg::CounterRises& r, const pg::IfTable& t) {
    std::vector<std::pair<uint64_t, uint64_t>> out;
    for (const auto& rise : r.Update(t))
        out.emplace_back(rise.In, rise.Out);
    return out;
}

TEST(CounterRises, EachRowRisesByWhatItsCountersMovedSinceTheLastTable) {
    using Pairs = std::vector<std::pair<uint64_t, uint64_t>>;
    pg::CounterRises r;
    // The first table: nothing known yet, counters at 0 included.
    EXPECT_EQ(Rises(r, Table({{1, 0, 0}, {7, 5000, 100}})), (Pairs{{0, 0}, {0, 0}}));
    EXPECT_EQ(Rises(r, Table({{1, 1442, 60}, {7, 5000, 100}})), (Pairs{{1442, 60}, {0, 0}}));
    // A counter that went back (reset or wrap) gives nothing that tick.
    EXPECT_EQ(Rises(r, Table({{1, 10, 70}, {7, 6000, 300}})), (Pairs{{0, 10}, {1000, 200}}));
    // Another interface at position 1, then a third row: both new.
    EXPECT_EQ(Rises(r, Table({{1, 20, 70}, {9, 9000, 9000}, {12, 5, 5}})),
              (Pairs{{10, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(Rises(r, Table({{1, 20, 70}, {9, 9050, 9000}, {12, 6, 5}})),
              (Pairs{{0, 0}, {50, 0}, {1, 0}}));
    // The table shrinks and grows again: the row that came back is new.
    EXPECT_EQ(Rises(r, Table({{1, 30, 70}})), (Pairs{{10, 0}}));
    EXPECT_EQ(Rises(r, Table({{1, 30, 70}, {9, 900, 900}})), (Pairs{{0, 0}, {0, 0}}));
}

TEST(CounterRises, ASteadyTickAllocatesNothing) {
    pg::CounterRises r;
    pg::IfTable t = Table({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    r.Update(t);
    const std::size_t before = pg::testing::AllocationCount();
    for (int k = 0; k < 100; ++k) {
        for (pg::IfRow& row : t.rows)
            row.InOctets += 1000;
        r.Update(t);
    }
    EXPECT_EQ(pg::testing::AllocationCount() - before, 0u);
    EXPECT_EQ(r.Update(t)[2].In, 0u);
}

} // namespace
