// The window on a screen that really has more pixels per inch (the
// session's LogPixels), fonts and all. tests/win/main/real_dpi.sh runs this
// in sessions of its own at 120 and 144 and names the resolution in
// PG_REAL_PPI; elsewhere it is skipped.
#include "main_fixture.h"

#include <cstdlib>

namespace pg::maintest {
namespace {

TEST_F(MainWindowTest, RealScreenResolutionScalesTheLayout) {
    const char* env = std::getenv("PG_REAL_PPI");
    if (!env)
        GTEST_SKIP() << "run by tests/win/main/real_dpi.sh";
    const int ppi = std::atoi(env);
    HDC dc = GetDC(nullptr);
    const int seen = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    ASSERT_EQ(seen, ppi) << "the session does not run at that resolution";
    struct Lengths {
        int ppi, margin, spacing, simpleMinWidth, hideButton, graph;
    } table[] = {{96, 10, 5, 450, 18, 50}, {120, 12, 6, 562, 22, 62}, {144, 15, 8, 675, 27, 75}};
    const Lengths* want = nullptr;
    for (const auto& l : table)
        if (l.ppi == ppi)
            want = &l;
    ASSERT_NE(want, nullptr) << "no expected lengths for " << ppi;

    AddAdapter({.index = 1, .description = "Scaled"});
    Build();
    RECT w{};
    GetWindowRect(Main(), &w);
    EXPECT_EQ(w.right - w.left, want->simpleMinWidth);
    HWND panel = Panels().at(0);
    RECT pr = RectInParent(panel);
    EXPECT_EQ(pr.left, want->margin / 2);
    EXPECT_EQ(pr.top, want->margin / 2);
    auto labels = Labels(panel);
    ASSERT_GE(labels.size(), 3u);
    // Column 1: the address line, the status line below it.
    const ChildInfo& ip = labels[0];
    ChildInfo status = LabelStarting(panel, "Status: ");
    ASSERT_NE(status.hwnd, nullptr);
    EXPECT_EQ(ip.rect.left, want->margin);
    EXPECT_EQ(ip.rect.top, 2 * want->margin);
    EXPECT_EQ(status.rect.left, want->margin);
    EXPECT_EQ(status.rect.top, ip.rect.bottom + want->spacing);
    // The hide button and the graph (stored 50 pixels high at 96 dpi) scale too.
    RECT hr = RectInParent(HideButton(panel));
    EXPECT_EQ(hr.right - hr.left, want->hideButton);
    EXPECT_EQ(hr.bottom - hr.top, want->hideButton);
    EXPECT_EQ(hr.top, want->margin + 2);
    const RECT gr = RectInParent(GraphImage(panel));
    EXPECT_EQ(gr.bottom - gr.top, want->graph);
}

} // namespace
} // namespace pg::maintest
