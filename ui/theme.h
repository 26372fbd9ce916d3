#pragma once
// The one source of the colours every window of the program is painted in:
// painters ask CurrentTheme() and never name a colour themselves. A form
// that hears of a system colour or setting change reloads the theme and
// repaints (Form::HandleMessage).
#include "core/graph/graph_palette.h"

#include <windows.h>

namespace pg::ui {

constexpr COLORREF ColorRefOf(Pixel p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

struct Theme {
    COLORREF Face = 0;         // window, dialog and control background
    COLORREF Text = 0;         // labels, captions, button texts
    COLORREF DisabledText = 0; // a disabled button's text (its etched shadow)
    COLORREF Etch = 0;         // the lit half of etched disabled text
    COLORREF Frame = 0;        // lines around groups and fields
    COLORREF Link = 0;         // the About form's links
    GraphPalette Graph;        // the history graphs and the Usage chart

    bool operator==(const Theme&) const = default;
};

// The theme in use. Valid until the next ReloadTheme.
const Theme& CurrentTheme();

// A brush of CurrentTheme().Face, owned by the theme (never deleted by callers).
HBRUSH FaceBrush();

// Reads the system's colours again. Each change of any colour counts one
// generation up, so that every form, whichever heard of it first, can tell
// whether its windows were painted in the theme of today.
void ReloadTheme();
unsigned ThemeGeneration();

// Fills `window`'s client area with the face colour: what a window that
// paints its own background shows where nothing else is drawn.
void EraseWithFace(HWND window, HDC dc);

} // namespace pg::ui
