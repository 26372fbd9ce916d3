#include "ui/bitmap.h"

namespace pg::ui {

bool Bitmap::Create(int width, int height) {
    Reset();
    if (width <= 0 || height <= 0)
        return false;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueMemDc dc(CreateCompatibleDC(nullptr));
    UniqueBitmap bmp(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !bmp)
        return false;
    old_ = SelectObject(dc.Get(), bmp.Get());
    dc_ = std::move(dc);
    bmp_ = std::move(bmp);
    pixels_ = static_cast<std::uint32_t*>(bits);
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
    width_ = height_ = 0;
}

void Bitmap::Fill(COLORREF color) {
    if (!dc_)
        return;
    RECT r{0, 0, width_, height_};
    SetDCBrushColor(dc_.Get(), color);
    FillRect(dc_.Get(), &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

} // namespace pg::ui
