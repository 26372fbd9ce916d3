#include "core/graph/raster.h"

#include <cstdlib>

namespace pg {

namespace {

// Bresenham's walk with GDI's tie rule: octants are numbered clockwise from
// the positive x axis (y grows downwards), and in octants 3, 5, 6 and 8 a
// step that lands exactly half-way moves on the minor axis, elsewhere not.
template <typename Plot> void WalkLine(int x0, int y0, int x1, int y1, Plot plot) {
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    int octant;
    if (dy > 0)
        octant = dx > 0 ? (dx > dy ? 1 : 2) : (-dx > dy ? 4 : 3);
    else
        octant = dx < 0 ? (-dx > -dy ? 5 : 6) : (dx > -dy ? 8 : 7);
    const int bias = (octant == 3 || octant == 5 || octant == 6 || octant == 8) ? 1 : 0;
    const bool xMajor = octant == 1 || octant == 4 || octant == 5 || octant == 8;
    const int xInc = dx < 0 ? -1 : 1;
    const int yInc = dy < 0 ? -1 : 1;
    const int major = xMajor ? std::abs(dx) : std::abs(dy);
    const int minor = xMajor ? std::abs(dy) : std::abs(dx);

    int x = x0;
    int y = y0;
    int err = 2 * minor - major;
    for (int k = 0; k < major; ++k) {
        plot(k, x, y);
        if (err + bias > 0) {
            if (xMajor)
                y += yInc;
            else
                x += xInc;
            err += 2 * minor - 2 * major;
        } else {
            err += 2 * minor;
        }
        if (xMajor)
            x += xInc;
        else
            y += yInc;
    }
}

} // namespace

void DrawLine(PixelBuffer& buffer, int x0, int y0, int x1, int y1, Pixel colour) {
    WalkLine(x0, y0, x1, y1, [&](int, int x, int y) { buffer.Set(x, y, colour); });
}

void DrawStyledLine(PixelBuffer& buffer, int x0, int y0, int x1, int y1, Pixel colour, Pixel gap,
                    int on, int off) {
    const int period = on + off;
    WalkLine(x0, y0, x1, y1, [&](int k, int x, int y) {
        buffer.Set(x, y, period <= 0 || k % period < on ? colour : gap);
    });
}

} // namespace pg
