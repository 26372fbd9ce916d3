#pragma once
// What the screen shows of a window's client area, read back from the display:
// the pixels a user sees, not what the window says it drew.
#include "ui/bitmap.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace pg::test {

// 0x00RRGGBB, row by row.
struct ScreenShot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // How many pixels of `r` (clipped to the picture) satisfy `test`.
    int Count(const RECT& r, const std::function<bool(uint32_t)>& test) const {
        const RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0),
                     std::min<LONG>(r.right, width), std::min<LONG>(r.bottom, height)};
        int n = 0;
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
    // Whether every pixel of `r` (clipped to the picture) is `colour`.
    bool AllOf(const RECT& r, uint32_t colour) const {
        return Count(r, [colour](uint32_t p) { return p != colour; }) == 0;
    }
};

// How many pixels of two pictures of one size differ; `first` gets the first
// of them (row by row). -1 when the sizes differ.
inline int DifferingPixels(const ScreenShot& a, const ScreenShot& b, POINT* first = nullptr) {
    if (a.width != b.width || a.height != b.height)
        return -1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y) && n++ == 0 && first)
                *first = {x, y};
    return n;
}

// A system colour as the screen's 0x00RRGGBB.
inline uint32_t ScreenColour(COLORREF c) {
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Reads a rectangle of the screen as it is now. Under Wine a read that
// reaches past the desktop's edge comes back all black, whole: such a read,
// or one that is black all over, fails the test (two black pictures would
// compare equal and prove nothing).
inline ScreenShot CaptureScreen(const RECT& onScreen) {
    ScreenShot shot;
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    if (onScreen.left < desktop.left || onScreen.top < desktop.top ||
        onScreen.right > desktop.right || onScreen.bottom > desktop.bottom)
        ADD_FAILURE() << "the area (" << onScreen.left << "," << onScreen.top << ")-("
                      << onScreen.right << "," << onScreen.bottom << ") is not all on the desktop ("
                      << desktop.right - desktop.left << "x" << desktop.bottom - desktop.top
                      << "): its screen read is black";
    const int w = onScreen.right - onScreen.left, h = onScreen.bottom - onScreen.top;
    ui::Bitmap bitmap;
    if (w <= 0 || h <= 0 || !bitmap.Create(w, h)) {
        ADD_FAILURE() << "no picture of an empty area (" << w << "x" << h << ")";
        return shot;
    }
    HDC screen = GetDC(nullptr);
    BitBlt(bitmap.Dc(), 0, 0, w, h, screen, onScreen.left, onScreen.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    GdiFlush();
    shot.width = w;
    shot.height = h;
    shot.pixels.assign(bitmap.Pixels(), bitmap.Pixels() + static_cast<size_t>(w) * h);
    for (uint32_t& p : shot.pixels)
        p &= 0xFFFFFF;
    if (std::all_of(shot.pixels.begin(), shot.pixels.end(), [](uint32_t p) { return p == 0; }))
        ADD_FAILURE() << "the screen read of the " << w << "x" << h << " area is black all over";
    return shot;
}

// Lets every window paint what is pending (nothing more: a fault that leaves
// old pixels stays visible).
inline void PaintPending(HWND w) {
    RedrawWindow(w, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE) && m.message != WM_QUIT) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    GdiFlush();
}

// Brings the window to the front, lets it paint what is pending, and reads
// its client area from the screen.
inline ScreenShot CaptureClient(HWND w) {
    SetForegroundWindow(w);
    PaintPending(w);
    RECT rc{};
    GetClientRect(w, &rc);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    return CaptureScreen({origin.x, origin.y, origin.x + rc.right, origin.y + rc.bottom});
}

} // namespace pg::test
