#pragma once
// What a dark window must look like to a reader, read from the screen: its
// backgrounds dark, no light area anywhere but in pictures (graphs), its
// text standing out at 4.5:1 and its frames at 3:1 (tests/support/contrast.h).
#include "contrast.h"
#include "screen_shot.h"

#include <windows.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace pg::test {

inline PixelView View(const ScreenShot& shot) {
    return {shot.width, shot.height, shot.pixels.data()};
}

inline Area AreaOf(const RECT& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
            static_cast<int>(r.bottom)};
}

// The colour most pixels of `r` have (its background), 0 for an empty rectangle.
inline uint32_t DominantColour(const ScreenShot& shot, const RECT& r) {
    return DominantColour(View(shot), AreaOf(r));
}

// The colour of `r` that stands out most from `back` (its text or frame).
inline uint32_t StrongestColour(const ScreenShot& shot, const RECT& r, uint32_t back) {
    return StrongestColour(View(shot), AreaOf(r), back);
}

inline std::string Hex(uint32_t colour) {
    std::ostringstream s;
    s << "#" << std::hex << std::uppercase;
    s.width(6);
    s.fill('0');
    s << colour;
    return s.str();
}

// What a dark area of a picture does wrong, one line each: its background
// (its most common colour) is not dark, or it has light areas (squares of
// LightPatchSide(dpi) lighter than kLight) outside `skip`. `what` names it.
inline std::vector<std::string> DarkAreaFaults(const ScreenShot& shot, const RECT& area,
                                               const std::vector<RECT>& skip, int dpi,
                                               const std::string& what) {
    std::vector<std::string> faults;
    std::vector<Area> skipped;
    for (const RECT& s : skip)
        skipped.push_back(AreaOf(s));
    const uint32_t back = DominantColour(shot, area);
    if (Luminance(back) > kDarkest)
        faults.push_back(what + ": background " + Hex(back) + " is not dark");
    for (const Area& a : LightPatches(View(shot), AreaOf(area), skipped, LightPatchSide(dpi)))
        faults.push_back(what + ": light area at (" + std::to_string(a.left) + "," +
                         std::to_string(a.top) + "), " + Hex(shot.At(a.left, a.top)));
    return faults;
}

// Text in `r` (of a picture) standing out from its background less than
// 4.5:1, or a frame (`frame`) less than 3:1: one line, none when readable.
inline std::vector<std::string> InkFaults(const ScreenShot& shot, const RECT& r,
                                          const std::string& what, bool frame = false) {
    const uint32_t back = DominantColour(shot, r);
    const uint32_t ink = StrongestColour(shot, r, back);
    const double contrast = Contrast(ink, back);
    const double least = frame ? kFrameContrast : kTextContrast;
    if (contrast >= least)
        return {};
    std::ostringstream s;
    s.precision(3);
    s << what << ": " << (frame ? "frame " : "text ") << Hex(ink) << " on " << Hex(back) << " at "
      << contrast << ":1, less than " << least << ":1";
    return {s.str()};
}

// One fault a line, for a test's message.
inline std::string Lines(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    return all;
}

struct DarkFault {
    std::string what; // class and text of the window
    uint32_t back = 0;
    double contrast = 0;
};

// Every visible child of `top` (a window whose client area `shot` shows)
// whose background is light (luminance above `darkest`), or whose text
// stands out from it less than `minContrast` (windows with text only).
inline std::vector<DarkFault> LightChildren(HWND top, const ScreenShot& shot,
                                            double darkest = kDarkest,
                                            double minContrast = kTextContrast) {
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
