// The dark windows' check holds text to 4.5:1 and frames to 3:1: a grey
// that does for a frame is too faint for text.
#include "dark_pixels.h"

#include <gtest/gtest.h>

namespace pg::test {
namespace {

TEST(InkFaults, TextNeedsMoreContrastThanAFrame) {
    struct Case {
        uint32_t ink;
        bool frame;
        bool fault;
    } const cases[] = {
        {0x7F7F7F, false, true}, // 4.2:1 on #202020
        {0x7F7F7F, true, false},
        {0x5A5A5A, true, true},   // 2.4:1
        {0xC5C5C5, false, false}, // the dark look's secondary text
    };
    for (const Case& c : cases) {
        ScreenShot shot;
        shot.width = 20;
        shot.height = 10;
        shot.pixels.assign(200, 0x202020);
        for (int y = 2; y < 8; ++y)
            for (int x = 8; x < 10; ++x)
                shot.pixels[static_cast<size_t>(y) * 20 + x] = c.ink;
        const auto faults = InkFaults(shot, RECT{0, 0, 20, 10}, "stroke", c.frame);
        EXPECT_EQ(!faults.empty(), c.fault)
            << Hex(c.ink) << (c.frame ? " frame" : " text") << ": " << Lines(faults);
    }
}

} // namespace
} // namespace pg::test
