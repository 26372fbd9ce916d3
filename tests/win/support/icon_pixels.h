#pragma once
// The pixels of an icon as the shell would take them.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pg::test {

// 32-bit 0xAARRGGBB, rows top first; alpha from the mask when the colour
// image has none. Empty for a null or unreadable icon.
inline std::vector<uint32_t> IconPixels(HICON icon, int* width = nullptr) {
    std::vector<uint32_t> px;
    ICONINFO ii{};
    if (!icon || !GetIconInfo(icon, &ii))
        return px;
    BITMAP bm{};
    GetObjectA(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
    int w = bm.bmWidth, h = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    if (width)
        *width = w;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    HDC dc = GetDC(nullptr);
    px.assign(static_cast<size_t>(w) * h, 0);
    std::vector<uint32_t> mask(px.size(), 0);
    if (ii.hbmColor)
        GetDIBits(dc, ii.hbmColor, 0, h, px.data(), &bi, DIB_RGB_COLORS);
    GetDIBits(dc, ii.hbmMask, 0, h, mask.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    bool anyAlpha = std::any_of(px.begin(), px.end(), [](uint32_t p) { return p >> 24; });
    for (size_t i = 0; i < px.size(); ++i)
        if (!anyAlpha)
            px[i] = (px[i] & 0xFFFFFF) | ((mask[i] & 0xFFFFFF) ? 0u : 0xFF000000u);
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    return px;
}

} // namespace pg::test
