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
    // Each colour's meaning and its value in every look: kThemeColours below.
    COLORREF Face = 0;
    COLORREF Text = 0;
    COLORREF Surface = 0;
    COLORREF SurfaceText = 0;
    COLORREF SecondaryText = 0;
    COLORREF DisabledText = 0;
    COLORREF Etch = 0;
    COLORREF Frame = 0;
    COLORREF Link = 0;
    COLORREF Selection = 0;
    COLORREF SelectionText = 0;
    GraphPalette Graph; // the history graphs and the Usage chart; kGraphColours below

    bool operator==(const Theme&) const = default;
    // Controls are to be drawn in these colours rather than left to the system.
    bool Custom() const { return look != Look::System; }
};

// Where a look takes a colour from: one of the system's (GetSysColor) or a fixed one.
struct ColourSource {
    int systemIndex = -1; // COLOR_*; -1: `fixed`
    COLORREF fixed = 0;
};
constexpr ColourSource System(int index) {
    return {index, 0};
}
constexpr ColourSource Fixed(BYTE r, BYTE g, BYTE b) {
    return {-1, RGB(r, g, b)};
}

// A colour of every look: the System look (the program's look so far), Dark,
// and HighContrast (the system's colours everywhere).
template <typename Field> struct ColourRow {
    Field member;
    ColourSource system, dark, highContrast;
};

// The windows' colours. In the dark look, against the window (#202020) and
// the fields (#2B2B2B), disabled text keeps 6.2:1 and 5.4:1, frames 3.7:1
// and 3.2:1: readable text at 4.5:1 and visible frames at 3:1, which the
// usual #3C3C3C frame (1.5:1) is not.
inline constexpr ColourRow<COLORREF Theme::*> kThemeColours[] = {
    // window, dialog and control background
    {&Theme::Face, System(COLOR_BTNFACE), Fixed(0x20, 0x20, 0x20), System(COLOR_BTNFACE)},
    // labels, captions, button texts
    {&Theme::Text, System(COLOR_BTNTEXT), Fixed(0xFF, 0xFF, 0xFF), System(COLOR_BTNTEXT)},
    // fields: edit, number and combo boxes, lists
    {&Theme::Surface, System(COLOR_WINDOW), Fixed(0x2B, 0x2B, 0x2B), System(COLOR_WINDOW)},
    // text in fields
    {&Theme::SurfaceText, System(COLOR_WINDOWTEXT), Fixed(0xFF, 0xFF, 0xFF),
     System(COLOR_WINDOWTEXT)},
    // headers and other text of less weight
    {&Theme::SecondaryText, System(COLOR_BTNTEXT), Fixed(0xC5, 0xC5, 0xC5), System(COLOR_BTNTEXT)},
    // a disabled control's text (its etched shadow)
    {&Theme::DisabledText, System(COLOR_BTNSHADOW), Fixed(0xA0, 0xA0, 0xA0),
     System(COLOR_GRAYTEXT)},
    // the lit half of etched disabled text
    {&Theme::Etch, System(COLOR_BTNHIGHLIGHT), Fixed(0x20, 0x20, 0x20), System(COLOR_BTNFACE)},
    // lines around groups, fields and buttons
    {&Theme::Frame, System(COLOR_BTNSHADOW), Fixed(0x78, 0x78, 0x78), System(COLOR_BTNTEXT)},
    // the About form's links
    {&Theme::Link, System(COLOR_HIGHLIGHT), Fixed(0x60, 0xCD, 0xFF), System(COLOR_HOTLIGHT)},
    // a chosen item's background, and its text
    {&Theme::Selection, System(COLOR_HIGHLIGHT), Fixed(0x3C, 0x5A, 0x80), System(COLOR_HIGHLIGHT)},
    {&Theme::SelectionText, System(COLOR_HIGHLIGHTTEXT), Fixed(0xFF, 0xFF, 0xFF),
     System(COLOR_HIGHLIGHTTEXT)},
};

// The graphs' colours: their own field and traffic colours in the System and
// dark looks, the system's in high contrast.
inline constexpr ColourRow<Pixel GraphPalette::*> kGraphColours[] = {
    {&GraphPalette::Background, Fixed(0, 0, 0), Fixed(0, 0, 0), System(COLOR_WINDOW)},
    {&GraphPalette::Grid, Fixed(64, 64, 64), Fixed(64, 64, 64), System(COLOR_GRAYTEXT)},
    {&GraphPalette::Received, Fixed(0, 255, 0), Fixed(0, 255, 0), System(COLOR_HIGHLIGHT)},
    {&GraphPalette::Sent, Fixed(255, 0, 0), Fixed(255, 0, 0), System(COLOR_HOTLIGHT)},
    {&GraphPalette::Break, Fixed(0, 96, 192), Fixed(0, 96, 192), System(COLOR_GRAYTEXT)},
    {&GraphPalette::CapLine, Fixed(255, 255, 0), Fixed(255, 255, 0), System(COLOR_WINDOWTEXT)},
    {&GraphPalette::Labels, Fixed(255, 255, 255), Fixed(255, 255, 255), System(COLOR_WINDOWTEXT)},
    // Lighter than the sent line's red, which lies on the bottom row without traffic.
    {&GraphPalette::Silence, Fixed(255, 96, 96), Fixed(255, 96, 96), System(COLOR_WINDOWTEXT)},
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
