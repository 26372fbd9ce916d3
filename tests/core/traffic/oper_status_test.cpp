#include "core/traffic/oper_status.h"

#include <gtest/gtest.h>

namespace {

// The 64-bit row's state in the 32-bit row's numbers, which the status texts
// read: 5 operational, 3 connecting, 2 disconnected, 0 non-operational.
TEST(OperStatusOfRow2, InTheNumbersOfThe32BitRow) {
    struct Case {
        uint32_t operStatus, media, expected;
    } cases[] = {
        {1, 1, 5}, // up
        {1, 0, 5}, // up, medium unknown
        {2, 1, 0}, // down (disabled), medium connected
        {2, 0, 0}, // down, medium unknown
        {2, 2, 2}, // down: cable unplugged
        {7, 2, 2}, // lower layer down, medium disconnected
        {7, 0, 0},
        {5, 2, 3}, // dormant: waiting to connect
        {3, 1, 0}, // testing
        {4, 1, 0}, // unknown
        {6, 0, 0}, // not present
        {0, 0, 0}, // outside the enumeration
        {99, 2, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::OperStatusOfRow2(c.operStatus, c.media), c.expected)
            << c.operStatus << "/" << c.media;
}

} // namespace
