#include "ui/theme.h"

namespace pg::ui {

namespace {

// The graphs keep their own field and traffic colours whatever the windows' look.
constexpr GraphPalette kGraphColours{
    .Background = Rgb(0, 0, 0),
    .Grid = Rgb(64, 64, 64),
    .Received = Rgb(0, 255, 0),
    .Sent = Rgb(255, 0, 0),
    .Break = Rgb(0, 96, 192),
    .CapLine = Rgb(255, 255, 0),
    .Labels = Rgb(255, 255, 255),
};

// The windows in the system's colours (the look of the program so far).
Theme SystemTheme() {
    return Theme{
        .Face = GetSysColor(COLOR_BTNFACE),
        .Text = GetSysColor(COLOR_BTNTEXT),
        .DisabledText = GetSysColor(COLOR_BTNSHADOW),
        .Etch = GetSysColor(COLOR_BTNHIGHLIGHT),
        .Frame = GetSysColor(COLOR_BTNSHADOW),
        .Link = GetSysColor(COLOR_HIGHLIGHT),
        .Graph = kGraphColours,
    };
}

struct State {
    Theme theme = SystemTheme();
    unsigned generation = 0;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

const Theme& CurrentTheme() {
    return Current().theme;
}

HBRUSH FaceBrush() {
    // The system's own brush: it follows the system colour and is never deleted.
    return GetSysColorBrush(COLOR_BTNFACE);
}

void ReloadTheme() {
    State& s = Current();
    const Theme next = SystemTheme();
    if (s.theme == next)
        return;
    s.theme = next;
    ++s.generation;
}

unsigned ThemeGeneration() {
    return Current().generation;
}

void EraseWithFace(HWND window, HDC dc) {
    RECT rc{};
    GetClientRect(window, &rc);
    FillRect(dc, &rc, FaceBrush());
}

} // namespace pg::ui
