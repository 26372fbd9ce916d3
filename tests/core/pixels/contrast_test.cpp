// The contrast check the dark-look tests read the screen with: the ratios
// the accessibility rules give, and light areas found where they are and
// nowhere else (text strokes and frame lines are no light area).
#include "contrast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pg::test {
namespace {

TEST(Contrast, GivesTheRatiosTheAccessibilityRulesGive) {
    struct Case {
        uint32_t a, b;
        double ratio;
    };
    const Case cases[] = {
        {0xFFFFFF, 0x000000, 21.0}, // the most there is
        {0x000000, 0xFFFFFF, 21.0}, // either way round
        {0x767676, 0xFFFFFF, 4.54}, // the darkest grey for text on white
        {0x777777, 0xFFFFFF, 4.48}, // one step lighter fails it
        {0x787878, 0x202020, 3.69}, // the dark look's frame on its window
        {0x3C3C3C, 0x202020, 1.48}, // the usual dark frame, too faint
        {0xA0A0A0, 0x2B2B2B, 5.41}, // disabled text on a dark field
        {0x202020, 0x202020, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Contrast(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " on " << c.b;
}

// A dark picture with things drawn on it.
struct Picture {
    int width, height;
    std::vector<uint32_t> pixels;
    Picture(int w, int h, uint32_t back) : width(w), height(h), pixels(w * h, back) {}
    void Fill(Area a, uint32_t c) {
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x)
                pixels[y * width + x] = c;
    }
    PixelView View() const { return {width, height, pixels.data()}; }
};

TEST(Contrast, FindsLightAreasButNotTextOrFrames) {
    constexpr uint32_t kWindow = 0x202020, kWhite = 0xFFFFFF, kLightFace = 0xF0F0F0;
    struct Case {
        const char* what;
        std::vector<Area> light; // drawn in the light colour
        uint32_t colour;
        std::vector<Area> skip;
        size_t found;
    };
    const Case cases[] = {
        {"nothing", {}, kWhite, {}, 0},
        {"a frame of 1-px lines",
         {{2, 2, 38, 3}, {2, 27, 38, 28}, {2, 2, 3, 28}, {37, 2, 38, 28}},
         kWhite,
         {},
         0},
        {"strokes 3 px wide, a letter's",
         {{10, 5, 13, 25}, {10, 5, 25, 8}, {10, 14, 22, 17}},
         kWhite,
         {},
         0},
        {"a light button 4x4", {{20, 10, 24, 14}}, kLightFace, {}, 1},
        {"a light bar all across", {{0, 0, 40, 6}}, kLightFace, {}, 10},
        {"the same inside a skipped graph", {{0, 0, 40, 6}}, kLightFace, {{0, 0, 40, 6}}, 0},
        {"a grey frame colour filled", {{5, 5, 30, 20}}, 0x787878, {}, 0},
        {"light grey filled", {{5, 5, 30, 20}}, 0x8C8C8C, {}, 10},
    };
    for (const Case& c : cases) {
        Picture p(40, 30, kWindow);
        for (const Area& a : c.light)
            p.Fill(a, c.colour);
        EXPECT_EQ(LightPatches(p.View(), {0, 0, 40, 30}, c.skip, 4, kLight, 10).size(), c.found)
            << c.what;
    }
}

TEST(Contrast, ReadsTheBackgroundAndItsInkWithinTheAreaOnly) {
    Picture p(40, 30, 0x202020);
    p.Fill({4, 4, 30, 6}, 0xFFFFFF);   // a line of "text"
    p.Fill({32, 0, 40, 30}, 0xF0F0F0); // a light neighbour outside the area
    const Area text{0, 0, 31, 30};
    EXPECT_EQ(DominantColour(p.View(), text), 0x202020u);
    EXPECT_NEAR(InkContrast(p.View(), text), 16.3, 0.1);
    // Dark ink on the dark background is no readable text.
    p.Fill({4, 4, 30, 6}, 0x000000);
    EXPECT_LT(InkContrast(p.View(), text), kTextContrast);
    EXPECT_EQ(LightPatches(p.View(), text, {}, 4).size(), 0u);
    EXPECT_FALSE(LightPatches(p.View(), {0, 0, 40, 30}, {}, 4).empty());
}

} // namespace
} // namespace pg::test
