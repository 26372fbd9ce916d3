/*
 * Drives a caption button through its window messages and checks the theme part and state it
 * chooses, its clicks, its mouse capture and the pixels it paints. Most tests send the mouse
 * messages straight to the control, so the result does not hang on the real pointer; the last one
 * moves that pointer and waits for the system's own messages. Painting is compared either with the
 * same theme element drawn directly or with an earlier picture of the button itself.
 */
#include "controls/xp_system_button.h"

#include "host_window.h"
#include "ui/fonts.h"
#include "ui/handle.h"

#include <gtest/gtest.h>

#include <uxtheme.h>

#include <vector>

namespace pg::controls {
namespace {

using testing::Canvas;
using testing::HostWindow;
using testing::PrintClient;
using testing::PumpMessages;

// Each coordinate keeps its low 16 bits: -3 travels as 0xFFFD and is -3 again once read as a
// signed short.
LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

class XPSystemButtonTest : public ::testing::Test {
  protected:
    // Screen point (5, 5) is outside the host, whose corner is at (100, 100).
    void SetUp() override {
        // The real pointer stays out of the way of the messages the tests send.
        SetCursorPos(5, 5);
        ASSERT_TRUE(host.Get());
        ASSERT_TRUE(button.Create(host.Get(), 30, 30, 20, 20, "r"));
        button.OnClick = [this] { ++clicks; };
    }
    void Send(UINT msg, LPARAM lp, WPARAM wp = 0) { SendMessageA(button.Handle(), msg, wp, lp); }
    ThemeElement Element() const { return button.CurrentElement(); }
    // The element expected for the present type. The states used here are 1 at rest, 2 under the
    // pointer, 3 pushed and 4 disabled.
    ThemeElement Look(int state) const {
        return ThemeElement{CaptionButtonPart(button.GetXPButtonType()), state};
    }

    // Declared before the button, so it is destroyed after it and the parent window outlives the
    // child.
    HostWindow host;
    TXPSystemButton button;
    int clicks = 0;
};

TEST_F(XPSystemButtonTest, ANewButtonIsATwentyPixelCloseButtonAtRest) {
    TXPSystemButton fresh;
    ASSERT_TRUE(fresh.Create(host.Get(), 60, 30));
    RECT r{};
    GetClientRect(fresh.Handle(), &r);
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 20);
    EXPECT_EQ(fresh.GetXPButtonType(), XPButtonType::xpClose);
    EXPECT_EQ(fresh.DrawState(), xsNormal);
    EXPECT_EQ(fresh.CurrentElement(), (ThemeElement{18, 1}));

