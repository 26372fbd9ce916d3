#include "core/common/rounding.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        double out;
    } cases[] = {{2.5, 2},
                 {3.5, 4},
                 {0.5, 0},
                 {1.5, 2},
                 {-2.5, -2},
                 {-3.5, -4},
                 {2.4999, 2},
                 {2.5001, 3},
                 {0, 0},
                 {7, 7},
                 {4294967294.5, 4294967294}};
    for (const auto& c : cases)
        EXPECT_EQ(pg::RoundHalfEven(c.in), c.out) << c.in;
}

TEST(RoundHalfEven, UnsignedConversionWrapsNegativeValues) {
    EXPECT_EQ(pg::RoundToU32(-1.0), 4294967295u);
    EXPECT_EQ(pg::RoundToU32(3.5), 4u);
}

} // namespace
