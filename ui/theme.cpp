/*
 * Works out the program's colours and keeps them in one State, built on first use. ReloadTheme
 * passes the user's choice, the registry's light or dark setting and the high contrast probe to
 * ChooseLook, and ThemeOf fills a Theme from the header's tables for the look that comes back.
 * Setting a choice or a probe only stores it, so ReloadTheme must follow. Painters read the result
 * through CurrentTheme and the brush functions.
 */
#include "ui/theme.h"

#include "ui/handle.h"

#include <cstddef>
#include <iterator>
#include <optional>

namespace pg::ui {

namespace {

// The byte order turns round: COLORREF keeps red in the lowest byte, Pixel in bits 16 to 23.
// Fixed(0, 96, 192) is 0xC06000 as a COLORREF and 0x0060C0 in a Pixel's colour bits.
constexpr Pixel PixelOf(COLORREF c) {
    return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF ColourOf(const ColourSource& source) {
    return source.systemIndex < 0 ? source.fixed : GetSysColor(source.systemIndex);
}

// Every colour of the tables is in them once: a member without its row would stay black.
static_assert(sizeof(GraphPalette) == std::size(kGraphColours) * sizeof(Pixel));
static_assert(offsetof(Theme, Graph) - offsetof(Theme, Face) ==
              std::size(kThemeColours) * sizeof(COLORREF));
// Refuses a member added after Graph, which the two checks above would not count.
static_assert(sizeof(Theme) == offsetof(Theme, Graph) + sizeof(GraphPalette));

// The reference points into the constant tables, so it stays valid after the call.
template <typename Field> const ColourSource& SourceIn(Look look, const ColourRow<Field>& row) {
    switch (look) {
    case Look::Dark:
        return row.dark;
    case Look::HighContrast:
        return row.highContrast;
    case Look::System:
        break;
    }
    return row.system;
}

Theme ThemeOf(Look look) {
    Theme theme;
    theme.look = look;
    for (const auto& row : kThemeColours)
        theme.*row.member = ColourOf(SourceIn(look, row));
    for (const auto& row : kGraphColours)
        theme.Graph.*row.member = PixelOf(ColourOf(SourceIn(look, row)));
    return theme;
}

// A missing value, or one that is not a DWORD, gives nullopt, which keeps "not set" apart from a
// stored 0.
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
    // The system reads cbSize to know the structure, so it is set before the call. A failed call
    // counts as high contrast off.
    hc.cbSize = sizeof hc;
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) &&
           (hc.dwFlags & HCF_HIGHCONTRASTON);
}

// Member order matters: theme's initialiser reads choice and highContrast, so both must be
// declared before it.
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
    // State starts without brushes, so the first call in a custom look makes them. If creation
    // fails, the system brush below stands in.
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
    // The comparison takes in look as well as the colours. When nothing changed, the brushes
    // handed out stay valid and no form sees a new generation.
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
    // Read-only and disabled edit boxes send WM_CTLCOLORSTATIC instead, so they get the face
    // colours.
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
