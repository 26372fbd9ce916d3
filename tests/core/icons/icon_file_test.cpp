// The .ico writer, read back by a reader of the file format written from its
// layout alone: directory, entries, and each image's bottom-up colour and
// mask bitmaps.
#include "core/icons/icon_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

uint32_t Le16(const std::vector<uint8_t>& f, std::size_t at) {
    return f.at(at) | (uint32_t{f.at(at + 1)} << 8);
}

uint32_t Le32(const std::vector<uint8_t>& f, std::size_t at) {
    return Le16(f, at) | (Le16(f, at + 2) << 16);
}

struct Entry {
    int size;
    std::size_t offset, bytes;
};

// Checks the directory and returns its entries.
std::vector<Entry> ReadDirectory(const std::vector<uint8_t>& f) {
    std::vector<Entry> out;
    EXPECT_EQ(Le16(f, 0), 0u);
    EXPECT_EQ(Le16(f, 2), 1u) << "type 1 is an icon";
    const uint32_t count = Le16(f, 4);
    for (uint32_t i = 0; i < count; ++i) {
        const std::size_t e = 6 + 16 * i;
        EXPECT_EQ(f.at(e), f.at(e + 1)) << "square";
        EXPECT_EQ(Le16(f, e + 4), 1u) << "planes";
        EXPECT_EQ(Le16(f, e + 6), 32u) << "bits per pixel";
        out.push_back({f.at(e) == 0 ? 256 : f.at(e), Le32(f, e + 12), Le32(f, e + 8)});
    }
    return out;
}

// 0xAARRGGBB of pixel (x, y), counted from the top, and whether its mask bit is set.
struct Read {
    uint32_t colour;
    bool masked;
};

Read PixelOf(const std::vector<uint8_t>& f, const Entry& e, int x, int y) {
    const std::size_t n = static_cast<std::size_t>(e.size);
    const std::size_t colours = e.offset + 40;
    const std::size_t row = n - 1 - static_cast<std::size_t>(y);
    const std::size_t maskStride = (n + 31) / 32 * 4;
    const std::size_t mask = colours + n * n * 4 + row * maskStride;
    return {Le32(f, colours + (row * n + static_cast<std::size_t>(x)) * 4),
            ((f.at(mask + static_cast<std::size_t>(x) / 8) >> (7 - x % 8)) & 1) != 0};
}

// A picture that tells top from bottom and left from right, opaque and
// transparent pixels in every row.
pg::Pixmap Asymmetric(int size) {
    pg::Pixmap p(size);
    p.Rect(0, 0, 9, 3, pg::Rgb(230, 0, 0));
    p.Polygon({{16, 16}, {4, 16}, {16, 5}}, pg::Rgb(1, 2, 3));
    p.Line(1, 15, 3, 5, 1.5, pg::Rgb(0, 0, 0));
    return p;
}

TEST(IconFile, EveryImageReadsBackPixelForPixelWithItsMask) {
    // 20 and 33 leave partial bytes and padding in the mask rows; 256 is
    // written as 0 in the directory.
    const int sizes[] = {1, 16, 20, 33, 48, 256};
    std::vector<pg::Pixmap> images;
    for (int s : sizes)
        images.push_back(Asymmetric(s));
    const std::vector<uint8_t> f = pg::EncodeIconFile(images);

    const std::vector<Entry> entries = ReadDirectory(f);
    ASSERT_EQ(entries.size(), std::size(sizes));
    std::size_t next = 6 + 16 * entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const pg::Pixmap& p = images[i];
        ASSERT_EQ(e.size, sizes[i]);
        const auto n = static_cast<std::size_t>(e.size);
        EXPECT_EQ(e.offset, next) << "images follow one another without gaps";
        EXPECT_EQ(e.bytes, 40 + n * n * 4 + (n + 31) / 32 * 4 * n) << e.size;
        next = e.offset + e.bytes;
        EXPECT_EQ(Le32(f, e.offset), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(Le32(f, e.offset + 4), n);
        EXPECT_EQ(Le32(f, e.offset + 8), 2 * n) << "colour and mask heights together";
        EXPECT_EQ(Le16(f, e.offset + 14), 32u);
        EXPECT_EQ(Le32(f, e.offset + 16), 0u) << "uncompressed";
        for (int y = 0; y < e.size; ++y)
            for (int x = 0; x < e.size; ++x) {
                const Read r = PixelOf(f, e, x, y);
                ASSERT_EQ(r.colour, p.At(x, y)) << e.size << ": " << x << "," << y;
                ASSERT_EQ(r.masked, (p.At(x, y) >> 24) == 0) << e.size << ": " << x << "," << y;
            }
    }
    EXPECT_EQ(next, f.size()) << "nothing after the last image";
}

TEST(IconFile, PixelBytesRunBlueGreenRedAlpha) {
    pg::Pixmap p(16);
    p.Rect(0, 15, 1, 16, pg::Rgb(1, 2, 3)); // bottom-left: the first pixel stored
    const std::vector<uint8_t> f = pg::EncodeIconFile({p});
    const std::size_t first = 6 + 16 + 40;
    EXPECT_EQ((std::vector<uint8_t>(f.begin() + first, f.begin() + first + 8)),
              (std::vector<uint8_t>{3, 2, 1, 0xFF, 0, 0, 0, 0}));
}

TEST(IconFile, RefusesWhatTheFormatCannotHold) {
    struct Case {
        const char* what;
        std::vector<int> sizes;
    } cases[] = {{"no image", {}}, {"empty picture", {16, 0}}, {"too large", {257}}};
    for (const Case& c : cases) {
        std::vector<pg::Pixmap> images;
        for (int s : c.sizes)
            images.emplace_back(s);
        EXPECT_THROW(pg::EncodeIconFile(images), std::invalid_argument) << c.what;
    }
}

} // namespace
