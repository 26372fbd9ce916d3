// Every window in a wider message font than Wine's Tahoma 8 (DejaVu Sans 9):
// each label's, check box's and button's text has room in its window and
// keeps off the controls beside it, and no two controls overlap, in the main
// window's two views, Options, About and the Usage window. tests/win/main/real_dpi.sh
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
    // The simple view (the detailed one has a case of its own).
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

// Every icon-graph selector (in the scroll box, above the panels) that
// covers the text of a line of a panel.
std::vector<std::string> CoveredLines(HWND scrollBox, const std::vector<HWND>& selectors) {
    std::vector<std::string> faults;
    for (HWND panel = GetWindow(scrollBox, GW_CHILD); panel; panel = GetWindow(panel, GW_HWNDNEXT))
        for (HWND label = GetWindow(panel, GW_CHILD); label;
             label = GetWindow(label, GW_HWNDNEXT)) {
            if (!test::IsTextLabel(label))
                continue;
            RECT text = test::DrawnTextRect(label);
            MapWindowPoints(panel, scrollBox, reinterpret_cast<POINT*>(&text), 2);
            for (HWND s : selectors) {
                const RECT r = RectIn(s, scrollBox);
                RECT common{};
                if (IntersectRect(&common, &text, &r))
                    faults.push_back("a selector covers \"" + WindowText(label) + "\"");
            }
        }
    return faults;
}

TEST_F(MainWindowTest, WiderMessageFontAtTheRealScreenResolutionLeavesTheDetailedViewRoom) {
    const test::ScopedMessageFont font(kFace, 9);
    ASSERT_TRUE(font.Set());
    // Long lines: rates per second of a longer refresh period, in megabytes,
    // and totals in gigabytes. (Rates of four digits before the point reach
    // under the selectors in Tahoma 8 too.)
    constexpr uint64_t kG = 1024ull * 1024 * 1024;
    AdapterSpec a;
    a.index = 4;
    a.description = "Test adapter four";
    a.in = 900 * kG;
    a.out = 800 * kG;
    AddAdapter(a);
    HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    StoreDword("Show details", 1);
    StoreDword("Show toolbar", 1);
    StoreDword("Update speed", 1); // four seconds: rates per second
    Build();
    for (int t = 0; t < 24; ++t) {
        ip.Count(4, 1536 * 1024, 768 * 1024); // a second's bytes
        Tick();
    }
    ASSERT_EQ(test::LabelFace(Main()), kFace) << "the window keeps another font";
    const ChildInfo rate = LabelStarting(Panels().at(0), "Data received per second: ");
    ASSERT_NE(rate.hwnd, nullptr);
    ASSERT_NE(rate.text.find(" MB"), std::string::npos) << rate.text;
    EXPECT_EQ(Crowded(Main(), ppi), std::vector<std::string>{}) << "detailed view";
    EXPECT_EQ(CoveredLines(ScrollBox(), Radios()), std::vector<std::string>{});
    LOGFONTA caption{};
    const auto captionFont =
        reinterpret_cast<HGDIOBJ>(SendMessageA(Panels().at(0), WM_GETFONT, 0, 0));
    ASSERT_TRUE(GetObjectA(captionFont, sizeof caption, &caption));
    EXPECT_STREQ(caption.lfFaceName, kFace) << "the panel's caption";
    EXPECT_GE(caption.lfWeight, FW_BOLD);
}

} // namespace
} // namespace pg::maintest
