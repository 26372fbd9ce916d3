#pragma once
// How a picture reads to a person: the contrast of two colours as the usual
// accessibility rules count it (4.5:1 for text, 3:1 for frames and other
// marks one must see), and light areas in what should be a dark window.
// Portable: the Windows tests feed it screen reads (tests/win/support/dark_pixels.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace pg::test {

// Readable text and visible frames, against their background.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kFrameContrast = 3.0;
// A background no lighter than this reads as dark (#3A3A3A is about 0.042).
inline constexpr double kDarkest = 0.05;
// A pixel lighter than this is light (#8A8A8A is about 0.25): the dark look's
// frames (#787878) and disabled text (#A0A0A0) are not "light areas" by
// themselves, and a light look's face (#F0F0F0, 0.87) certainly is.
inline constexpr double kLight = 0.25;

// Relative luminance of a 0x00RRGGBB pixel (sRGB).
inline double Luminance(uint32_t p) {
    const auto channel = [](uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((p >> 16) & 0xFF) + 0.7152 * channel((p >> 8) & 0xFF) +
           0.0722 * channel(p & 0xFF);
}

inline double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Right and bottom exclusive.
struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A picture's pixels, 0x00RRGGBB row by row (not owned).
struct PixelView {
    int width = 0, height = 0;
    const uint32_t* pixels = nullptr;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    Area Clip(const Area& a) const {
        return {std::max(a.left, 0), std::max(a.top, 0), std::min(a.right, width),
                std::min(a.bottom, height)};
    }
};

// The colour most pixels of `a` have (its background); 0 for an empty area.
inline uint32_t DominantColour(const PixelView& v, const Area& a) {
    std::map<uint32_t, int> n;
    const Area c = v.Clip(a);
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x)
            ++n[v.At(x, y)];
    uint32_t best = 0;
    int most = 0;
    for (const auto& [colour, count] : n)
        if (count > most) {
            most = count;
            best = colour;
        }
    return best;
}

// The colour of `a` that stands out most from `back` (its text or frame);
// `back` itself when nothing does.
inline uint32_t StrongestColour(const PixelView& v, const Area& a, uint32_t back) {
    uint32_t best = back;
    double most = 1.0;
    const Area c = v.Clip(a);
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x)
            if (const double k = Contrast(v.At(x, y), back); k > most) {
                most = k;
                best = v.At(x, y);
            }
    return best;
}

// The contrast of what stands out most in `a` against its background: its
// text's (or frame's) contrast.
inline double InkContrast(const PixelView& v, const Area& a) {
    const uint32_t back = DominantColour(v, a);
    return Contrast(StrongestColour(v, a, back), back);
}

// Light areas: squares of `side` x `side` pixels of `a`, each pixel lighter
// than `light`, none of them in a `skip` area (a graph, a picture). Strokes
// of text and lines of frames are thinner than such a square; a light
// background, button or bar is not. Gives the top-left corners of the first
// squares found (at most `most`), row by row; none for a dark area.
inline std::vector<Area> LightPatches(const PixelView& v, const Area& a,
                                      const std::vector<Area>& skip, int side,
                                      double light = kLight, size_t most = 8) {
    std::vector<Area> found;
    const Area c = v.Clip(a);
    const int w = c.right - c.left, h = c.bottom - c.top;
    if (w < side || h < side || side <= 0)
        return found;
    // Sums of light pixels over every rectangle from the area's corner.
    std::vector<int> sum(static_cast<size_t>(w + 1) * (h + 1), 0);
    const auto at = [&](int x, int y) -> int& { return sum[static_cast<size_t>(y) * (w + 1) + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int px = c.left + x, py = c.top + y;
            const bool skipped = std::any_of(skip.begin(), skip.end(),
                                             [&](const Area& s) { return s.Contains(px, py); });
            const int lit = !skipped && Luminance(v.At(px, py)) > light ? 1 : 0;
            at(x + 1, y + 1) = lit + at(x, y + 1) + at(x + 1, y) - at(x, y);
        }
    for (int y = 0; y + side <= h && found.size() < most; ++y)
        for (int x = 0; x + side <= w && found.size() < most; ++x) {
            const int n = at(x + side, y + side) - at(x, y + side) - at(x + side, y) + at(x, y);
            if (n == side * side) {
                found.push_back({c.left + x, c.top + y, c.left + x + side, c.top + y + side});
                x += side - 1; // the next square need not overlap this one
            }
        }
    return found;
}

// The side of a light square at `dpi`: text strokes, frame lines and marks
// (a radio button's dot is 7 px wide at 144 dpi) grow with the resolution,
// so the square does too (5 px at 96 dpi).
inline int LightPatchSide(int dpi) {
    return std::max(5, (5 * dpi + 48) / 96);
}

} // namespace pg::test
