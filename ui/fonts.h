#pragma once
// Shared fonts: one object per face, size and weight for the whole process,
// never one per control. Sizes are points scaled to the screen's pixels per inch.
#include <windows.h>

namespace pg::ui {

// The font "face" at "points" (height -MulDiv(points, dpi, 72)); made once, kept
// until the process ends.
HFONT SharedFont(const char* face, int points, bool bold = false);

inline HFONT Tahoma8() {
    return SharedFont("Tahoma", 8);
}
inline HFONT Tahoma8Bold() {
    return SharedFont("Tahoma", 8, true);
}
inline HFONT Tahoma7() {
    return SharedFont("Tahoma", 7);
}
inline HFONT Marlett8() {
    return SharedFont("Marlett", 8);
}
inline HFONT SansSerifBold() {
    return SharedFont("Microsoft Sans Serif", 8, true);
}

} // namespace pg::ui
