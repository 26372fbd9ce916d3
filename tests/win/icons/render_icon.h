#pragma once
// Reads icons back the way the shell and menus show them.
#include "core/common/colour.h"
#include "ui/bitmap.h"

#include <windows.h>

#include <vector>

namespace pg::test {

// Draws an icon over magenta at `size` pixels and reads the result back as
// top-down 0xAARRGGBB pixels, alpha set.
inline std::vector<Argb> RenderIcon(HICON icon, int size) {
    ui::Bitmap canvas;
    if (!canvas.Create(size, size))
        return {};
    canvas.Fill(RGB(255, 0, 255));
    DrawIconEx(canvas.Dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    std::vector<Argb> out(canvas.Pixels(), canvas.Pixels() + size * size);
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
