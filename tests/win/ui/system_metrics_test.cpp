#include "ui/app.h"
#include "ui/system_metrics.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pg::ui::test {
namespace {

struct Metric {
    int index;
    const char* name;
    bool scales; // the system's own answer grows with the resolution
};

// The 3-D edge stays 2 pixels at every resolution, in Wine as in Windows.
constexpr Metric kMetrics[] = {
    {SM_CXVSCROLL, "SM_CXVSCROLL", true},
    {SM_CXEDGE, "SM_CXEDGE", false},
    {SM_CXSMICON, "SM_CXSMICON", true},
    {SM_CYSMICON, "SM_CYSMICON", true},
};

// Both ways of reading a metric answer the system's own value at the screen's
// resolution; elsewhere the scaled one is that value times dpi / screen dpi,
// and the system's answer for that resolution grows as it does (give or take
// the rounding of a half) where it scales at all.
TEST(SystemMetricTest, FollowsTheResolutionAskedFor) {
    const int screen = ScreenDpi();
    for (const Metric& m : kMetrics) {
        const int own = GetSystemMetrics(m.index);
        ASSERT_GT(own, 0) << m.name;
        EXPECT_EQ(SystemMetric(m.index, screen), own) << m.name;
        EXPECT_EQ(ScaledSystemMetric(m.index, screen), own) << m.name;
        int previous = 0;
        for (int dpi : {96, 120, 144, 192}) {
            const int expected = MulDiv(own, dpi, screen);
            const int forDpi = SystemMetric(m.index, dpi);
            const int scaled = ScaledSystemMetric(m.index, dpi);
            EXPECT_EQ(scaled, expected) << m.name << " at " << dpi;
            if (!m.scales)
                continue;
            EXPECT_LE(std::abs(forDpi - expected), 1) << m.name << " at " << dpi;
            EXPECT_GT(forDpi, previous) << m.name << " at " << dpi;
            previous = forDpi;
        }
    }
}

} // namespace
} // namespace pg::ui::test