    char text[8] = {};
    SendMessageA(button.Handle(), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "r") << "the caption is the window's text";
}

TEST_F(XPSystemButtonTest, APressFollowsThePointerAndClicksWhenReleasedOver) {
    Send(WM_MOUSEMOVE, At(5, 5));
    EXPECT_EQ(Element(), Look(2));
    Send(WM_LBUTTONDOWN, At(5, 5), MK_LBUTTON);
    EXPECT_EQ(GetCapture(), button.Handle());
    EXPECT_EQ(Element(), Look(3));
    // x = 40 is past the 20-pixel width. The press is only suspended: coming back shows state 3
    // again without a new button-down.
    Send(WM_MOUSEMOVE, At(40, 5), MK_LBUTTON); // captured: off the control
    EXPECT_EQ(Element(), Look(1));
    Send(WM_MOUSEMOVE, At(6, 6), MK_LBUTTON);
    EXPECT_EQ(Element(), Look(3));
    EXPECT_EQ(clicks, 0);
    Send(WM_LBUTTONUP, At(6, 6));
    EXPECT_EQ(Element(), Look(2));
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(GetCapture(), button.Handle());
    Send(WM_MOUSELEAVE, 0);
    EXPECT_EQ(Element(), Look(1));
    EXPECT_EQ(button.DrawState(), xsNormal);
}

// Each row gives the press and release messages, the release point and the clicks expected. A
// double-click message counts as a press like any other, and a left release at x = -3 does not
// click.
TEST_F(XPSystemButtonTest, EveryButtonPushesButOnlyALeftReleaseOverItClicks) {
    struct Case {
        UINT down, up;
        POINT release;
        int clicks;
    } cases[] = {
        {WM_LBUTTONDOWN, WM_LBUTTONUP, {5, 5}, 1},   {WM_LBUTTONDOWN, WM_LBUTTONUP, {-3, 5}, 0},
        {WM_LBUTTONDBLCLK, WM_LBUTTONUP, {5, 5}, 1}, {WM_RBUTTONDOWN, WM_RBUTTONUP, {5, 5}, 0},
        {WM_MBUTTONDOWN, WM_MBUTTONUP, {5, 5}, 0},   {WM_RBUTTONDOWN, WM_RBUTTONUP, {5, 50}, 0},
    };
    for (const auto& c : cases) {
        clicks = 0;
        Send(WM_MOUSEMOVE, At(5, 5));
        Send(c.down, At(5, 5));
        EXPECT_EQ(Element(), Look(3)) << c.down;
        // The pointer is moved off first, so the button has already seen it leave when the release
        // comes.
        if (c.release.x != 5 || c.release.y != 5)
            Send(WM_MOUSEMOVE, At(c.release.x, c.release.y));
        Send(c.up, At(c.release.x, c.release.y));
        // Holds because every release over the button in the table is at exactly (5, 5).
        const bool over = c.release.x == 5 && c.release.y == 5;
        EXPECT_EQ(Element(), Look(over ? 2 : 1)) << c.down << " released over: " << over;
        EXPECT_EQ(clicks, c.clicks) << c.down;
        EXPECT_EQ(button.DrawState() & xsPushed, 0) << c.down;
        // Takes away the hot state, so the next row starts from rest.
        Send(WM_MOUSELEAVE, 0);
    }
}

TEST_F(XPSystemButtonTest, DisabledLooksDisabledWhateverThePointerDoes) {
    Send(WM_MOUSEMOVE, At(5, 5));
    Send(WM_LBUTTONDOWN, At(5, 5));
    EnableWindow(button.Handle(), FALSE);
    EXPECT_EQ(Element(), Look(4));
    // Disabling drops the push but keeps the hot flag, which is why enabling it below gives state
    // 2 and not 1.
    EXPECT_EQ(button.DrawState(), xsHot | xsDisabled);
    EXPECT_NE(GetCapture(), button.Handle());

    // Whatever reaches a disabled control changes nothing and clicks nothing.
    for (UINT msg : {WM_MOUSELEAVE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN})
        Send(msg, At(5, 5));
    EXPECT_EQ(Element(), Look(4));
    EXPECT_EQ(clicks, 0);
    ReleaseCapture();

    EnableWindow(button.Handle(), TRUE);
    EXPECT_EQ(Element(), Look(2)) << "the pointer is still over it";
    EXPECT_EQ(button.DrawState() & xsDisabled, 0);
}

TEST_F(XPSystemButtonTest, LosingTheCaptureEndsThePress) {
    Send(WM_MOUSEMOVE, At(5, 5));
    Send(WM_LBUTTONDOWN, At(5, 5));
    // Windows tells the button it lost the capture by WM_CAPTURECHANGED, sent before SetCapture
    // returns. The pointer has not left, so the look falls back to hot.
    SetCapture(host.Get());
    EXPECT_EQ(Element(), Look(2));
    Send(WM_LBUTTONUP, At(5, 5));
    ReleaseCapture();
    EXPECT_EQ(clicks, 0) << "a press taken away is no click";
}

// Draws one element of the "WINDOW" class the way the control must show it:
// on the parent's face, one pixel short at the right and the bottom.
std::vector<unsigned> Reference(HWND hwnd, ThemeElement e) {
    Canvas c(20, 20);
    c.Fill(COLOR_BTNFACE);
    ui::UniqueTheme theme(OpenThemeData(hwnd, L"WINDOW"));
    // The right and bottom edges are exclusive: pixels 0 to 18 are painted, while column 19 and
    // row 19 keep the face colour. The canvas must have the button's 20 by 20 size for the pixel
    // lists to match.
    RECT r{0, 0, 19, 19};
    DrawThemeBackground(theme.Get(), c.Dc(), e.part, e.state, &r, nullptr);
    return c.Pixels();
}

TEST_F(XPSystemButtonTest, ThemedPaintingDrawsTheChosenWindowPart) {
    ASSERT_TRUE(button.Themed()) << "visual styles are on under Wine";
    // The theme must tell the looks apart for this to show anything; Wine's
    // has a distinct disabled image for the document-window and help parts.
    ASSERT_NE(Reference(button.Handle(), {19, 1}), Reference(button.Handle(), {19, 2}));
    ASSERT_NE(Reference(button.Handle(), {19, 2}), Reference(button.Handle(), {19, 3}));
    ASSERT_NE(Reference(button.Handle(), {23, 1}), Reference(button.Handle(), {23, 4}));
    ASSERT_NE(Reference(button.Handle(), {19, 1}), Reference(button.Handle(), {18, 1}));

    // Types are taken by number from 0 up to and including xpHelp, so a type with a value beyond
    // it would not be covered.
    for (int t = 0; t <= static_cast<int>(XPButtonType::xpHelp); ++t) {
        const auto type = static_cast<XPButtonType>(t);
        // A new type repaints at once.
        ValidateRect(button.Handle(), nullptr);
        button.SetXPButtonType(type);
        RECT dirty{};
        // The update region was emptied just before the change, so a non-empty one comes from
        // setting the type.
        EXPECT_TRUE(GetUpdateRect(button.Handle(), &dirty, FALSE)) << t;

        const int part = CaptionButtonPart(type);
        EXPECT_EQ(PrintClient(button.Handle()), Reference(button.Handle(), {part, 1})) << t;
        Send(WM_MOUSEMOVE, At(5, 5));
        EXPECT_EQ(PrintClient(button.Handle()), Reference(button.Handle(), {part, 2})) << t;
        Send(WM_LBUTTONDOWN, At(5, 5));
        EXPECT_EQ(PrintClient(button.Handle()), Reference(button.Handle(), {part, 3})) << t;
        Send(WM_MOUSEMOVE, At(30, 5));
        EXPECT_EQ(PrintClient(button.Handle()), Reference(button.Handle(), {part, 1})) << t;
        Send(WM_LBUTTONUP, At(30, 5));
        EnableWindow(button.Handle(), FALSE);
        EXPECT_EQ(PrintClient(button.Handle()), Reference(button.Handle(), {part, 4})) << t;
        // Enabling and then leaving bring the button back to rest, which the next type's first
        // comparison, with state 1, relies on.
        EnableWindow(button.Handle(), TRUE);
        Send(WM_MOUSELEAVE, 0);
    }
}

TEST_F(XPSystemButtonTest, WithoutVisualStylesItIsAPlainButtonWithItsCaption) {
    button.SetVisualStylesAllowed(false);
    ASSERT_FALSE(button.Themed());
    button.SetFont(ui::Marlett8(96));

    // The reference picture for the whole test: enabled, not pushed, with the caption "r" in the
    // Marlett font. Later steps change one thing and mostly return to it.
    const auto plain = PrintClient(button.Handle());
    button.SetXPButtonType(XPButtonType::xpHelp);
    EXPECT_EQ(PrintClient(button.Handle()), plain) << "the type shows only when themed";
    button.SetVisualStylesAllowed(true);
    EXPECT_NE(PrintClient(button.Handle()), plain);
    button.SetVisualStylesAllowed(false);

    // The caption is drawn in the control's font.
    SetWindowTextA(button.Handle(), "");
    const auto blank = PrintClient(button.Handle());
    SetWindowTextA(button.Handle(), "r");
    // Shows that the caption adds pixels to the reference; otherwise the font comparison below
    // would mean nothing.
    EXPECT_NE(blank, plain);
    SendMessageA(button.Handle(), WM_SETFONT,
                 reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), FALSE);
    EXPECT_NE(PrintClient(button.Handle()), plain) << "an 'r' in another font is no cross";
    button.SetFont(ui::Marlett8(96));
    EXPECT_EQ(PrintClient(button.Handle()), plain);

