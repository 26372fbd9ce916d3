#include "core/graph/tray_graph.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The stored selector tag: negative shows nothing, a slot its received data,
// the slot plus 100 its sent data (the sent selector of the first adapter is 100).
TEST(TaskbarGraphIndex, NamesTheSlotAndTheDirection) {
    struct Case {
        int index;
        bool shown;
        int slot;
        bool received;
    } cases[] = {
        {-1, false, 0, true},   {-100, false, 0, true}, {0, true, 0, true},
        {2, true, 2, true},     {31, true, 31, true},   {99, true, 99, true},
        {100, true, 0, false},  {102, true, 2, false},  {131, true, 31, false},
        {199, true, 99, false},
    };
    for (const auto& c : cases) {
        const pg::TrayGraphSelection s = pg::DecodeTaskbarGraphIndex(c.index);
        EXPECT_EQ(s.Shown, c.shown) << c.index;
        if (c.shown) {
            EXPECT_EQ(s.Slot, c.slot) << c.index;
            EXPECT_EQ(s.Received, c.received) << c.index;
        }
    }
}

// A build checks the selector the stored index names; with none chosen the
// first panel takes its row's received data. Rows at 100 or more have no tag
// of their own and check nothing; a missing row (-1) keeps its odd tags.
TEST(ChooseSelector, ChecksWhatTheIndexNamesAndTheFirstPanelTakesAnUnchosenGraph) {
    struct Case {
        int index, row;
        std::size_t position;
        bool received, sent, takes;
    } cases[] = {
        {-1, 0, 0, true, false, true},     {-1, 3, 0, true, false, true},
        {-1, 3, 1, false, false, false},   {3, 3, 2, true, false, false},
        {103, 3, 0, false, true, false},   {4, 3, 0, false, false, false},
        {-1, 100, 0, false, false, false}, {102, 102, 0, false, false, false},
        {2, 102, 0, false, false, false},  {-1, -1, 1, true, false, false},
        {99, -1, 0, false, true, false},   {99, 99, 1, true, false, false},
        {199, 99, 1, false, true, false},
    };
    for (const auto& c : cases) {
        const pg::SelectorChoice s = pg::ChooseSelector(c.index, c.row, c.position);
        const std::string at = std::to_string(c.index) + " row " + std::to_string(c.row) +
                               " position " + std::to_string(c.position);
        EXPECT_EQ(s.received, c.received) << at;
        EXPECT_EQ(s.sent, c.sent) << at;
        EXPECT_EQ(s.takesGraph, c.takes) << at;
    }
}

// The icon follows the small-icon metric within the sizes icons have; a
// failed metric (0) still gives the 16 pixels of 96 dpi.
TEST(TrayGraphSize, TheSmallIconMetricWithinIconSizes) {
    struct Case {
        int metric, size;
    } cases[] = {
        {0, 16},  {-1, 16}, {1, 16},    {15, 16},   {16, 16},       {20, 20},
        {24, 24}, {32, 32}, {256, 256}, {257, 256}, {INT_MAX, 256},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::TrayGraphSize(c.metric), c.size) << c.metric;
}

} // namespace
