#include "controls/number_edit.h"
#include "controls/xp_system_button.h"

#include "host_window.h"
#include "ui/fonts.h"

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
        button.SetFont(ui::Marlett8(96));
        button.SetXPButtonType(XPButtonType::xpSmallClose);
        button.SetVisualStylesAllowed(i % 2 == 0);
        testing::PrintClient(button.Handle());
        if (i % 256 == 0)
            testing::PumpMessages();
    }
    TXPSystemButton last;
    EXPECT_TRUE(last.Create(host.Get(), 80, 10));
}

// The buttons of every panel share one font: none of them may delete it, when
// it is replaced or when the button goes.
TEST_F(ControlsLeaks, AButtonLeavesItsFontToTheCaller) {
    auto fontOf = [](HWND h) { return reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0)); };
    const HFONT shared = ui::Marlett8(96);
    const HFONT stock = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    ASSERT_EQ(GetObjectType(shared), static_cast<DWORD>(OBJ_FONT));
    HWND window = nullptr;
    {
        TXPSystemButton button;
        ASSERT_TRUE(button.Create(host.Get(), 80, 10));
        window = button.Handle();
        button.SetFont(shared);
        EXPECT_EQ(fontOf(window), shared);
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(stock), FALSE);
        EXPECT_EQ(fontOf(window), stock);
        EXPECT_EQ(GetObjectType(shared), static_cast<DWORD>(OBJ_FONT)) << "replaced";
        button.SetFont(shared);
        EXPECT_EQ(fontOf(window), shared);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetObjectType(shared), static_cast<DWORD>(OBJ_FONT)) << "the button went";
    EXPECT_EQ(GetObjectType(stock), static_cast<DWORD>(OBJ_FONT));
}

} // namespace
} // namespace pg::controls
