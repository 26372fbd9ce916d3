// The screen reads every picture test rests on: one that could only come back
// black (off the desktop, where Wine reads nothing) or that is black all over
// fails the test instead of comparing equal to another black picture.
#include "screen_shot.h"
#include "ui_fixture.h"

#include <gtest/gtest-spi.h>

#include <string>

namespace pg::ui::test {
namespace {

using ScreenReadTest = UiTest;

// What a read of `w` reported as failures, kept from the test's own record.
std::string FailuresOfRead(HWND w) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        pg::test::CaptureClient(w);
    }
    std::string all;
    for (int i = 0; i < results.size(); ++i)
        all += std::string(results.GetTestPartResult(i).message()) + "\n";
    return all;
}

TEST_F(ScreenReadTest, AReadOffTheDesktopOrBlackAllOverFails) {
    Form f;
    MakeForm(f, 200, 100);
    f.Show();
    ProcessMessages();
    EXPECT_EQ(FailuresOfRead(f.Handle()), "") << "on the desktop: read as it is";

    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    SetWindowPos(f.Handle(), nullptr, desktop.right - 100, 10, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_NE(FailuresOfRead(f.Handle()).find("is not all on the desktop"), std::string::npos);

    // A window of black all over, in the middle of the desktop.
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "PgBlackAllOver";
    RegisterClassA(&wc);
    HWND black = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 100, 100, 120, 80,
                                 nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(black, nullptr);
    ProcessMessages();
    EXPECT_NE(FailuresOfRead(black).find("black all over"), std::string::npos);
    DestroyWindow(black);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

} // namespace
} // namespace pg::ui::test
