#pragma once
// A small square ARGB picture drawn from shapes given on a 16-unit grid, so
// the same design comes out crisp at 16, 20 and 24 pixels (96, 120, 144 dpi):
// every pixel takes the colour of the last shape that covers its centre.
// Shapes are opaque whatever the alpha byte of their colour; pixels no shape
// covers stay 0, fully transparent.
#include "core/common/colour.h"

#include <functional>
#include <vector>

namespace pg {

class Pixmap {
  public:
    explicit Pixmap(int size) : size_(size), px_(static_cast<size_t>(size) * size, 0) {}
    int Size() const { return size_; }
    Argb At(int x, int y) const { return px_[static_cast<size_t>(y) * size_ + x]; }
    const std::vector<Argb>& Pixels() const { return px_; }

    // Paints every pixel whose centre, in grid units (0..16), satisfies `inside`.
    void Fill(const std::function<bool(double u, double v)>& inside, Argb colour);
    // Axis-aligned rectangle [u0,u1) x [v0,v1) in grid units.
    void Rect(double u0, double v0, double u1, double v1, Argb colour);
    // Outline of that rectangle, `w` grid units thick.
    void Frame(double u0, double v0, double u1, double v1, double w, Argb colour);
    // Filled convex or concave polygon (even-odd rule).
    void Polygon(const std::vector<std::pair<double, double>>& pts, Argb colour);
    // A straight stroke of width `w` between two points.
    void Line(double u0, double v0, double u1, double v1, double w, Argb colour);
    // Ring between radii r0 and r1 around (cu, cv); angles in degrees, 0 = east,
    // counter-clockwise; a full ring when from == to.
    void Arc(double cu, double cv, double r0, double r1, double from, double to, Argb colour);

  private:
    int size_;
    std::vector<Argb> px_;
};

} // namespace pg
