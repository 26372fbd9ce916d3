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

} // namespace
