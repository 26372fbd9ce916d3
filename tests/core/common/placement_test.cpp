#include "core/common/placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pg {
// Declared in namespace pg so that GoogleTest finds it by argument-dependent lookup and prints a
// failing rectangle as coordinates instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
} // namespace pg

namespace {

using pg::Rect;

// A 1024 x 768 monitor whose taskbar takes the bottom 30 pixels, and a
// second monitor to its right, lower down.
constexpr Rect kWork{0, 0, 1024, 738};
// Its origin is not (0, 0), so mixing up an area's size with its right or bottom edge shows up.
constexpr Rect kRightWork{1024, 100, 1824, 700};

TEST(KeptInside, MovesBackInsideBottomAndRightFirst) {
    struct Case {
        const char* name;
        // A bottom of 900 is 162 below 738, so the rectangle moves up by 162, from top 500 to 338.
        // The order of corrections decides the oversized case: 200 to 1000 first moves up by 262
        // to -62 to 738, then down by 62 to 0 to 800, so the top edge stays reachable.
        Rect area, rect, kept;
    } cases[] = {
        {"inside stays", kWork, {100, 50, 600, 450}, {100, 50, 600, 450}},
        {"touching every edge stays", kWork, {0, 0, 1024, 738}, {0, 0, 1024, 738}},
        {"under the taskbar moves up", kWork, {100, 500, 600, 900}, {100, 338, 600, 738}},
        {"beyond the right moves left", kWork, {900, 50, 1400, 450}, {524, 50, 1024, 450}},
        {"above the top moves down", kWork, {100, -40, 600, 360}, {100, 0, 600, 400}},
        {"left of the left moves right", kWork, {-300, 50, 200, 450}, {0, 50, 500, 450}},
        {"off the bottom right corner", kWork, {1000, 700, 1500, 1100}, {524, 338, 1024, 738}},
        {"taller than the area: top wins", kWork, {100, 200, 600, 1000}, {100, 0, 600, 800}},
        {"wider than the area: left wins", kWork, {300, 50, 1400, 450}, {0, 50, 1100, 450}},
        {"second monitor, above its top", kRightWork, {1100, 0, 1600, 400}, {1100, 100, 1600, 500}},
        {"second monitor, left of it", kRightWork, {900, 200, 1400, 600}, {1024, 200, 1524, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::KeptInside(c.area, c.rect), c.kept) << c.name;
}

TEST(CenteredIn, CentresInTheAreaAndNeverLeavesIt) {
    struct Case {
        const char* name;
        Rect area;
        pg::Size size;
        // The free space is halved and rounded down: (1024 - 501) / 2 = 261.5 gives left 261. A
        // height of 900 in 738 would give top -81, which is held at the area's top, 0.
        Rect placed;
    } cases[] = {
        {"even remainders", kWork, {500, 400}, {262, 169, 762, 569}},
        {"odd remainders toward the top left", kWork, {501, 401}, {261, 168, 762, 569}},
        {"the work area, not the monitor", {0, 0, 1024, 728}, {562, 700}, {231, 14, 793, 714}},
        {"an area away from the origin", kRightWork, {400, 300}, {1224, 250, 1624, 550}},
        {"exactly the area", kWork, {1024, 738}, kWork},
        {"taller than the area starts at its top", kWork, {500, 900}, {262, 0, 762, 900}},
        {"wider than the area starts at its left", kRightWork, {1000, 300}, {1024, 250, 2024, 550}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::CenteredIn(c.area, c.size), c.placed) << c.name;
}

// A minimised window's normal place comes in work-area coordinates: with a
// taskbar at the top or left, it is that far from the screen's.
TEST(PlacementOnScreen, MovesByTheTaskbarAtTheTopOrLeft) {
    const Rect monitor{0, 0, 1024, 768};
    const Rect right{1024, 0, 2048, 768};
    struct Case {
        const char* name;
        Rect monitor, work, normal, screen;
    } cases[] = {
        {"taskbar at the top",
         monitor,
         {0, 40, 1024, 768},
         {123, 137, 763, 657},
         {123, 177, 763, 697}},
        {"taskbar at the left",
         monitor,
         {60, 0, 1024, 768},
         {10, 20, 410, 320},
         {70, 20, 470, 320}},
        {"taskbar at the bottom: no shift",
         monitor,
         {0, 0, 1024, 728},
         {10, 20, 410, 320},
         {10, 20, 410, 320}},
        {"second monitor, taskbar at its top",
         right,
         {1024, 30, 2048, 768},
         {1100, 0, 1600, 400},
         {1100, 30, 1600, 430}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::PlacementOnScreen(c.normal, c.monitor, c.work), c.screen) << c.name;
}

} // namespace
