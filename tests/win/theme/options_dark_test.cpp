// The Options dialog in the dark theme: every control dark, its text
// readable, as the user sees it on screen.
#include "dark_pixels.h"
#include "screen_shot.h"
#include "ui_fixture.h"

#include "settings/options_form.h"
#include "ui/theme.h"

#include <string>

namespace pg::ui::test {
namespace {

using OptionsDark = UiTest;

TEST_F(OptionsDark, EveryControlIsDarkAndItsTextReadable) {
    SetThemeChoice(static_cast<int32_t>(ThemeChoice::Dark));
    Form::ReloadThemeEverywhere();
    {
        settings::TfOptions f(nullptr, "Orvel Pulsegauge");
        f.Show();
        ProcessMessages();
        const pg::test::ScreenShot shot = pg::test::CaptureClient(f.Handle());
        const auto faults = pg::test::LightChildren(f.Handle(), shot);
        std::string list;
        for (const auto& fault : faults)
            list += fault.what + " (background " + std::to_string(fault.back) + ", contrast " +
                    std::to_string(fault.contrast) + ")\n";
        EXPECT_TRUE(faults.empty()) << list;
        EXPECT_EQ(shot.At(2, shot.height - 2), pg::test::ScreenColour(CurrentTheme().Face));
    }
    SetThemeChoice(static_cast<int32_t>(ThemeChoice::Light));
    Form::ReloadThemeEverywhere();
}

} // namespace
} // namespace pg::ui::test