    // Held down with the left button over it, the face sinks; disabled, it greys.
    Send(WM_MOUSEMOVE, At(5, 5));
    // Without a theme, being hot has no look of its own.
    EXPECT_EQ(PrintClient(button.Handle()), plain);
    Send(WM_LBUTTONDOWN, At(5, 5));
    const auto down = PrintClient(button.Handle());
    EXPECT_NE(down, plain);
    Send(WM_MOUSEMOVE, At(30, 5));
    // Off the button the face rises again although the mouse button is still down.
    EXPECT_EQ(PrintClient(button.Handle()), plain);
    Send(WM_LBUTTONUP, At(30, 5));
    EXPECT_EQ(clicks, 0);
    EnableWindow(button.Handle(), FALSE);
    const auto grey = PrintClient(button.Handle());
    EXPECT_NE(grey, plain);
    EXPECT_NE(grey, down);
}

// Pumps messages until `done` holds or a generous bound passes.
template <typename F> bool PumpUntil(F done) {
    // At most 300 rounds of up to 10 ms each, about 3 seconds. The condition is tested before each
    // wait, so nothing is waited for once it holds, and arriving input ends a wait early.
    for (int i = 0; i < 300 && !done(); ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpMessages();
    }
    // Asked again because the last round may have been the one that made it true.
    return done();
}

TEST_F(XPSystemButtonTest, TheRealPointerMakesItHotAndLeavingMakesItNormal) {
    RECT r{};
    GetWindowRect(button.Handle(), &r);
    // Screen coordinates: 10 pixels in from the corner is the middle of the 20-pixel button.
    SetCursorPos(r.left + 10, r.top + 10);
    EXPECT_TRUE(PumpUntil([&] { return button.DrawState() == xsHot; })) << int(button.DrawState());
    // Well off the button but still within the 400 by 300 host.
    SetCursorPos(r.left + 200, r.top + 150);
    EXPECT_TRUE(PumpUntil([&] { return button.DrawState() == xsNormal; }))
        << int(button.DrawState());
}

} // namespace
} // namespace pg::controls
