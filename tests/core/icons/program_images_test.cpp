#include "core/icons/program_images.h"

#include <gtest/gtest.h>

#include <set>

namespace {

double Coverage(const pg::Pixmap& p) {
    int opaque = 0;
    for (pg::Argb c : p.Pixels())
        opaque += (c >> 24) != 0;
    return double(opaque) / p.Pixels().size();
}

TEST(ProgramImages, SizeFollowsTheScreenResolution) {
    struct Case {
        int dpi, size;
    } cases[] = {{96, 16}, {120, 20}, {144, 24}, {192, 32}};
    for (auto c : cases)
        EXPECT_EQ(pg::ImageSizeForDpi(c.dpi), c.size) << c.dpi;
}

// Each picture must survive every size: same design, similar share of the
// square covered, and the nine images stay distinguishable from one another.
TEST(ProgramImages, EveryImageIsDrawnAtEverySizeAndTheyDiffer) {
    for (int size : {16, 20, 24}) {
        std::set<std::vector<pg::Argb>> seen;
        for (int i = 0; i < pg::kImageCount; ++i) {
            pg::Pixmap p = pg::DrawImage(static_cast<pg::ImageId>(i), size);
            ASSERT_EQ(p.Size(), size);
            ASSERT_EQ(p.Pixels().size(), size_t(size * size));
            double small = Coverage(pg::DrawImage(static_cast<pg::ImageId>(i), 16));
            EXPECT_GT(Coverage(p), 0.15) << "image " << i << " at " << size;
            EXPECT_NEAR(Coverage(p), small, 0.12) << "image " << i << " at " << size;
            EXPECT_TRUE(seen.insert(p.Pixels()).second) << "image " << i << " repeats";
        }
    }
}

TEST(ProgramImages, NotifyIconIsOpaqueLikeTheGraphThatReplacesIt) {
    for (int size : {16, 20, 24})
        EXPECT_EQ(Coverage(pg::DrawNotifyIcon(size)), 1.0) << size;
    EXPECT_GT(Coverage(pg::DrawAppIcon(32)), 0.8);
}

// Black is Rgb(0, 0, 0) == 0, the value of an untouched pixel: a shape drawn
// with it must still come out opaque.
TEST(Pixmap, ShapesCoverPixelCentresOnlyAndAreOpaque) {
    pg::Pixmap p(16);
    p.Rect(2, 3, 4, 5, pg::Rgb(0, 0, 0));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 3 && y < 5;
            EXPECT_EQ(p.At(x, y), inside ? 0xFF000000u : 0u) << x << "," << y;
        }
    pg::Pixmap big(32); // the same rectangle doubles at twice the size
    big.Rect(2, 3, 4, 5, pg::Rgb(1, 2, 3));
    EXPECT_EQ(big.At(4, 6), 0xFF010203u);
    EXPECT_EQ(Coverage(big), Coverage(p));
}

} // namespace
