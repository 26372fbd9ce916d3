/*
 * Looks interface indexes up with pg::RowOf in small hand-built tables and compares the row
 * position it returns.
 */
#include "core/traffic/row_search.h"

#include <gtest/gtest.h>

namespace {

pg::IfTable TableOf(std::initializer_list<uint32_t> indexes, uint32_t valid) {
    pg::IfTable t;
    for (uint32_t index : indexes) {
        pg::IfRow r;
        r.dwIndex = index;
        t.rows.push_back(r);
    }
    // Set independently of rows.size(): {1, 7, 12} with 2 leaves index 12 outside the valid rows,
    // while {1, 7} with 5 claims more rows than exist, so the search must stop at the second.
    t.dwNumEntries = valid;
    return t;
}

TEST(RowOf, FindsTheFirstValidRowOfTheInterface) {
    struct Case {
        const char* name;
        pg::IfTable table;
        uint32_t ifIndex;
        // Zero-based position in the table, or -1 when no valid row matches.
        int row;
    } cases[] = {
        {"first", TableOf({1, 7, 12}, 3), 1, 0},
        {"last", TableOf({1, 7, 12}, 3), 12, 2},
        {"absent", TableOf({1, 7, 12}, 3), 8, -1},
        {"beyond the valid rows", TableOf({1, 7, 12}, 2), 12, -1},
        {"count larger than the rows held", TableOf({1, 7}, 5), 7, 1},
        {"count larger, absent", TableOf({1, 7}, 5), 9, -1},
        {"empty table", TableOf({}, 0), 0, -1},
        {"index 0 is an index like any", TableOf({3, 0}, 2), 0, 1},
        {"twice: the first", TableOf({4, 4}, 2), 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pg::RowOf(c.table, c.ifIndex), c.row) << c.name;
}

} // namespace
