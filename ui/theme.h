#pragma once
// The one source of the colours every window of the program is painted in:
// painters ask CurrentTheme() and never name a colour themselves. A form
// that hears of a system colour or setting change reloads the theme and
// repaints (Form::HandleMessage).
#include "core/graph/graph_palette.h"
#include "core/settings/look.h"

#include <windows.h>

namespace pg::ui {

constexpr COLORREF ColorRefOf(Pixel p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

struct Theme {
    // System: the system's colours, and the controls draw themselves as the
    // system draws them. Dark and HighContrast: every control in these colours.
    Look look = Look::System;
    COLORREF Face = 0;          // window, dialog and control background
    COLORREF Text = 0;          // labels, captions, button texts
    COLORREF Surface = 0;       // fields: edit, number and combo boxes, lists
    COLORREF SurfaceText = 0;   // text in fields
    COLORREF SecondaryText = 0; // headers and other text of less weight
    COLORREF DisabledText = 0;  // a disabled control's text (its etched shadow)
    COLORREF Etch = 0;          // the lit half of etched disabled text
    COLORREF Frame = 0;         // lines around groups, fields and buttons
    COLORREF Link = 0;          // the About form's links
    COLORREF Selection = 0;     // a chosen item's background
    COLORREF SelectionText = 0;
    GraphPalette Graph; // the history graphs and the Usage chart

    bool operator==(const Theme&) const = default;
    // Controls are to be drawn in these colours rather than left to the system.
    bool Custom() const { return look != Look::System; }
};

// The theme in use. Valid until the next ReloadTheme.
const Theme& CurrentTheme();

// Brushes of CurrentTheme().Face and .Surface, owned by the theme (never
// deleted by callers), valid until the next ReloadTheme.
HBRUSH FaceBrush();
HBRUSH SurfaceBrush();

// The user's choice (the "Theme" setting, a ThemeChoice). Takes effect at
// the next ReloadTheme.
void SetThemeChoice(int32_t choice);

// Where the theme learns whether high contrast is on: SPI_GETHIGHCONTRAST
// unless another is given (null: that again). For tests on systems that
// cannot switch it (Wine).
using HighContrastProbe = bool (*)();
void SetHighContrastProbe(HighContrastProbe probe);

// Reads the system's colours, app theme (AppsUseLightTheme) and high
// contrast again. Each change of any colour counts one generation up, so
// that every form, whichever heard of it first, can tell whether its windows
// were painted in the theme of today.
void ReloadTheme();
unsigned ThemeGeneration();

// Fills `window`'s client area with the face colour: what a window that
// paints its own background shows where nothing else is drawn.
void EraseWithFace(HWND window, HDC dc);

// The colours of a WM_CTLCOLOR* message set on `dc` in a custom theme: the
// brush to answer with, null in the System look (the system's own answer).
HBRUSH ThemeControlColours(UINT msg, HDC dc);

// A top-level window's title bar dark or light as the theme is, where the
// system can (DwmSetWindowAttribute, found at run time); nothing elsewhere.
void ApplyTitleBarTheme(HWND window);

} // namespace pg::ui
