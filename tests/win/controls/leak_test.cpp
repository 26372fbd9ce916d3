#include "controls/number_edit.h"
#include "controls/xp_system_button.h"

#include "host_window.h"

#include <gtest/gtest.h>

namespace pg::controls {
namespace {

// Handle tables are finite: a control that leaks a window, a font or a
// theme handle per life runs out of them long before this loop ends.
constexpr int kLives = 40000;

TEST(ControlsLeaks, CreatingAndDestroyingManyTimesStillSucceeds) {
    testing::HostWindow host;
    ASSERT_TRUE(host.Get());
    int failures = 0;
    for (int i = 0; i < kLives; ++i) {
        {
            TNumberEdit box;
            if (!box.Create(host.Get(), 10, 10, 60, 22))
                ++failures;
            box.SetMaxLength(3);
            box.SetPadNumber(true);
            box.SetNumber(i % 1000);
            box.SetAlign(NumberEditAlign::neLeft);
            if (!box.Handle() || box.Number() != i % 1000)
                ++failures;
        }
        {
            TXPSystemButton button;
            if (!button.Create(host.Get(), 80, 10, 18, 18, "r"))
                ++failures;
            if (!button.SetFont("Marlett", 8))
                ++failures;
            if (!button.SetFont("Marlett", 8))
                ++failures;
            button.SetXPButtonType(XPButtonType::xpSmallClose);
            button.SetVisualStylesAllowed(i % 2 == 0);
            testing::PrintClient(button.Handle());
        }
        if (i % 512 == 0)
            testing::PumpMessages();
        if (failures)
            FAIL() << "creation failed at life " << i;
    }
    // Both controls can still be made after the loop.
    TNumberEdit box;
    EXPECT_TRUE(box.Create(host.Get(), 10, 10, 60, 22));
    TXPSystemButton button;
    EXPECT_TRUE(button.Create(host.Get(), 80, 10));
    EXPECT_TRUE(button.SetFont("Marlett", 8));
}

} // namespace
} // namespace pg::controls
