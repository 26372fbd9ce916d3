#include "core/graph/raster.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Points = std::set<std::pair<int, int>>;

constexpr pg::Pixel kInk = pg::Rgb(255, 255, 255);
constexpr pg::Pixel kGap = pg::Rgb(1, 2, 3);

Points PixelsOf(const pg::PixelBuffer& px, pg::Pixel colour) {
    Points out;
    for (int y = 0; y < px.Height(); ++y)
        for (int x = 0; x < px.Width(); ++x)
            if (px.At(x, y) == colour)
                out.insert({x, y});
    return out;
}

// The end point is never set, and on exact half-way steps the minor axis
// moves only in octants 3, 5, 6 and 8 (the Wine screenshot test checks the
// same rule against GDI's own LineTo on many more lines).
TEST(DrawLine, SetsThePixelsOfLineTo) {
    struct Case {
        int x0, y0, x1, y1;
        Points expected;
    } cases[] = {
        {1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {2, 5, 2, 2, {{2, 5}, {2, 4}, {2, 3}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {5, 0, 0, 1, {{5, 0}, {4, 0}, {3, 0}, {2, 1}, {1, 1}}},
        {0, 2, 4, 3, {{0, 2}, {1, 2}, {2, 2}, {3, 3}}}, // octant 1: tie stays
        {0, 3, 4, 2, {{0, 3}, {1, 3}, {2, 2}, {3, 2}}}, // octant 8: tie moves
        {4, 2, 0, 3, {{4, 2}, {3, 2}, {2, 2}, {1, 3}}}, // octant 4: tie stays
        {4, 3, 0, 2, {{4, 3}, {3, 3}, {2, 2}, {1, 2}}}, // octant 5: tie moves
        {3, 3, 3, 3, {}},
    };
    for (const auto& c : cases) {
        pg::PixelBuffer px;
        px.Resize(8, 8);
        px.Fill(0);
        pg::DrawLine(px, c.x0, c.y0, c.x1, c.y1, kInk);
        EXPECT_EQ(PixelsOf(px, kInk), c.expected)
            << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")";
    }
}

TEST(DrawLine, ClipsWithoutShiftingThePixelsInside) {
    pg::PixelBuffer whole, clipped;
    whole.Resize(40, 10);
    whole.Fill(0);
    pg::DrawLine(whole, 35, 1, 0, 8, kInk);
    clipped.Resize(20, 10);
    clipped.Fill(0);
    pg::DrawLine(clipped, 35 - 20, 1, -20, 8, kInk); // same line, 20 pixels further left
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(clipped.At(x, y), whole.At(x + 20, y)) << x << "," << y;
}

TEST(DrawStyledLine, DotsStartAtTheFirstPointAndPaintTheGaps) {
    pg::PixelBuffer px;
    px.Resize(8, 3);
    px.Fill(0);
    pg::DrawStyledLine(px, 0, 1, 7, 1, kInk, kGap, 1, 1);
    std::vector<pg::Pixel> row;
    for (int x = 0; x < 8; ++x)
        row.push_back(px.At(x, 1));
    EXPECT_EQ(row, (std::vector<pg::Pixel>{kInk, kGap, kInk, kGap, kInk, kGap, kInk, 0}));

    // Going upwards the pattern still starts at the first point.
    px.Fill(0);
    pg::DrawStyledLine(px, 2, 2, 2, -1, kInk, kGap, 1, 1);
    EXPECT_EQ(px.At(2, 2), kInk);
    EXPECT_EQ(px.At(2, 1), kGap);
    EXPECT_EQ(px.At(2, 0), kInk);
}

TEST(PixelBuffer, StorageOnlyGrows) {
    pg::PixelBuffer px;
    px.Resize(700, 100);
    const pg::Pixel* data = px.Data();
    px.Resize(16, 16);
    EXPECT_EQ(px.Width(), 16);
    EXPECT_EQ(px.Capacity(), 70000u);
    px.Resize(700, 100);
    EXPECT_EQ(px.Data(), data);
    px.Resize(-3, 5);
    EXPECT_EQ(px.Width(), 0);
    px.Fill(kInk); // an empty picture has nothing to fill
    px.Set(0, 0, kInk);
}

// A picture kept to compare the next one with: only what is visible counts,
// never what the storage holds beyond it from a larger picture.
TEST(PixelBuffer, SamePictureComparesSizeAndVisiblePixels) {
    auto picture = [](int w, int h, pg::Pixel fill, int grownFrom = 0) {
        pg::PixelBuffer px;
        if (grownFrom) {
            px.Resize(grownFrom, grownFrom);
            px.Fill(kGap);
        }
        px.Resize(w, h);
        px.Fill(fill);
        return px;
    };
    pg::PixelBuffer changed = picture(16, 16, kInk);
    changed.Set(15, 15, kGap);
    pg::PixelBuffer firstChanged = picture(16, 16, kInk);
    firstChanged.Set(0, 0, kGap);
    struct Case {
        const char* what;
        pg::PixelBuffer other;
        bool same;
    } cases[] = {
        {"equal", picture(16, 16, kInk), true},
        {"equal, storage beyond from a larger picture", picture(16, 16, kInk, 100), true},
        {"last pixel differs", changed, false},
        {"first pixel differs", firstChanged, false},
        {"as many pixels, another shape", picture(32, 8, kInk), false},
        {"smaller", picture(15, 15, kInk), false},
        {"empty", picture(0, 0, kInk), false},
    };
    const pg::PixelBuffer icon = picture(16, 16, kInk);
    for (const auto& c : cases) {
        EXPECT_EQ(icon.SamePicture(c.other), c.same) << c.what;
        EXPECT_EQ(c.other.SamePicture(icon), c.same) << c.what;
    }
    EXPECT_TRUE(picture(0, 0, kInk).SamePicture(picture(0, 0, kGap, 40))) << "both empty";
}

TEST(PixelBuffer, CopyTakesOnlyTheVisiblePicture) {
    pg::PixelBuffer canvas;
    canvas.Resize(700, 100);
    canvas.Fill(kGap);
    canvas.Resize(16, 16);
    canvas.Fill(kInk);
    canvas.Set(3, 4, kGap);
    pg::PixelBuffer kept;
    kept.CopyFrom(canvas);
    EXPECT_TRUE(kept.SamePicture(canvas));
    EXPECT_EQ(kept.At(3, 4), kGap);
    EXPECT_EQ(kept.Capacity(), 256u) << "the larger picture's storage is not copied";
    canvas.Set(3, 4, kInk);
    EXPECT_FALSE(kept.SamePicture(canvas)) << "a copy, not a view";
    kept.CopyFrom(canvas);
    EXPECT_TRUE(kept.SamePicture(canvas));
}

} // namespace
