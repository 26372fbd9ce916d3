// Check boxes and radio buttons drawn by us in the dark look put their box
// where the system's light drawing of the same control puts it: beside the
// text on the same side (a panel's "<<<" selector has its text left of the
// button), at the same place, the text where the light one has it.
#include "screen_shot.h"
#include "ui_fixture.h"

#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/theme.h"

#include <string>

namespace pg::ui::test {
namespace {

using ButtonSides = UiTest;
using pg::test::CaptureClient;
using pg::test::ScreenShot;

// Where a user sees the box and the text of a check or radio button.
struct Drawn {
    int boxLeft = 0, boxRight = 0; // the mark that comes and goes with the check
    int boxMiddleY = 0;
    int textLeft = 0, textRight = 0; // ink outside the box
    bool Found() const { return boxRight > boxLeft && textRight > textLeft; }
};

std::string Describe(const Drawn& d) {
    return "box " + std::to_string(d.boxLeft) + ".." + std::to_string(d.boxRight) + " (middle y " +
           std::to_string(d.boxMiddleY) + "), text " + std::to_string(d.textLeft) + ".." +
           std::to_string(d.textRight);
}

// Reads `button` (in `form`) unchecked and checked: the pixels that change are
// the box's mark; the box is the mark's middle with room for the frame round
// it; the text is what differs from the background outside that box.
Drawn Read(CheckControl& button, HWND form) {
    RECT r{};
    GetWindowRect(button.Handle(), &r);
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&r), 2);
    button.SetChecked(false);
    const ScreenShot off = CaptureClient(form);
    button.SetChecked(true);
    const ScreenShot on = CaptureClient(form);
    button.SetChecked(false);
    Drawn d;
    int left = r.right, right = r.left, top = r.bottom, bottom = r.top;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (off.At(x, y) != on.At(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (right <= left)
        return d;
    const int middle = (left + right) / 2, half = (r.bottom - r.top) / 2;
    d.boxLeft = left - r.left;
    d.boxRight = right - r.left;
    d.boxMiddleY = (top + bottom) / 2 - r.top;
    const uint32_t back = off.At(r.right - 1, r.top); // a corner: never ink
    int tl = r.right, tr = r.left;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (std::abs(x - middle) > half && off.At(x, y) != back) {
                tl = std::min(tl, x);
                tr = std::max(tr, x + 1);
            }
    if (tr > tl) {
        d.textLeft = tl - r.left;
        d.textRight = tr - r.left;
    }
    return d;
}

void Choose(ThemeChoice c) {
    SetThemeChoice(static_cast<int32_t>(c));
    Form::ReloadThemeEverywhere();
    ProcessMessages();
}

struct Case {
    const char* what;
    bool radio;
    bool captionLeft;
    const char* caption;
    int width, height;
    bool selectorFont; // the panels' selectors: "<<<" in bold
    bool enabled = true;
};

const Case kCases[] = {
    {"radio button, text right", true, false, "High", 80, 17, false},
    {"panel selector, text left", true, true, "<<<", 41, 16, true},
    {"panel selector, greyed", true, true, "<<<", 41, 16, true, false},
    {"radio button, text left, wide", true, true, "Every day", 120, 17, false},
    {"check box", false, false, "Show history graphs", 160, 17, false},
};

TEST_F(ButtonSides, DarkBoxesAndTextsSitWhereTheLightDrawingPutsThem) {
    for (const int ppi : {96, 120, 144})
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(ppi) + " dpi");
            Form f;
            f.SetDpi(ppi);
            MakeForm(f, MulDiv(220, ppi, 96), MulDiv(60, ppi, 96));
            ASSERT_EQ(f.Dpi(), ppi);
            const int w = MulDiv(c.width, ppi, 96), h = MulDiv(c.height, ppi, 96);
            CheckControl* button = nullptr;
            if (c.radio)
                button = &f.Add<RadioButton>(f.Handle(), c.caption, 20, 20, w, h, c.captionLeft);
            else
                button = &f.Add<CheckBox>(f.Handle(), c.caption, 20, 20, w, h);
            if (c.selectorFont)
                button->SetFont(SansSerifBold(f.Dpi()));
            button->SetEnabled(c.enabled);
            f.Show();
            ProcessMessages();
            const Drawn light = Read(*button, f.Handle());
            Choose(ThemeChoice::Dark);
            ASSERT_TRUE(CurrentTheme().Custom());
            const Drawn dark = Read(*button, f.Handle());
            Choose(ThemeChoice::Light);
            ASSERT_TRUE(light.Found()) << Describe(light);
            ASSERT_TRUE(dark.Found()) << Describe(dark);
            const std::string both = "light: " + Describe(light) + "; dark: " + Describe(dark);
            // The side, at every resolution: the text on the same side of the box,
            // the box in the same half of the control.
            EXPECT_EQ(light.textLeft < light.boxLeft, dark.textLeft < dark.boxLeft) << both;
            EXPECT_EQ(light.boxLeft < w / 2, dark.boxLeft < w / 2) << both;
            if (ppi != 96)
                continue; // Wine's light box stays 13 px at a form's own resolution; ours grows
            // The place: the box's middle within two pixels of the light one's, the
            // text's near end (the end beside the box) within three.
            EXPECT_NEAR((light.boxLeft + light.boxRight) / 2.0,
                        (dark.boxLeft + dark.boxRight) / 2.0, 2.0)
                << both;
            EXPECT_NEAR(light.boxMiddleY, dark.boxMiddleY, 2) << both;
            if (light.textLeft < light.boxLeft)
                EXPECT_NEAR(light.textRight, dark.textRight, 3) << both;
            else
                EXPECT_NEAR(light.textLeft, dark.textLeft, 3) << both;
        }
}

} // namespace
} // namespace pg::ui::test
