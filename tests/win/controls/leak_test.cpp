/*
 * Creates and destroys the number box and the caption button thousands of times on a hidden host,
 * then checks that one more can still be made. Each life also walks the paths that replace a
 * resource, such as re-creating the window or setting a font. The last test follows single font
 * handles with GetObjectType, which returns 0 once a GDI object is deleted, to tell the button's
 * own fonts from a caller's.
 */
#include "controls/number_edit.h"
#include "controls/xp_system_button.h"

#include "host_window.h"

#include <gtest/gtest.h>

namespace pg::controls {
namespace {

// Many lives of each control on a hidden host; a control that leaked a
// window, a font or a theme per life would sooner or later fail to be made.
constexpr int kLives = 5000;

class ControlsLeaks : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(host.Get());
        ShowWindow(host.Get(), SW_HIDE); // no frame of the loop is drawn on the desktop
    }
    testing::HostWindow host;
};

TEST_F(ControlsLeaks, NumberEditLivesManyTimes) {
    for (int i = 0; i < kLives; ++i) {
        TNumberEdit box;
        ASSERT_TRUE(box.Create(host.Get(), 10, 10, 60, 22)) << "life " << i;
        HWND first = box.Handle();
        box.SetMaxLength(3);
        box.SetPadNumber(true);
        // The remainder fits the three digits allowed above: life 1007 writes 7, which is padded
        // to "007" and must still read as 7 after the re-creation.
        box.SetNumber(i % 1000);
        // This replaces the window, so one life uses up two of them and the first handle must be
        // dead afterwards.
        box.SetAlign(NumberEditAlign::neLeft);
        ASSERT_TRUE(box.Handle()) << "re-creation failed in life " << i;
        ASSERT_FALSE(IsWindow(first));
        ASSERT_EQ(box.Number(), i % 1000);
        // Sent messages do not empty the queue, so whatever gets posted during the loop is drained
        // now and then.
        if (i % 256 == 0)
            testing::PumpMessages();
    }
    TNumberEdit last;
    EXPECT_TRUE(last.Create(host.Get(), 10, 10, 60, 22));
}

TEST_F(ControlsLeaks, CaptionButtonLivesManyTimes) {
    for (int i = 0; i < kLives; ++i) {
        TXPSystemButton button;
        ASSERT_TRUE(button.Create(host.Get(), 80, 10, 18, 18, "r")) << "life " << i;
        ASSERT_TRUE(button.SetFont("Marlett", 8, 96)) << "life " << i;
        button.SetXPButtonType(XPButtonType::xpSmallClose);
        // Even lives allow visual styles and odd ones do not, so the painting below goes through
        // both ways of drawing.
        button.SetVisualStylesAllowed(i % 2 == 0);
        testing::PrintClient(button.Handle());
        if (i % 256 == 0)
            testing::PumpMessages();
    }
    TXPSystemButton last;
    EXPECT_TRUE(last.Create(host.Get(), 80, 10));
    EXPECT_TRUE(last.SetFont("Marlett", 8, 96));
}

TEST_F(ControlsLeaks, TheButtonsOwnFontGoesWhenReplacedOrDestroyed) {
    auto fontOf = [](HWND h) {
        return reinterpret_cast<HGDIOBJ>(SendMessageA(h, WM_GETFONT, 0, 0));
    };
    // Both handles are kept outside the block so that they can be examined after the button is
    // gone.
    HGDIOBJ last = nullptr;
    HWND window = nullptr;
    {
        TXPSystemButton button;
        ASSERT_TRUE(button.Create(host.Get(), 80, 10));
        window = button.Handle();
        ASSERT_TRUE(button.SetFont("Marlett", 8, 96));
        HGDIOBJ first = fontOf(button.Handle());
        ASSERT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_FONT));
        ASSERT_TRUE(button.SetFont("Marlett", 10, 96));
        EXPECT_EQ(GetObjectType(first), 0u) << "a replaced own font is deleted";

        HGDIOBJ second = fontOf(button.Handle());
        HGDIOBJ stock = GetStockObject(ANSI_VAR_FONT);
        // FALSE asks for no redraw. The stock font is not the button's to delete, which the last
        // check of the test confirms.
        SendMessageA(button.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(stock), FALSE);
        EXPECT_EQ(GetObjectType(second), 0u) << "a caller's font replaces the own one";
        EXPECT_EQ(fontOf(button.Handle()), stock);

        ASSERT_TRUE(button.SetFont("Marlett", 8, 96));
        last = fontOf(button.Handle());
    }
    EXPECT_EQ(GetObjectType(last), 0u) << "the own font goes with the control";
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetObjectType(GetStockObject(ANSI_VAR_FONT)), static_cast<DWORD>(OBJ_FONT))
        << "a caller's font is the caller's";
}

} // namespace
} // namespace pg::controls
