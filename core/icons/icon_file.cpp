/*
 * Serialises square pictures into one byte vector: a directory header, one entry per picture, then
 * the image blocks in the same order. The entries hold sizes and offsets of blocks not yet
 * written, so they rely on ImageBytes() predicting exactly what PutImage() appends. All sizes are
 * checked before the first byte is written.
 */
#include "core/icons/icon_file.h"

#include <stdexcept>

namespace pg {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;

// The file is little-endian throughout.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}

// Mask rows are padded to 32 bits.
std::size_t MaskStride(int size) {
    // Rounds up to whole 32-bit words: 20 pixels need 4 bytes a row, 48 pixels need 8.
    return static_cast<std::size_t>((size + 31) / 32) * 4;
}

// For 16 pixels this is 40 + 1024 + 64 = 1128 bytes. Any change to what PutImage() writes must be
// matched here, or later offsets point to the wrong place.
std::size_t ImageBytes(int size) {
    const auto n = static_cast<std::size_t>(size);
    return kInfoHeaderSize + n * n * 4 + MaskStride(size) * n;
}

void PutImage(std::vector<uint8_t>& out, const Pixmap& p) {
    const int n = p.Size();
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<uint32_t>(n));
    Put32(out, static_cast<uint32_t>(n) * 2); // colour and mask, stacked
    Put16(out, 1);                            // planes
    Put16(out, 32);                           // bits per pixel
    Put32(out, 0);                            // BI_RGB
    Put32(out, static_cast<uint32_t>(ImageBytes(n) - kInfoHeaderSize));
    for (int i = 0; i < 4; ++i) // resolution and palette: unused
        Put32(out, 0);
    // Both bitmaps run bottom row first.
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x)
            Put32(out, p.At(x, y));
    const std::size_t stride = MaskStride(n);
    for (int y = n - 1; y >= 0; --y) {
        const std::size_t row = out.size();
        out.resize(row + stride, 0);
        // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in the row's second byte.
        for (int x = 0; x < n; ++x)
            if ((p.At(x, y) >> 24) == 0)
                out[row + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
}

} // namespace

std::vector<uint8_t> EncodeIconFile(const std::vector<Pixmap>& images) {
    // The directory stores the count in 16 bits, so a larger number would be cut off.
    if (images.empty() || images.size() > 0xFFFF)
        throw std::invalid_argument("an icon file holds 1 to 65535 images");
    std::size_t total = kDirectorySize + kEntrySize * images.size();
    for (const Pixmap& p : images) {
        if (p.Size() < 1 || p.Size() > 256)
            throw std::invalid_argument("icon images are 1 to 256 pixels");
        total += ImageBytes(p.Size());
    }
    std::vector<uint8_t> out;
    out.reserve(total);
    Put16(out, 0); // reserved
    Put16(out, 1); // icon, not cursor
    Put16(out, static_cast<uint32_t>(images.size()));
    // Offsets count from the start of the file: with two images the first block starts at 6 + 32 =
    // 38, and if it is 16 pixels wide the second starts at 1166.
    std::size_t offset = kDirectorySize + kEntrySize * images.size();
    for (const Pixmap& p : images) {
        const auto side = static_cast<uint8_t>(p.Size() & 0xFF); // 256 is written as 0
        out.push_back(side);
        out.push_back(side);
        out.push_back(0); // no palette
        out.push_back(0);
        Put16(out, 1);  // planes
        Put16(out, 32); // bits per pixel
        Put32(out, static_cast<uint32_t>(ImageBytes(p.Size())));
        Put32(out, static_cast<uint32_t>(offset));
        offset += ImageBytes(p.Size());
    }
    for (const Pixmap& p : images)
        PutImage(out, p);
    return out;
}

} // namespace pg
