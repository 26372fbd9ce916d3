#pragma once
// Shared fonts: one object per face, size, weight and resolution for the whole
// process, never one per control. Sizes are points at the given pixels per
// inch (a form's Dpi()).
#include <windows.h>

namespace pg::ui {

// The font "face" at "points" (height -MulDiv(points, dpi, 72)); made once, kept
// until the process ends. Null, with an error event logged, when the system
// cannot make it.
HFONT SharedFont(const char* face, int points, bool bold, int dpi);

// The system's message font (NONCLIENTMETRICS.lfMessageFont: Segoe UI 9 on
// Windows, Tahoma 8 under Wine), its size in points taken at 96 pixels per
// inch and made at `dpi`: what every window and dialog shows its texts in.
// Read anew at each call, so that a form made after the user chose another
// font has it; a font that cannot be read is Tahoma 8.
HFONT MessageFont(int dpi, bool bold = false);
// The same for the system's menu font (lfMenuFont): what menus drawn by us show.
HFONT MenuFont(int dpi, bool bold = false);

// The face a form's design was measured in: its controls grow from it.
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
