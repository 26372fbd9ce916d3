#pragma once
// Reads icons back the way the shell and menus show them.
#include "core/common/colour.h"
#include "ui/handle.h"

#include <windows.h>

#include <vector>

namespace pg::test {

// Draws an icon over magenta at `size` pixels and reads the result back as
// top-down 0xAARRGGBB pixels, alpha set.
inline std::vector<Argb> RenderIcon(HICON icon, int size) {
    HDC screen = GetDC(nullptr);
    ui::UniqueMemDc dc(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = size;
    bi.bmiHeader.biHeight = -size;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    ui::UniqueBitmap bmp(CreateDIBSection(dc.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bmp || !bits)
        return {};
    ui::SelectGuard sel(dc.Get(), bmp.Get());
    RECT r{0, 0, size, size};
    ui::UniqueBrush magenta(CreateSolidBrush(RGB(255, 0, 255)));
    FillRect(dc.Get(), &r, magenta.Get());
    DrawIconEx(dc.Get(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    const auto* px = static_cast<const Argb*>(bits);
    std::vector<Argb> out(px, px + size * size);
    for (auto& c : out)
        c = Opaque(c);
    return out;
}

// What RenderIcon shows for a picture's pixel: the pixel, or the magenta
// behind it where the picture is transparent.
inline Argb OverMagenta(Argb pixel) {
    return (pixel >> 24) ? pixel : Opaque(Rgb(255, 0, 255));
}

} // namespace pg::test
