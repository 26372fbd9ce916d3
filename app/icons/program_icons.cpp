#include "app/icons/program_icons.h"

#include <cstring>
#include <vector>

namespace pg {

ui::UniqueBitmap MakeBitmap(const Pixmap& p) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = p.Size();
    bi.bmiHeader.biHeight = -p.Size(); // top-down, like the pixmap
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    ui::UniqueBitmap bmp(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bmp && bits) {
        // Icons and image lists want premultiplied-free BGRA; our pixels are
        // either fully opaque or fully transparent, so straight alpha is exact.
        std::memcpy(bits, p.Pixels().data(), p.Pixels().size() * sizeof(Argb));
    }
    return bmp;
}

ui::UniqueIcon MakeIcon(const Pixmap& p) {
    const int n = p.Size();
    // A plain 32-bit bitmap is enough for the icon (it copies the bits) and
    // far cheaper to make than a DIB section, which matters once a second.
    ui::UniqueBitmap colour(CreateBitmap(n, n, 1, 32, p.Pixels().data()));
    // Monochrome mask: 1 = transparent. Rows are padded to 16 bits.
    const int stride = ((n + 15) / 16) * 2;
    std::vector<unsigned char> maskBits(static_cast<size_t>(stride) * n, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if ((p.At(x, y) >> 24) == 0)
                maskBits[static_cast<size_t>(y) * stride + x / 8] |= 0x80 >> (x % 8);
    ui::UniqueBitmap mask(CreateBitmap(n, n, 1, 1, maskBits.data()));
    if (!colour || !mask)
        return ui::UniqueIcon();
    ICONINFO ii{};
    ii.fIcon = TRUE;
    ii.hbmMask = mask.Get();
    ii.hbmColor = colour.Get();
    return ui::UniqueIcon(CreateIconIndirect(&ii)); // copies both bitmaps
}

UniqueImageList MakeProgramImageList(int dpi) {
    const int size = ImageSizeForDpi(dpi);
    UniqueImageList list(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, kImageCount, 0));
    if (!list)
        return list;
    for (int i = 0; i < kImageCount; ++i) {
        ui::UniqueIcon icon = MakeIcon(DrawImage(static_cast<ImageId>(i), size));
        ImageList_AddIcon(list.Get(), icon.Get());
    }
    return list;
}

} // namespace pg
