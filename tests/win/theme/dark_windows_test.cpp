// About, Options and the Usage window, open in light at 96, 120 and 144 dpi,
// switched live to dark as Windows switches its app theme and back: dark on
// screen with readable text and visible frames, then light again pixel for
// pixel, without a restart.
#include "dark_switch.h"
#include "main_fixture.h"
#include "monitor_dpi.h"
#include "scratch_registry.h"
#include "ui_fixture.h"

#include "about/about_form.h"
#include "app/main_window.h"
#include "settings/options_form.h"
#include "ui/theme.h"
#include "usage/usage_form.h"

#include <string>

namespace pg::ui::test {
namespace {

using pg::test::ChildRectIn;
using pg::test::ExpectLiveSwitchToDarkAndBack;

constexpr int kResolutions[] = {96, 120, 144};

// "Follow Windows" with the system light to start with, in a scratch
// HKEY_CURRENT_USER; the Light choice again afterwards, as the other tests expect.
class DarkWindows : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_EQ(scratch_.Result(), ERROR_SUCCESS);
        SetThemeChoice(static_cast<int32_t>(ThemeChoice::FollowWindows));
        ReloadTheme();
    }
    void TearDown() override {
        SetThemeChoice(static_cast<int32_t>(ThemeChoice::Light));
        Form::ReloadThemeEverywhere();
        UiTest::TearDown();
    }
    pg::test::ScratchRegistry scratch_{"PulsegaugeDarkWindowsTest"};
};

TEST_F(DarkWindows, AboutTurnsDarkAndBackLive) {
    for (const int ppi : kResolutions) {
        SCOPED_TRACE(std::to_string(ppi) + " dpi");
        pg::test::MonitorDpiOverride monitors(ppi);
        about::TfAbout f(nullptr, false, about::ProgramVersion);
        ASSERT_EQ(f.Dpi(), ppi);
        f.Show();
        ProcessMessages();
        // The program's icon is a picture, not the window's colours.
        ExpectLiveSwitchToDarkAndBack(f.Handle(), ppi, [&] {
            return std::vector<RECT>{ChildRectIn(f.imgIcon->Handle(), f.Handle())};
        });
    }
}

TEST_F(DarkWindows, OptionsTurnsDarkAndBackLive) {
    for (const int ppi : kResolutions) {
        SCOPED_TRACE(std::to_string(ppi) + " dpi");
        pg::test::MonitorDpiOverride monitors(ppi);
        settings::TfOptions f(nullptr, "Orvel Pulsegauge");
        ASSERT_EQ(f.Dpi(), ppi);
        f.Show();
        ProcessMessages();
        ExpectLiveSwitchToDarkAndBack(f.Handle(), ppi, [] { return std::vector<RECT>{}; });
    }
}

} // namespace
} // namespace pg::ui::test

namespace pg::maintest {
namespace {

constexpr int kResolutions[] = {96, 120, 144};
using pg::test::ChildRectIn;
using pg::test::ExpectLiveSwitchToDarkAndBack;

// The real main window's Usage window.
class UsageDark : public MainWindowTest {
  protected:
    HWND Window() const { return FindWindowA("TfUsage_Pulsegauge", nullptr); }
};

TEST_F(UsageDark, TheUsageWindowTurnsDarkAndBackLive) {
    AddAdapter({.index = 5, .description = "Ethernet", .name = "{LAN}"});
    for (const int ppi : kResolutions) {
        SCOPED_TRACE(std::to_string(ppi) + " dpi");
        RegDeleteTreeA(scratch_, kSettingsKey); // the window's place and size kept at another
        pg::test::MonitorDpiOverride monitors(ppi);
        Build();
        pg::test::SwitchAppTheme(form->Handle(), true);
        Command("&Usage...");
        ASSERT_NE(Window(), nullptr);
        ASSERT_EQ(form->UsageWindow()->Dpi(), ppi);
        // The chart's field and the legend's swatches are in the graph's colours.
        const usage::UsageForm& u = *form->UsageWindow();
        ExpectLiveSwitchToDarkAndBack(Window(), ppi, [&] {
            return std::vector<RECT>{ChildRectIn(u.imgChart->Handle(), Window()),
                                     ChildRectIn(u.imgReceived->Handle(), Window()),
                                     ChildRectIn(u.imgSent->Handle(), Window())};
        });
        Destroy();
    }
}

} // namespace
} // namespace pg::maintest
