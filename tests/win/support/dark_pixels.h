#pragma once
// What a dark window must look like to a reader: every child's background
// dark, its text and frames standing out from it at the contrasts readable
// text (4.5:1) and visible frames (3:1) need.
#include "screen_shot.h"

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pg::test {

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

// The colour most pixels of `r` have (its background), 0 for an empty rectangle.
inline uint32_t DominantColour(const ScreenShot& shot, const RECT& r) {
    std::map<uint32_t, int> n;
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, shot.height); ++y)
        for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, shot.width); ++x)
            ++n[shot.At(x, y)];
    uint32_t best = 0;
    int most = 0;
    for (const auto& [colour, count] : n)
        if (count > most) {
            most = count;
            best = colour;
        }
    return best;
}

// The colour of `r` that stands out most from `back` (its text or frame).
inline uint32_t StrongestColour(const ScreenShot& shot, const RECT& r, uint32_t back) {
    uint32_t best = back;
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, shot.height); ++y)
        for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, shot.width); ++x)
            if (Contrast(shot.At(x, y), back) > Contrast(best, back))
                best = shot.At(x, y);
    return best;
}

struct DarkFault {
    std::string what; // class and text of the window
    uint32_t back = 0;
    double contrast = 0;
};

// Every visible child of `top` (a window whose client area `shot` shows)
// whose background is light (luminance above `darkest`), or whose text
// stands out from it less than `minContrast` (windows with text only).
inline std::vector<DarkFault> LightChildren(HWND top, const ScreenShot& shot, double darkest = 0.05,
                                            double minContrast = 4.5) {
    struct Walk {
        HWND top;
        const ScreenShot* shot;
        double darkest, minContrast;
        std::vector<DarkFault> faults;
    } walk{top, &shot, darkest, minContrast, {}};
    EnumChildWindows(
        top,
        [](HWND w, LPARAM lp) -> BOOL {
            auto& k = *reinterpret_cast<Walk*>(lp);
            if (!IsWindowVisible(w))
                return TRUE;
            RECT r{};
            GetWindowRect(w, &r);
            MapWindowPoints(HWND_DESKTOP, k.top, reinterpret_cast<POINT*>(&r), 2);
            if (r.right - r.left < 4 || r.bottom - r.top < 4)
                return TRUE;
            char cls[64] = {}, text[128] = {};
            GetClassNameA(w, cls, sizeof cls);
            GetWindowTextA(w, text, sizeof text);
            // A group's caption: the strip at its top, apart from what it holds.
            if (lstrcmpiA(cls, "Button") == 0 &&
                (GetWindowLongPtrA(w, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
                r.bottom = std::min<LONG>(r.bottom, r.top + 13);
            const uint32_t back = DominantColour(*k.shot, r);
            const double contrast =
                text[0] ? Contrast(StrongestColour(*k.shot, r, back), back) : 99.0;
            if (Luminance(back) > k.darkest || contrast < k.minContrast)
                k.faults.push_back({std::string(cls) + " \"" + text + "\"", back, contrast});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.faults;
}

} // namespace pg::test
