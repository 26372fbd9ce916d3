#pragma once
// Shared fonts: one object per face, size, weight and resolution for the whole
// process, never one per control. Sizes are points at the given pixels per
// inch (a form's Dpi()).
#include <windows.h>

namespace pg::ui {

// The font "face" at "points" (height -MulDiv(points, dpi, 72)); made once, kept
// until the process ends.
HFONT SharedFont(const char* face, int points, bool bold, int dpi);

inline HFONT Tahoma8(int dpi) {
    return SharedFont("Tahoma", 8, false, dpi);
}
inline HFONT Tahoma8Bold(int dpi) {
    return SharedFont("Tahoma", 8, true, dpi);
}
inline HFONT Tahoma7(int dpi) {
    return SharedFont("Tahoma", 7, false, dpi);
}
inline HFONT Marlett8(int dpi) {
    return SharedFont("Marlett", 8, false, dpi);
}
inline HFONT SansSerifBold(int dpi) {
    return SharedFont("Microsoft Sans Serif", 8, true, dpi);
}

} // namespace pg::ui
