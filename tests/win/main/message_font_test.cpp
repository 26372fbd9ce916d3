// Every window in a wider message font than Wine's Tahoma 8 (DejaVu Sans 9):
// each label's, check box's and button's text has room in its window and
// keeps off the controls beside it, and no two controls overlap, in the main
// window, Options, About and the Usage window. tests/win/main/real_dpi.sh
// runs it again at 120 and 144 pixels per inch.
#include "main_fixture.h"

#include "about/about_form.h"
#include "settings/options_form.h"

#include "label_room.h"
#include "message_font.h"

#include <string>
#include <vector>

namespace pg::maintest {
namespace {

constexpr char kFace[] = "DejaVu Sans";

std::vector<std::string> Crowded(HWND window, int ppi) {
    std::vector<std::string> faults = test::CrowdedLabels(window);
    // A check box's square and the gap before its text.
    for (std::string& f : test::CrowdedControls(window, MulDiv(13 + 4, ppi, 96), kFace))
        faults.push_back(std::move(f));
    return faults;
}

TEST_F(MainWindowTest, WiderMessageFontAtTheRealScreenResolutionLeavesEveryTextRoom) {
    const test::ScopedMessageFont font(kFace, 9);
    ASSERT_TRUE(font.Set());
    AdapterSpec a;
    a.index = 4;
    a.description = "Test adapter four";
    AddAdapter(a);
    HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The simple view; the detailed one's columns stand at fixed places.
    StoreDword("Show details", 0);
    StoreDword("Show toolbar", 1);
    Build();
    ASSERT_EQ(test::LabelFace(Main()), kFace) << "the window keeps another font";
    EXPECT_EQ(Crowded(Main(), ppi), std::vector<std::string>{}) << "main window";
    settings::TfOptions options(Main(), "Pulsegauge");
    EXPECT_EQ(test::LabelFace(options.Handle()), kFace);
    EXPECT_EQ(Crowded(options.Handle(), ppi), std::vector<std::string>{}) << "Options";
    about::TfAbout about(Main(), false, about::ProgramVersion);
    EXPECT_EQ(test::LabelFace(about.Handle()), kFace);
    EXPECT_EQ(Crowded(about.Handle(), ppi), std::vector<std::string>{}) << "About";
    Command("&Usage...");
    HWND usage = FindWindowA("TfUsage_Pulsegauge", nullptr);
    ASSERT_NE(usage, nullptr);
    EXPECT_EQ(test::LabelFace(usage), kFace);
    EXPECT_EQ(Crowded(usage, ppi), std::vector<std::string>{}) << "Usage";
}

} // namespace
} // namespace pg::maintest
