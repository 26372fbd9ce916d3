/*
 * Owns a DIB section and the memory DC it is selected into. Both Create overloads prepare a
 * header, then Make drops the old surface and builds the new one. After a failure the object is
 * empty: null handles and zero sizes.
 */
#include "ui/bitmap.h"

namespace pg::ui {

namespace {

constexpr std::size_t kMaxColours = 256;

// A header followed by room for the largest colour table.
struct TableInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[kMaxColours];
};

BITMAPINFOHEADER TopDownHeader(int width, int height, WORD bitsPerPixel) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    // A negative height makes row 0 the top row.
    h.biHeight = -height;
    h.biPlanes = 1;
    h.biBitCount = bitsPerPixel;
    h.biCompression = BI_RGB;
    return h;
}

} // namespace

bool Bitmap::Create(int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader = TopDownHeader(width, height, 32);
    return Make(width, height, bi);
}

bool Bitmap::Create(int width, int height, std::span<const COLORREF> colours) {
    if (colours.empty() || colours.size() > kMaxColours) {
        Reset();
        return false;
    }
    // Two colours fit 1 bit, 3 to 16 take 4 bits, and 17 to 256 take 8.
    const WORD bits = colours.size() <= 2 ? 1 : colours.size() <= 16 ? 4 : 8;
    TableInfo info{};
    info.header = TopDownHeader(width, height, bits);
    // Tells GDI how many table entries are filled in.
    info.header.biClrUsed = static_cast<DWORD>(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        info.colours[i] =
            RGBQUAD{GetBValue(colours[i]), GetGValue(colours[i]), GetRValue(colours[i]), 0};
    // TableInfo starts like BITMAPINFO, whose own colour array has just one entry.
    return Make(width, height, *reinterpret_cast<const BITMAPINFO*>(&info));
}

bool Bitmap::Make(int width, int height, const BITMAPINFO& info) {
    Reset();
    if (width <= 0 || height <= 0)
        return false;
    void* bits = nullptr;
    // Locals own both handles until everything has succeeded, so an early return frees them.
    UniqueMemDc dc(CreateCompatibleDC(nullptr));
    UniqueBitmap bmp(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !bmp)
        return false;
    // The DC's original bitmap is kept for Reset to put back.
    old_ = SelectObject(dc.Get(), bmp.Get());
    dc_ = std::move(dc);
    bmp_ = std::move(bmp);
    bitsPerPixel_ = info.bmiHeader.biBitCount;
    // Only 32-bit surfaces can be addressed as one integer per pixel.
    pixels_ = bitsPerPixel_ == 32 ? static_cast<std::uint32_t*>(bits) : nullptr;
    width_ = width;
    height_ = height;
    return true;
}

void Bitmap::Reset() {
    // The bitmap must leave the DC before either can be deleted.
    if (dc_ && old_)
        SelectObject(dc_.Get(), old_);
    old_ = nullptr;
    bmp_.Reset();
    dc_.Reset();
    pixels_ = nullptr;
    width_ = height_ = bitsPerPixel_ = 0;
}

void Bitmap::Fill(COLORREF color) {
    if (!dc_)
        return;
    RECT r{0, 0, width_, height_};
    SetDCBrushColor(dc_.Get(), color);
    // The stock DC brush takes the colour set above, so no brush is created or freed.
    FillRect(dc_.Get(), &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

} // namespace pg::ui
