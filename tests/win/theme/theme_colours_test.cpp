// Every colour of every look, written out once more: the theme's tables give
// the windows exactly these, the system's colours where a look takes them.
#include "ui_fixture.h"

#include "ui/theme.h"

#include <array>

namespace pg::ui::test {
namespace {

using ThemeColoursTest = UiTest;

// The system colours a look reads, each set to a value of its own for the
// test's life, so that a colour taken from the wrong one shows.
class DistinctSystemColours {
  public:
    // Saves all ten old colours before the single SetSysColors call replaces them. Expected values
    // must be read, and themes loaded, while this object lives.
    DistinctSystemColours() {
        for (size_t i = 0; i < kIndices.size(); ++i) {
            old_[i] = GetSysColor(kIndices[i]);
            // Red alone tells the entries apart, as it rises by one each time: COLOR_BTNFACE (i =
            // 0) becomes RGB(0x10, 0x80, 0x30), COLOR_HOTLIGHT (i = 9) RGB(0x19, 0x77, 0x42).
            fresh_[i] = RGB(0x10 + i, 0x80 - i, 0x30 + 2 * i);
        }
        SetSysColors(static_cast<int>(kIndices.size()), kIndices.data(), fresh_.data());
    }
    // SetSysColors changes the colours for the whole desktop, not just this process, so the saved
    // ones go back even when a comparison has failed.
    ~DistinctSystemColours() {
        SetSysColors(static_cast<int>(kIndices.size()), kIndices.data(), old_.data());
    }

  private:
    // A look that reads a further system colour needs its index here, or a mix-up with another
    // colour may go unnoticed. The array sizes below must grow with it.
    static constexpr std::array<INT, 10> kIndices{
        COLOR_BTNFACE,  COLOR_BTNTEXT,      COLOR_WINDOW,    COLOR_WINDOWTEXT,    COLOR_BTNSHADOW,
        COLOR_GRAYTEXT, COLOR_BTNHIGHLIGHT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_HOTLIGHT,
    };
    std::array<COLORREF, 10> old_{}, fresh_{};
};

// Goes channel by channel because a COLORREF keeps red in its lowest byte: COLOR_WINDOW, RGB(0x12,
// 0x7E, 0x34) in this test, is the number 0x00347E12.
Pixel PixelOfSystem(int index) {
    const COLORREF c = GetSysColor(index);
    return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Expected in both the light and the dark look; only high contrast takes its graph from the system
// colours.
constexpr GraphPalette kOwnGraph{
    .Background = Rgb(0, 0, 0),
    .Grid = Rgb(64, 64, 64),
    .Received = Rgb(0, 255, 0),
    .Sent = Rgb(255, 0, 0),
    .Break = Rgb(0, 96, 192),
    .CapLine = Rgb(255, 255, 0),
    .Labels = Rgb(255, 255, 255),
    .Silence = Rgb(255, 96, 96),
};

// The probe has no parameter, so ThemeFor passes it the wanted answer through this variable.
bool g_highContrast = false;
bool HighContrastAsSet() {
    return g_highContrast;
}

// Sets the probe and the choice first, then reloads, so that the theme is built from both. Compare
// the result before calling again, since the next call reloads the current theme.
const Theme& ThemeFor(ThemeChoice choice, bool highContrast) {
    g_highContrast = highContrast;
    SetHighContrastProbe(HighContrastAsSet);
    SetThemeChoice(static_cast<int32_t>(choice));
    ReloadTheme();
    return CurrentTheme();
}

TEST_F(ThemeColoursTest, EachLookHasEveryColourItHadWhenWrittenOutByHand) {
    // Must come before the expected themes, whose sys() calls read the colours it sets.
    DistinctSystemColours distinct;
    const auto sys = GetSysColor;
    const Theme light{
        .look = Look::System,
        .Face = sys(COLOR_BTNFACE),
        .Text = sys(COLOR_BTNTEXT),
        .Surface = sys(COLOR_WINDOW),
        .SurfaceText = sys(COLOR_WINDOWTEXT),
        .SecondaryText = sys(COLOR_BTNTEXT),
        .DisabledText = sys(COLOR_BTNSHADOW),
        .Etch = sys(COLOR_BTNHIGHLIGHT),
        .Frame = sys(COLOR_BTNSHADOW),
        .Link = sys(COLOR_HIGHLIGHT),
        .Selection = sys(COLOR_HIGHLIGHT),
        .SelectionText = sys(COLOR_HIGHLIGHTTEXT),
        .Graph = kOwnGraph,
    };
    // Fixed values throughout, so the changed system colours must not show in this look.
    const Theme dark{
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
        .Graph = kOwnGraph,
    };
    // Unlike light, disabled text is COLOR_GRAYTEXT and links are COLOR_HOTLIGHT. Etch equals
    // Face, as it does in dark.
    const Theme highContrast{
        .look = Look::HighContrast,
        .Face = sys(COLOR_BTNFACE),
        .Text = sys(COLOR_BTNTEXT),
        .Surface = sys(COLOR_WINDOW),
        .SurfaceText = sys(COLOR_WINDOWTEXT),
        .SecondaryText = sys(COLOR_BTNTEXT),
        .DisabledText = sys(COLOR_GRAYTEXT),
        .Etch = sys(COLOR_BTNFACE),
        .Frame = sys(COLOR_BTNTEXT),
        .Link = sys(COLOR_HOTLIGHT),
        .Selection = sys(COLOR_HIGHLIGHT),
        .SelectionText = sys(COLOR_HIGHLIGHTTEXT),
        .Graph =
            GraphPalette{
                .Background = PixelOfSystem(COLOR_WINDOW),
                .Grid = PixelOfSystem(COLOR_GRAYTEXT),
                .Received = PixelOfSystem(COLOR_HIGHLIGHT),
                .Sent = PixelOfSystem(COLOR_HOTLIGHT),
                .Break = PixelOfSystem(COLOR_GRAYTEXT),
                .CapLine = PixelOfSystem(COLOR_WINDOWTEXT),
                .Labels = PixelOfSystem(COLOR_WINDOWTEXT),
                .Silence = PixelOfSystem(COLOR_WINDOWTEXT),
            },
    };
    EXPECT_TRUE(ThemeFor(ThemeChoice::Light, false) == light);
    EXPECT_TRUE(ThemeFor(ThemeChoice::Dark, false) == dark);
    // High contrast wins over the user's choice: Dark and Light both give the same theme.
    EXPECT_TRUE(ThemeFor(ThemeChoice::Dark, true) == highContrast);
    EXPECT_TRUE(ThemeFor(ThemeChoice::Light, true) == highContrast);

    SetHighContrastProbe(nullptr);
    SetThemeChoice(static_cast<int32_t>(ThemeChoice::FollowWindows));
    ReloadTheme();
}

} // namespace
} // namespace pg::ui::test
