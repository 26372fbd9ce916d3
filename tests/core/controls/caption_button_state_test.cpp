/*
 * Checks the state rules of a caption button and the theme element drawn for each state. The state
 * is a set of flags: every event function takes the old set and returns the new one, and
 * ChooseCaptionElement picks one of four elements filled in beforehand by
 * UpdateCaptionButtonElements. Hot and pushed are separate flags, which lets a press outlive the
 * pointer leaving the button.
 */
#include "core/controls/caption_button_state.h"

#include <gtest/gtest.h>

namespace pg {
namespace {

TEST(CaptionButtonElements, EachTypeDrawsItsWindowPartInFourStates) {
    struct Case {
        XPButtonType type;
        int part;
    } cases[] = {
        {XPButtonType::xpMinimum, 15},    {XPButtonType::xpMDIMinimum, 16},
        {XPButtonType::xpMaximum, 17},    {XPButtonType::xpClose, 18},
        {XPButtonType::xpSmallClose, 19}, {XPButtonType::xpMDIClose, 20},
        {XPButtonType::xpRestore, 21},    {XPButtonType::xpMDIRestore, 22},
        {XPButtonType::xpHelp, 23},
    };
    for (const auto& c : cases) {
        CaptionButtonElements e;
        UpdateCaptionButtonElements(e, c.type);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(e.normal, (ThemeElement{c.part, 1}));
        EXPECT_EQ(e.hot, (ThemeElement{c.part, 2}));
        EXPECT_EQ(e.pushed, (ThemeElement{c.part, 3}));
        EXPECT_EQ(e.disabled, (ThemeElement{c.part, 4}));
    }
}

TEST(CaptionButtonElements, AnUnknownTypeKeepsThePreviousElements) {
    CaptionButtonElements e;
    UpdateCaptionButtonElements(e, XPButtonType::xpHelp);
    // The values 9 and 255 match no button type, so the elements must stay those of xpHelp, part
    // 23, instead of being cleared or half changed.
    UpdateCaptionButtonElements(e, static_cast<XPButtonType>(9));
    UpdateCaptionButtonElements(e, static_cast<XPButtonType>(255));
    EXPECT_EQ(e.normal, (ThemeElement{23, 1}));
    EXPECT_EQ(e.disabled, (ThemeElement{23, 4}));
}

TEST(CaptionButtonState, EventsMoveTheStateAsTabled) {
    constexpr XPButtonStates N = xsNormal, H = xsHot, P = xsPushed, D = xsDisabled;
    enum Event { Enable, Disable, Enter, Leave, Down, Up };
    // Normal gives way to hot, but pushed is added beside either: N and Down give N | P. Leaving
    // with the button held swaps only hot for normal, so H | P becomes N | P. Disabling N | H | P
    // drops normal and pushed and leaves H | D, so that enabling again can still show the button
    // as hot.
    struct Case {
        XPButtonStates before;
        Event event;
        // The enabled flag is passed to the event functions separately from the state. MouseWentUp
        // takes none, so this column has no effect in the Up rows.
        bool enabled;
        XPButtonStates after;
    } cases[] = {
        {D, Enable, true, N},        {H | D, Enable, true, N | H},       // still under the pointer
        {N, Disable, false, D},      {N | H | P, Disable, false, H | D}, // hot stays, pushed goes
        {N, Enter, true, H},         {N, Enter, false, N},
        {D, Enter, false, D},        {H, Leave, true, N},
        {H | P, Leave, true, N | P}, {H | D, Leave, false, H | D},
        {H, Down, true, H | P},      {N, Down, true, N | P},
        {D, Down, false, D},         {H | P, Up, true, H},
        {N | P, Up, true, N},        {P, Up, true, N}, // never left empty
        {H | D, Up, false, H | D},
    };
    for (const auto& c : cases) {
        XPButtonStates s = c.before;
        switch (c.event) {
        case Enable:
        case Disable:
            // Both directions use the same function; the row's enabled value tells them apart.
            s = EnabledChanged(s, c.enabled);
            break;
        case Enter:
            s = MouseEntered(s, c.enabled);
            break;
        case Leave:
            s = MouseLeft(s, c.enabled);
            break;
        case Down:
            s = MouseWentDown(s, c.enabled);
            break;
        case Up:
            s = MouseWentUp(s);
            break;
        }
        EXPECT_EQ(s, c.after) << "before " << int(c.before) << " event " << c.event;
    }
}

TEST(CaptionButtonState, TheElementFollowsTheState) {
    CaptionButtonElements e;
    UpdateCaptionButtonElements(e, XPButtonType::xpSmallClose);
    struct Case {
        XPButtonStates s;
        // Disabled wins over everything else. Pushed is drawn only together with hot, hot wins
        // over normal, and an empty set falls back to the normal element.
        ThemeElement expected;
    } cases[] = {
        {xsNormal, e.normal},
        {xsHot, e.hot},
        {xsHot | xsPushed, e.pushed},
        {xsNormal | xsPushed, e.normal}, // pointer moved off while held
        {xsDisabled, e.disabled},
        {xsDisabled | xsHot | xsPushed, e.disabled},
        {xsNormal | xsHot, e.hot},
        {0, e.normal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseCaptionElement(c.s, e), c.expected) << int(c.s);
}

TEST(CaptionButtonState, ATypicalPressFollowsThePointer) {
    CaptionButtonElements e;
    UpdateCaptionButtonElements(e, XPButtonType::xpClose);
    XPButtonStates s = xsNormal;
    s = MouseEntered(s, true);
    EXPECT_EQ(ChooseCaptionElement(s, e), e.hot);
    s = MouseWentDown(s, true);
    EXPECT_EQ(ChooseCaptionElement(s, e), e.pushed);
    // The button is still held here: the look returns to normal, but the pushed flag stays in the
    // state.
    s = MouseLeft(s, true);
    EXPECT_EQ(ChooseCaptionElement(s, e), e.normal);
    // No second press is needed for the pushed look, since the flag was kept while the pointer was
    // away.
    s = MouseEntered(s, true);
    EXPECT_EQ(ChooseCaptionElement(s, e), e.pushed);
    // Releasing clears only pushed; the pointer is still over the button, so it shows as hot until
    // the pointer leaves.
    s = MouseWentUp(s);
    EXPECT_EQ(ChooseCaptionElement(s, e), e.hot);
    s = MouseLeft(s, true);
    EXPECT_EQ(ChooseCaptionElement(s, e), e.normal);
}

} // namespace
} // namespace pg
