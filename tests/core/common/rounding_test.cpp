#include "core/common/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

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

// Values outside the 32-bit range wrap modulo 2^32, also beyond what a
// 64-bit integer holds; what has no integer value reads as 0.
TEST(RoundToU32, WrapsModuloTwoToThe32) {
    struct Case {
        double in;
        uint32_t out;
    } cases[] = {{-1.0, 4294967295u},
                 {3.5, 4u},
                 {4294967295.4, 4294967295u},
                 {4294967296.0, 0u},
                 {4294967297.5, 2u},
                 {1e19, 2313682944u},
                 {-1e19, 1981284352u},
                 {1180591620717411303424.0, 0u}, // 2^70
                 {HUGE_VAL, 0u},
                 {-HUGE_VAL, 0u},
                 {NAN, 0u}};
    for (const auto& c : cases)
        EXPECT_EQ(pg::RoundToU32(c.in), c.out) << c.in;
}

// Rates and averages: halves to even like the others, and nothing wraps:
// what lies below the range reads 0, what lies above it the largest value.
TEST(RoundToU64, RoundsHalvesToEvenAndStaysInItsRange) {
    struct Case {
        double in;
        uint64_t out;
    } cases[] = {{2.5, 2u},
                 {3.5, 4u},
                 {4294967296.5, 4294967296u},
                 {9007199254740992.0, 9007199254740992u},         // 2^53
                 {18446744073709549568.0, 18446744073709549568u}, // largest double below 2^64
                 {18446744073709551616.0, UINT64_MAX},            // 2^64
                 {1e30, UINT64_MAX},
                 {HUGE_VAL, UINT64_MAX},
                 {-0.4, 0u},
                 {-1.0, 0u},
                 {-HUGE_VAL, 0u},
                 {NAN, 0u}};
    for (const auto& c : cases)
        EXPECT_EQ(pg::RoundToU64(c.in), c.out) << c.in;
}

// Rates are exact quotients of whole byte counts, to the last byte near 2^64.
TEST(RoundedQuotient, HalvesToEvenAndExactOverTheWholeRange) {
    struct Case {
        uint64_t n;
        uint32_t d;
        uint64_t out;
    } cases[] = {{10, 4, 2}, // 2.5
                 {14, 4, 4}, // 3.5
                 {7, 3, 2},
                 {8, 3, 3},
                 {0, 40, 0},
                 {UINT64_MAX, 1, UINT64_MAX},
                 {UINT64_MAX, 2, 1ull << 63},             // 2^63 - 0.5
                 {UINT64_MAX - 262, 1, UINT64_MAX - 262}, // a double says 2^64
                 {(1ull << 55) + 4, 4, (1ull << 53) + 1}, // a double says 2^53
                 {UINT64_MAX, UINT32_MAX, 4294967297u},
                 {6442450942u, UINT32_MAX, 1}}; // 1.5 - a little
    for (const auto& c : cases)
        EXPECT_EQ(pg::RoundedQuotient(c.n, c.d), c.out) << c.n << " / " << c.d;
}

} // namespace
