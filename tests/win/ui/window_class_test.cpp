/*
 * Checks window class registration by reading classes back from the system and by sending messages
 * to windows made from them. A class made without a procedure must bring messages to the C++
 * object behind the window; one made with a procedure must call that instead. The first
 * registration of a name wins, so each case and test takes a class name of its own.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace pg::ui::test {
namespace {

class Recorder : public Window {
  public:
    UINT lastUser = 0;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_APP + 7)
            lastUser = static_cast<UINT>(wp);
        return Window::HandleMessage(msg, wp, lp);
    }
};

// Answers 7 because DefWindowProcA returns 0 for WM_APP messages: the result alone proves this
// procedure ran.
LRESULT CALLBACK AnswerSeven(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP + 7)
        return 7;
    return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST(WindowClass, RegisteredAsAskedOncePerName) {
    const HICON icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // The request, then what the system must report: with only a name given, the style comes out
    // as CS_DBLCLKS with no brush and no icon.
    struct Case {
        WindowClassParams params;
        UINT style;
        HBRUSH brush;
        HICON icon;
    } cases[] = {
        {{.name = "PgClassDefaults"}, CS_DBLCLKS, nullptr, nullptr},
        {{.name = "PgClassPlain", .style = 0, .background = nullptr}, 0, nullptr, nullptr},
        {{.name = "PgClassOwn", .style = CS_HREDRAW, .background = black, .icon = icon},
         CS_HREDRAW,
         black,
         icon},
    };
    for (const Case& c : cases) {
        EnsureWindowClass(c.params);
        // Asking again with other settings keeps the class as first registered.
        EnsureWindowClass({.name = c.params.name, .style = CS_VREDRAW, .background = nullptr});
        // No case expects CS_VREDRAW, so a second request that took effect would show in the
        // style.
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), c.params.name, &wc))
            << c.params.name;
        EXPECT_EQ(wc.style, c.style) << c.params.name;
        EXPECT_EQ(wc.hbrBackground, c.brush) << c.params.name;
        EXPECT_EQ(wc.hIcon, c.icon) << c.params.name;
        EXPECT_NE(wc.hCursor, nullptr) << c.params.name;
    }
}

TEST(WindowClass, WindowsOfTheClassReachTheirObjectOrTheGivenProcedure) {
    EnsureWindowClass({.name = "PgClassObjects"});
    Recorder object;
    ASSERT_TRUE(object.CreateEx(0, "PgClassObjects", "", WS_POPUP, 0, 0, 10, 10, nullptr));
    // Sent within one thread, the message is handled before the call returns, so no pump is
    // needed.
    SendMessageA(object.Handle(), WM_APP + 7, 42, 0);
    EXPECT_EQ(object.lastUser, 42u);

    EnsureWindowClass({.name = "PgClassProcedure", .procedure = AnswerSeven});
    HWND plain = CreateWindowExA(0, "PgClassProcedure", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(plain);
    EXPECT_EQ(SendMessageA(plain, WM_APP + 7, 0, 0), 7);
    // No Window object stands behind this handle, so the test destroys it itself.
    DestroyWindow(plain);
}

TEST(WindowClass, RefusedRegistrationThrows) {
    // Class names are atoms: the system takes at most 255 characters.
    const std::string tooLong(300, 'x');
    EXPECT_THROW(EnsureWindowClass({.name = tooLong.c_str()}), std::runtime_error);
    EXPECT_THROW(EnsureWindowClass({.name = ""}), std::runtime_error);
}

} // namespace
} // namespace pg::ui::test
