#include "ui/theme.h"

#include "ui/handle.h"

#include <optional>

namespace pg::ui {

namespace {

// The graphs keep their own field and traffic colours in the light and dark looks.
constexpr GraphPalette kGraphColours{
    .Background = Rgb(0, 0, 0),
    .Grid = Rgb(64, 64, 64),
    .Received = Rgb(0, 255, 0),
    .Sent = Rgb(255, 0, 0),
    .Break = Rgb(0, 96, 192),
    .CapLine = Rgb(255, 255, 0),
    .Labels = Rgb(255, 255, 255),
    // Lighter than the sent line's red, which lies on the bottom row without traffic.
    .Silence = Rgb(255, 96, 96),
};

// The windows in the system's colours (the look of the program so far).
Theme SystemTheme() {
    return Theme{
        .look = Look::System,
        .Face = GetSysColor(COLOR_BTNFACE),
        .Text = GetSysColor(COLOR_BTNTEXT),
        .Surface = GetSysColor(COLOR_WINDOW),
        .SurfaceText = GetSysColor(COLOR_WINDOWTEXT),
        .SecondaryText = GetSysColor(COLOR_BTNTEXT),
        .DisabledText = GetSysColor(COLOR_BTNSHADOW),
        .Etch = GetSysColor(COLOR_BTNHIGHLIGHT),
        .Frame = GetSysColor(COLOR_BTNSHADOW),
        .Link = GetSysColor(COLOR_HIGHLIGHT),
        .Selection = GetSysColor(COLOR_HIGHLIGHT),
        .SelectionText = GetSysColor(COLOR_HIGHLIGHTTEXT),
        .Graph = kGraphColours,
    };
}

// A dark look after today's dark app palettes. Against the window (#202020)
// and the fields (#2B2B2B) disabled text keeps 6.2:1 and 5.4:1, frames 3.7:1
// and 3.2:1: readable text at 4.5:1 and visible frames at 3:1, which the
// usual #3C3C3C frame (1.5:1) is not.
Theme DarkTheme() {
    return Theme{
        .look = Look::Dark,
        .Face = RGB(0x20, 0x20, 0x20),
        .Text = RGB(0xFF, 0xFF, 0xFF),
        .Surface = RGB(0x2B, 0x2B, 0x2B),
        .SurfaceText = RGB(0xFF, 0xFF, 0xFF),
        .SecondaryText = RGB(0xC5, 0xC5, 0xC5),
        .DisabledText = RGB(0xA0, 0xA0, 0xA0),
        .Etch = RGB(0x20, 0x20, 0x20),
        .Frame = RGB(0x78, 0x78, 0x78),
        .Link = RGB(0x60, 0xCD, 0xFF),
        .Selection = RGB(0x3C, 0x5A, 0x80),
        .SelectionText = RGB(0xFF, 0xFF, 0xFF),
        .Graph = kGraphColours,
    };
}

constexpr Pixel PixelOf(COLORREF c) {
    return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// High contrast: the system's colours everywhere, the graphs' too.
Theme HighContrastTheme() {
    const COLORREF window = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
    return Theme{
        .look = Look::HighContrast,
        .Face = GetSysColor(COLOR_BTNFACE),
        .Text = GetSysColor(COLOR_BTNTEXT),
        .Surface = window,
        .SurfaceText = text,
        .SecondaryText = GetSysColor(COLOR_BTNTEXT),
        .DisabledText = GetSysColor(COLOR_GRAYTEXT),
        .Etch = GetSysColor(COLOR_BTNFACE),
        .Frame = GetSysColor(COLOR_BTNTEXT),
        .Link = GetSysColor(COLOR_HOTLIGHT),
        .Selection = GetSysColor(COLOR_HIGHLIGHT),
        .SelectionText = GetSysColor(COLOR_HIGHLIGHTTEXT),
        .Graph =
            GraphPalette{
                .Background = PixelOf(window),
                .Grid = PixelOf(GetSysColor(COLOR_GRAYTEXT)),
                .Received = PixelOf(GetSysColor(COLOR_HIGHLIGHT)),
                .Sent = PixelOf(GetSysColor(COLOR_HOTLIGHT)),
                .Break = PixelOf(GetSysColor(COLOR_GRAYTEXT)),
                .CapLine = PixelOf(text),
                .Labels = PixelOf(text),
                .Silence = PixelOf(text),
            },
    };
}

std::optional<uint32_t> AppsUseLightTheme() {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueA(
            HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            "AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool HighContrastOn() {
    HIGHCONTRASTA hc{};
    hc.cbSize = sizeof hc;
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) &&
           (hc.dwFlags & HCF_HIGHCONTRASTON);
}

Theme ThemeOf(Look look) {
    switch (look) {
    case Look::Dark:
        return DarkTheme();
    case Look::HighContrast:
        return HighContrastTheme();
    case Look::System:
        break;
    }
    return SystemTheme();
}

struct State {
    int32_t choice = static_cast<int32_t>(ThemeChoice::FollowWindows);
    HighContrastProbe highContrast = HighContrastOn;
    Theme theme = ThemeOf(ChooseLook(choice, AppsUseLightTheme(), highContrast()));
    unsigned generation = 0;
    UniqueBrush face, surface; // for the custom looks; the System look uses the system's
};

State& Current() {
    static State state;
    return state;
}

void MakeBrushes(State& s) {
    s.face.Reset(s.theme.Custom() ? CreateSolidBrush(s.theme.Face) : nullptr);
    s.surface.Reset(s.theme.Custom() ? CreateSolidBrush(s.theme.Surface) : nullptr);
}

} // namespace

const Theme& CurrentTheme() {
    return Current().theme;
}

HBRUSH FaceBrush() {
    State& s = Current();
    if (s.theme.Custom() && !s.face)
        MakeBrushes(s);
    // The system's own brush follows the system colour and is never deleted.
    return s.face ? s.face.Get() : GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH SurfaceBrush() {
    State& s = Current();
    if (s.theme.Custom() && !s.surface)
        MakeBrushes(s);
    return s.surface ? s.surface.Get() : GetSysColorBrush(COLOR_WINDOW);
}

void SetThemeChoice(int32_t choice) {
    Current().choice = choice;
}

void SetHighContrastProbe(HighContrastProbe probe) {
    Current().highContrast = probe ? probe : HighContrastOn;
}

void ReloadTheme() {
    State& s = Current();
    const Theme next = ThemeOf(ChooseLook(s.choice, AppsUseLightTheme(), s.highContrast()));
    if (s.theme == next)
        return;
    s.theme = next;
    MakeBrushes(s);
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

HBRUSH ThemeControlColours(UINT msg, HDC dc) {
    const Theme& t = CurrentTheme();
    if (!t.Custom())
        return nullptr;
    const bool field = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    SetTextColor(dc, field ? t.SurfaceText : t.Text);
    SetBkColor(dc, field ? t.Surface : t.Face);
    return field ? SurfaceBrush() : FaceBrush();
}

void ApplyTitleBarTheme(HWND window) {
    using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    static const SetAttribute set = [] {
        HMODULE dwm = LoadLibraryA("dwmapi.dll"); // kept for the process's life
        return dwm ? reinterpret_cast<SetAttribute>(
                         reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")))
                   : nullptr;
    }();
    if (!set || !window)
        return;
    const BOOL dark = CurrentTheme().look == Look::Dark;
    // 20 names the attribute from Windows 10 20H1 on, 19 on the builds before it.
    if (FAILED(set(window, 20, &dark, sizeof dark)))
        set(window, 19, &dark, sizeof dark);
}

} // namespace pg::ui
