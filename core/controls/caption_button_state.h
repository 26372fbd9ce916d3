#pragma once
// The look of the title-bar-style button: which visual-style part each
// button type draws, how pointer, buttons and enabling move its state, and
// which of its four elements a state shows.
#include <cstdint>

namespace pg {

enum class XPButtonType : std::uint8_t {
    xpMinimum,
    xpMDIMinimum,
    xpMaximum,
    xpClose,
    xpSmallClose,
    xpMDIClose,
    xpRestore,
    xpMDIRestore,
    xpHelp,
};

enum XPButtonState : std::uint8_t {
    xsNormal = 1 << 0,
    xsHot = 1 << 1,
    xsPushed = 1 << 2,
    xsDisabled = 1 << 3,
};

// A set of XPButtonState bits.
using XPButtonStates = std::uint8_t;

// Part and state ids of the visual-style class "WINDOW".
struct ThemeElement {
    int part = 0;
    int state = 0;
    friend bool operator==(const ThemeElement&, const ThemeElement&) = default;
};

// State ids shared by every title-bar button part.
inline constexpr int kCaptionButtonNormal = 1;
inline constexpr int kCaptionButtonHot = 2;
inline constexpr int kCaptionButtonPushed = 3;
inline constexpr int kCaptionButtonDisabled = 4;

struct CaptionButtonElements {
    ThemeElement normal, hot, pushed, disabled;
};

// The window part drawn for a type (WP_MINBUTTON 15 .. WP_HELPBUTTON 23), or
// 0 for a value outside the enumeration.
int CaptionButtonPart(XPButtonType type);

// Points the four elements at the type's part; an unknown type leaves them.
void UpdateCaptionButtonElements(CaptionButtonElements& elements, XPButtonType type);

// Reactions of the state to the control's events.
XPButtonStates EnabledChanged(XPButtonStates s, bool enabled);
XPButtonStates MouseEntered(XPButtonStates s, bool enabled);
XPButtonStates MouseLeft(XPButtonStates s, bool enabled);
XPButtonStates MouseWentDown(XPButtonStates s, bool enabled);
XPButtonStates MouseWentUp(XPButtonStates s);

// The element a state shows. Pushed with the pointer away looks normal, so
// a press can be abandoned by moving off before release.
ThemeElement ChooseCaptionElement(XPButtonStates s, const CaptionButtonElements& elements);

} // namespace pg
