// The window on a screen that really has more pixels per inch (the
// session's LogPixels), fonts and all. tests/win/main/real_dpi.sh runs this
// in sessions of its own at 120 and 144 and names the resolution in
// PG_REAL_PPI; elsewhere it is skipped.
#include "main_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace pg::maintest {
namespace {

int RealPpi() {
    const char* env = std::getenv("PG_REAL_PPI");
    return env ? std::atoi(env) : 0;
}

TEST_F(MainWindowTest, RealScreenResolutionScalesTheLayout) {
    const int ppi = RealPpi();
    if (!ppi)
        GTEST_SKIP() << "run by tests/win/main/real_dpi.sh";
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

// A statistics line whose figure gets shorter leaves nothing of the longer
// one at the session's resolution: each line's row of its panel shows what a
// full repaint of the window shows there.
TEST_F(MainWindowTest, RealScreenResolutionShrinkingFiguresLeaveNothing) {
    if (!RealPpi())
        GTEST_SKIP() << "run by tests/win/main/real_dpi.sh";
    StoreDword("Show details", 1);
    StoreDword("Update speed", 0); // a refresh every second
    AddAdapter({.index = 1, .description = "Bursty", .in = 1073000000, .out = 1073000000});
    Build();
    HWND panel = PanelOf("Bursty");
    ASSERT_NE(panel, nullptr);
    MoveTo(Main(), 0, 0, WindowRect(Main()).right - WindowRect(Main()).left);
    const auto period = [&](uint32_t rate) {
        ip.Count(1, rate, rate);
        Tick();
    };
    const char* const lines[] = {"Data received", "Data sent",           "Avg. input",
                                 "Avg. output",   "Total data received", "Total data sent"};
    struct Step {
        const char* name;
        std::function<void()> run;
    } steps[] = {{"burst", [&] { period(3 << 20); }},
                 {"quiet", [&] { period(0); }},
                 {"cleared", [&] { Command("Clear &history"); }}};
    period(0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        const ScreenShot shown = CaptureClient(Main());
        RedrawWindow(Main(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const ScreenShot full = CaptureClient(Main());
        ASSERT_EQ(shown.width, full.width);
        const uint32_t face = ScreenColour(GetSysColor(COLOR_BTNFACE));
        RECT box{};
        GetClientRect(panel, &box);
        RECT view{}; // what the scroll box shows of the panel, on the screen
        GetClientRect(ScrollBox(), &view);
        MapWindowPoints(ScrollBox(), Main(), reinterpret_cast<POINT*>(&view), 2);
        for (const char* line : lines) {
            const ChildInfo l = LabelStarting(panel, line);
            ASSERT_NE(l.hwnd, nullptr) << line;
            // The line's row from its left to the panel's edge (on the screen), short
            // of whatever stands beside it (icon-graph selector, hide button).
            RECT row{l.rect.left, l.rect.top, box.right - 4, l.rect.bottom};
            MapWindowPoints(panel, Main(), reinterpret_cast<POINT*>(&row), 2);
            row.right = std::min(row.right, view.right);
            std::vector<HWND> others = Radios();
            for (HWND c : Children(panel))
                if (c != l.hwnd)
                    others.push_back(c);
            for (HWND other : others) {
                const RECT r = RectIn(other, Main());
                RECT common{};
                if (IntersectRect(&common, &r, &row))
                    row.right = std::min(row.right, r.left);
            }
            // Beyond the line's own window only the panel's face shows.
            RECT beside = row;
            beside.left = RectIn(l.hwnd, Main()).right;
            int differ = 0;
            for (int y = row.top; y < row.bottom; ++y)
                for (int x = row.left; x < row.right; ++x)
                    differ += shown.At(x, y) != full.At(x, y) ? 1 : 0;
            EXPECT_EQ(differ, 0) << "from a full repaint, on \"" << l.text << "\"'s row";
            EXPECT_TRUE(shown.AllOf(beside, face)) << "beside \"" << l.text << "\"";
        }
    }
}

} // namespace
} // namespace pg::maintest
