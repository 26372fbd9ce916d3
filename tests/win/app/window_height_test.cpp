// The cap of the main window's height: the space its monitor leaves beside a
// horizontal taskbar, and never more than the work area.
#include "app/main/window_height.h"

#include <gtest/gtest.h>

namespace pg {
namespace {

struct CapCase {
    const char* name;
    RECT monitor, work, taskbar;
    int expected;
};

class WindowHeightCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(WindowHeightCapTest, LeavesTheTaskbarFree) {
    const CapCase& c = GetParam();
    EXPECT_EQ(MaxWindowHeight(c.monitor, c.work, c.taskbar), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowHeightCapTest,
    ::testing::Values(
        // A work area that already leaves the bar out.
        CapCase{
            "BottomBarOutsideWork", {0, 0, 1024, 768}, {0, 0, 1024, 738}, {0, 738, 1024, 768}, 738},
        // A work area as big as the screen (as a bare desktop reports it).
        CapCase{
            "BottomBarInsideWork", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 740, 1024, 768}, 740},
        CapCase{"TopBar", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 40}, 728},
        // A vertical bar takes width, not height.
        CapCase{"LeftBar", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0, 60, 768}, 768},
        CapCase{"NoBar", {0, 0, 1280, 1024}, {0, 0, 1280, 1000}, {0, 0, 0, 0}, 1000},
        // The bar of another monitor does not shrink this one.
        CapCase{"BarOnOtherMonitor",
                {1024, 0, 2048, 768},
                {1024, 0, 2048, 768},
                {0, 738, 1024, 768},
                768}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pg
