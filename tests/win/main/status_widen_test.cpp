// Widened as a user drags its edge, the status bar shows what a full repaint
// of it shows: its parts' texts and one size grip, no traces of the narrower
// bar.
#include "main_fixture.h"

namespace pg::maintest {
namespace {

TEST_F(MainWindowTest, StatusBarAfterWideningIsAsAFullRepaintShowsIt) {
    for (const bool detailed : {false, true}) {
        SCOPED_TRACE(detailed ? "detailed view" : "simple view");
        StartAfresh();
        StoreDword("Show details", detailed);
        AddAdapter({.index = 1, .description = "One"});
        AddAdapter({.index = 2, .description = "Two"});
        Build();
        SetForegroundWindow(Main());
        const RECT start = WindowRect(Main());
        // In steps, as the drag of the right edge resizes it.
        for (int step = 1; step <= 15; ++step) {
            SetWindowPos(Main(), nullptr, 0, 0, start.right - start.left + 10 * step,
                         start.bottom - start.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            Pump();
        }
        const ScreenShot widened = CaptureClient(Main());
        RedrawWindow(Main(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const ScreenShot repainted = CaptureClient(Main());
        ASSERT_EQ(widened.width, repainted.width);
        const RECT bar = RectInParent(StatusBar());
        int differing = 0;
        std::string first;
        for (int y = bar.top; y < bar.bottom; ++y)
            for (int x = bar.left; x < bar.right; ++x)
                if (widened.At(x, y) != repainted.At(x, y) && differing++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y);
        EXPECT_EQ(differing, 0) << "status bar pixels unlike a full repaint, the first at "
                                << first;
        EXPECT_EQ(Status(0), detailed ? "Detailed view" : "Simple view");
    }
}

} // namespace
} // namespace pg::maintest
