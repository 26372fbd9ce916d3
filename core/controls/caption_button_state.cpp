/*
 * Models a title-bar button as a set of state bits that event functions transform and a chooser
 * maps to one of four theme elements. The functions hold no state: the caller stores the returned
 * bits and passes them to the next call. Several bits may be set together, so the order of tests
 * in ChooseCaptionElement decides what shows.
 */
#include "core/controls/caption_button_state.h"

namespace pg {

int CaptionButtonPart(XPButtonType type) {
    const auto index = static_cast<int>(type);
    if (index < 0 || index > static_cast<int>(XPButtonType::xpHelp))
        return 0;
    return 15 + index; // the window parts run in the enumeration's order
}

void UpdateCaptionButtonElements(CaptionButtonElements& elements, XPButtonType type) {
    const int part = CaptionButtonPart(type);
    if (part == 0)
        return;
    elements.normal = {part, kCaptionButtonNormal};
    elements.hot = {part, kCaptionButtonHot};
    elements.pushed = {part, kCaptionButtonPushed};
    elements.disabled = {part, kCaptionButtonDisabled};
}

XPButtonStates EnabledChanged(XPButtonStates s, bool enabled) {
    if (enabled)
        return static_cast<XPButtonStates>((s | xsNormal) & ~xsDisabled);
    // Dropping the pushed bit ends a press in progress, so enabling the button again does not show
    // it pressed.
    return static_cast<XPButtonStates>((s | xsDisabled) & ~(xsNormal | xsPushed));
}

XPButtonStates MouseEntered(XPButtonStates s, bool enabled) {
    // The pushed bit is kept, so coming back during a press shows it pressed again: normal and
    // pushed (5) becomes hot and pushed (6).
    return enabled ? static_cast<XPButtonStates>((s | xsHot) & ~xsNormal) : s;
}

XPButtonStates MouseLeft(XPButtonStates s, bool enabled) {
    return enabled ? static_cast<XPButtonStates>((s & ~xsHot) | xsNormal) : s;
}

XPButtonStates MouseWentDown(XPButtonStates s, bool enabled) {
    return enabled ? static_cast<XPButtonStates>(s | xsPushed) : s;
}

XPButtonStates MouseWentUp(XPButtonStates s) {
    s = static_cast<XPButtonStates>(s & ~xsPushed);
    // The set is never returned empty: hot and pushed (6) leaves hot (2), but pushed alone (4)
    // becomes normal (1).
    return s == 0 ? XPButtonStates{xsNormal} : s;
}

ThemeElement ChooseCaptionElement(XPButtonStates s, const CaptionButtonElements& elements) {
    if (s & xsDisabled)
        return elements.disabled;
    if (s & xsPushed)
        return (s & xsHot) ? elements.pushed : elements.normal;
    // Tested before falling back to normal because EnabledChanged can leave both bits set.
    if (s & xsHot)
        return elements.hot;
    return elements.normal;
}

} // namespace pg
