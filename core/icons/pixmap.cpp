/*
 * Each shape is a test on a point in grid units, and Fill() runs that test at every pixel centre
 * and overwrites the pixels that pass. There is no blending, so the order of calls decides what
 * stays visible.
 */
#include "core/icons/pixmap.h"

#include <cmath>

namespace pg {

void Pixmap::Fill(const std::function<bool(double, double)>& inside, Argb colour) {
    colour = Opaque(colour);
    // At size 20 a pixel spans 0.8 units, so the first centre lies at 0.4.
    const double unit = 16.0 / size_;
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x)
            if (inside((x + 0.5) * unit, (y + 0.5) * unit))
                px_[static_cast<size_t>(y) * size_ + x] = colour;
}

void Pixmap::Rect(double u0, double v0, double u1, double v1, Argb colour) {
    Fill([=](double u, double v) { return u >= u0 && u < u1 && v >= v0 && v < v1; }, colour);
}

void Pixmap::Frame(double u0, double v0, double u1, double v1, double w, Argb colour) {
    Fill(
        [=](double u, double v) {
            bool outer = u >= u0 && u < u1 && v >= v0 && v < v1;
            bool inner = u >= u0 + w && u < u1 - w && v >= v0 + w && v < v1 - w;
            return outer && !inner;
        },
        colour);
}

void Pixmap::Polygon(const std::vector<std::pair<double, double>>& pts, Argb colour) {
    Fill(
        [&](double u, double v) {
            bool in = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                auto [ui, vi] = pts[i];
                auto [uj, vj] = pts[j];
                // Each edge crossed to the right of the point flips the result. The first
                // condition also rules out horizontal edges, so vj - vi is not 0 in the division.
                if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui)
                    in = !in;
            }
            return in;
        },
        colour);
}

void Pixmap::Line(double u0, double v0, double u1, double v1, double w, Argb colour) {
    const double du = u1 - u0, dv = v1 - v0;
    const double len2 = du * du + dv * dv;
    Fill(
        [=](double u, double v) {
            // t is the nearest position along the stroke. Clamping it to 0..1 gives round ends,
            // and a stroke of zero length becomes a disc.
            double t = len2 > 0 ? ((u - u0) * du + (v - v0) * dv) / len2 : 0;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            double pu = u0 + t * du - u, pv = v0 + t * dv - v;
            return pu * pu + pv * pv <= (w / 2) * (w / 2);
        },
        colour);
}

void Pixmap::Arc(double cu, double cv, double r0, double r1, double from, double to, Argb colour) {
    Fill(
        [=](double u, double v) {
            double du = u - cu, dv = cv - v; // v grows downwards
            double r = std::sqrt(du * du + dv * dv);
            if (r < r0 || r > r1)
                return false;
            if (from == to)
                return true;
            double a = std::atan2(dv, du) * 180.0 / 3.14159265358979323846;
            if (a < 0)
                a += 360;
            // A range with from > to passes through east: 350 to 10 accepts 355 and 5. This needs
            // the angle already brought into 0..360.
            return from <= to ? (a >= from && a <= to) : (a >= from || a <= to);
        },
        colour);
}

} // namespace pg
