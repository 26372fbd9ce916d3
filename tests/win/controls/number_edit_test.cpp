/*
 * Drives a number box on a real host window with sent messages and focus moves, and checks its
 * text, number, events and window. The fixture puts a plain edit control beside the box, because
 * focus moving within the same host is what fires OnExit. Several tests turn on one interplay: a
 * change pads the text with zeros unless a key is held, so typed text stays as it is until the box
 * is left. The others cover alignment, which replaces the window, as well as failing handlers and
 * destruction.
 */
#include "controls/number_edit.h"

#include "host_window.h"
#include "ui/error_box.h"
#include "window_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace pg::controls {
namespace {

using pg::test::WindowText;
using testing::HostWindow;

class NumberEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(host.Get());
        ASSERT_TRUE(box.Create(host.Get(), 10, 10, 80, 24, 101));
        other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 50, 80, 24,
                                host.Get(), nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(other);
        // The exit and key tests start from a focused box; without the focus there would be
        // nothing to leave.
        SetFocus(box.Handle());
        ASSERT_EQ(GetFocus(), box.Handle());
    }

    // One key stroke as the keyboard delivers it to the focused box.
    void Type(char c, bool release = true) {
        HWND h = box.Handle();
        // Sent messages bypass TranslateMessage, so WM_CHAR has to follow by hand. The character
        // doubles as the key code, which fits digits; '.' is 0x2E, the code of VK_DELETE, and
        // could delete at the caret of a box that holds text.
        SendMessageA(h, WM_KEYDOWN, static_cast<WPARAM>(c), 1);
        SendMessageA(h, WM_CHAR, static_cast<WPARAM>(c), 1);
        if (release)
            SendMessageA(h, WM_KEYUP, static_cast<WPARAM>(c), 0xC0000001);
    }

    HostWindow host;
    TNumberEdit box;
    HWND other = nullptr;
};

TEST_F(NumberEditTest, StartsRightAlignedDigitsOnlyAndEmpty) {
    const auto style = GetWindowLongPtrA(box.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & ES_NUMBER);
    EXPECT_TRUE(style & ES_RIGHT);
    EXPECT_EQ(box.Align(), NumberEditAlign::neRight);
    EXPECT_FALSE(box.PadNumber());
    EXPECT_FALSE(box.KeyHeld());
    // An empty box reads as -1, so it can be told from one that holds 0.
    EXPECT_EQ(box.Number(), -1);

    // The window itself refuses what is not a digit.
    for (char c : std::string("a-+. 4x2"))
        Type(c);
    EXPECT_EQ(WindowText(box.Handle()), "42");
    EXPECT_EQ(box.Number(), 42);
}

TEST_F(NumberEditTest, KeyHeldFollowsKeysDeliveredToTheBox) {
    std::vector<WPARAM> downs, ups;
    box.OnKeyDown = [&](WPARAM k) {
        EXPECT_TRUE(box.KeyHeld()) << "set before the handler runs";
        downs.push_back(k);
    };
    box.OnKeyUp = [&](WPARAM k) {
        EXPECT_FALSE(box.KeyHeld());
        ups.push_back(k);
    };
    SendMessageA(box.Handle(), WM_KEYDOWN, '1', 1);
    EXPECT_TRUE(box.KeyHeld());
    SendMessageA(box.Handle(), WM_KEYUP, '1', 0xC0000001);
    EXPECT_FALSE(box.KeyHeld());
    // Alt arrives as a system key message, so the held state has to follow WM_SYSKEYDOWN and
    // WM_SYSKEYUP as well as the plain pair.
    SendMessageA(box.Handle(), WM_SYSKEYDOWN, VK_MENU, 1);
    EXPECT_TRUE(box.KeyHeld());
    SendMessageA(box.Handle(), WM_SYSKEYUP, VK_MENU, 0xC0000001);
    EXPECT_FALSE(box.KeyHeld());
    EXPECT_EQ(downs, (std::vector<WPARAM>{'1', VK_MENU}));
    EXPECT_EQ(ups, (std::vector<WPARAM>{'1', VK_MENU}));
}

TEST_F(NumberEditTest, PaddingWaitsForTheKeyAndIsThereWhenExitSeesIt) {
    // The length limit is also the pad width, so it is set before padding is switched on.
    box.SetMaxLength(3);
    box.SetPadNumber(true);
    EXPECT_EQ(WindowText(box.Handle()), "000") << "switching padding on pads the empty box";
    // Sent to the window directly rather than through SetText, so the padding has to come from the
    // box's own handling of the change.
    SendMessageA(box.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(WindowText(box.Handle()), "000") << "a change with no key held pads";

    std::vector<std::string> seenAtExit;
    box.OnExit = [&] { seenAtExit.push_back(box.Text()); };
    box.SetText("");
    // The box holds "000" again by now. Selecting it lets the typed 7 replace it; a full box would
    // refuse a fourth digit.
    SendMessageA(box.Handle(), EM_SETSEL, 0, -1);
    Type('7', false);
    EXPECT_EQ(WindowText(box.Handle()), "7") << "typing is not reformatted";
    SendMessageA(box.Handle(), WM_KEYUP, '7', 0xC0000001);
    EXPECT_EQ(WindowText(box.Handle()), "7");

    // Releasing the key did not pad; leaving does. The handler must find "007", which shows that
    // the padding comes before OnExit.
    SetFocus(other);
    EXPECT_EQ(WindowText(box.Handle()), "007");
    EXPECT_EQ(box.Number(), 7);
    EXPECT_EQ(seenAtExit, (std::vector<std::string>{"007"}));
}

TEST_F(NumberEditTest, LeavingWithTabStillDownPads) {
    // The Tab goes down in the box and comes up in the next control.
    box.SetMaxLength(3);
    box.SetPadNumber(true);
    SendMessageA(box.Handle(), EM_SETSEL, 0, -1);
    Type('7');
    // The box never receives the release of this key. If the held state outlived the focus, the
    // padding at exit would be skipped and "7" would stay.
    SendMessageA(box.Handle(), WM_KEYDOWN, VK_TAB, 1);
    SetFocus(other);
    SendMessageA(other, WM_KEYUP, VK_TAB, 0xC0000001);
    EXPECT_EQ(WindowText(box.Handle()), "007");
    EXPECT_FALSE(box.KeyHeld());
}

TEST_F(NumberEditTest, NumberWritesTheDecimalTextAndChangePadsIt) {
    // The limit holds back typing, not text set by the program, so 1234 with a limit of 2 is
    // written whole. A minus sign is not counted in the pad width: -5 with 3 becomes "-005", three
    // digits after the sign. The last row is the largest 32-bit value.
    struct Case {
        bool pad;
        int maxLength;
        std::int32_t value;
        const char* text;
        std::int32_t readBack;
    } cases[] = {
        {false, 0, 42, "42", 42},       {false, 0, -5, "-5", -5},
        {false, 3, 1234, "1234", 1234}, {true, 5, 42, "00042", 42},
        {true, 3, 0, "000", 0},         {true, 3, -5, "-005", -5},
        {true, 2, 1234, "1234", 1234},  {false, 0, 2147483647, "2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        // Padding goes off first so that the new limit and value are not mixed with the padding of
        // the case before.
        box.SetPadNumber(false);
        box.SetMaxLength(c.maxLength);
        box.SetPadNumber(c.pad);
        box.SetNumber(c.value);
        EXPECT_EQ(WindowText(box.Handle()), c.text) << c.value;
        EXPECT_EQ(box.Number(), c.readBack) << c.value;
    }
}

TEST_F(NumberEditTest, OnChangeSeesTheTypedTextThenThePaddedOne) {
    box.SetMaxLength(3);
    box.SetPadNumber(true);
    std::vector<std::string> seen;
    box.OnChange = [&] { seen.push_back(box.Text()); };
    // Setting up the padding has already caused notifications, so the count is taken relative to
    // this point.
    const int parentBefore = host.ChangesFrom(box.Handle());
    // Writing "7" is one change; padding it to "007" inside that change is the second. The second
    // finds the text at full width and stops there.
    box.SetNumber(7);
    EXPECT_EQ(seen, (std::vector<std::string>{"7", "007"}));
    EXPECT_EQ(host.ChangesFrom(box.Handle()) - parentBefore, 2)
        << "the parent still gets the box's notifications";
    seen.clear();
    box.SetText("007");
    EXPECT_TRUE(seen.empty()) << "an equal text is no change";
}

TEST_F(NumberEditTest, HandlerFailureWhoseReportFailsTooStaysInTheBox) {
    box.OnChange = [] { throw std::runtime_error("change on fire"); };
    int reports = 0;
    // Replaces the display of errors by a presenter that throws as well. Neither exception may
    // leave the window procedure, since unwinding through the system's message dispatch is not
    // dependable.
    ui::SetErrorPresenter([&](HWND, const std::string&) {
        ++reports;
        throw std::runtime_error("no room for the box");
    });
    bool escaped = false;
    try {
        box.SetNumber(7);
    } catch (...) {
        escaped = true;
    }
    // The presenter captures a local by reference, so it has to be removed before this test
    // returns.
    ui::SetErrorPresenter({});
    EXPECT_FALSE(escaped);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(box.Text(), "7");
}

TEST_F(NumberEditTest, SwitchingPaddingOffStripsZeros) {
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {{"007", "7"}, {"", "0"}, {"120", "120"}};
    box.SetMaxLength(3);
    for (const auto& c : cases) {
        box.SetPadNumber(false);
        SendMessageA(box.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.before));
        // The call works even though padding is off already: "007" loses its leading zeros, ""
        // becomes "0", and "120" keeps the zero at its end.
        box.SetPadNumber(false);
        EXPECT_EQ(WindowText(box.Handle()), c.after) << '"' << c.before << '"';
    }
}

TEST_F(NumberEditTest, AlignRecreatesTheWindowAndKeepsItsState) {
    HFONT font = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    SendMessageA(box.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    box.SetNumber(123);
    box.SetMaxLength(4);
    int exits = 0;
    box.OnExit = [&] { ++exits; };
    RECT before{};
    GetWindowRect(box.Handle(), &before);

    // The repeated neLeft checks that setting the same alignment also makes a new window; going
    // back to neRight covers the other direction.
    const NumberEditAlign order[] = {NumberEditAlign::neLeft, NumberEditAlign::neLeft,
                                     NumberEditAlign::neRight};
    for (NumberEditAlign align : order) {
        HWND old = box.Handle();
        box.SetAlign(align);
        HWND now = box.Handle();
        ASSERT_TRUE(now);
        EXPECT_FALSE(IsWindow(old)) << "re-created also when unchanged";
        EXPECT_EQ(box.Align(), align);
        const auto style = GetWindowLongPtrA(now, GWL_STYLE);
        EXPECT_EQ((style & ES_RIGHT) != 0, align == NumberEditAlign::neRight);
        EXPECT_TRUE(style & ES_NUMBER);
        EXPECT_TRUE(style & WS_VISIBLE);
        EXPECT_EQ(WindowText(now), "123");
        EXPECT_EQ(GetDlgCtrlID(now), 101);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(now, WM_GETFONT, 0, 0)), font);
        EXPECT_EQ(SendMessageA(now, EM_GETLIMITTEXT, 0, 0), 4);
        EXPECT_EQ(GetFocus(), now);
        RECT r{};
        GetWindowRect(now, &r);
        EXPECT_TRUE(EqualRect(&r, &before));
    }
    // The focus moved from the old window to the new one in each round, and none of those moves
    // may count as an exit.
    EXPECT_EQ(exits, 0) << "re-creating is not leaving the box";

    // The new window is watched like the first one.
    box.SetPadNumber(true);
    // "0005" needs both the limit of 4 carried over and the change handling attached to the new
    // window.
    SendMessageA(box.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("5"));
    EXPECT_EQ(WindowText(box.Handle()), "0005");
    SetFocus(other);
    EXPECT_EQ(exits, 1);

    // A disabled box stays disabled.
    EnableWindow(box.Handle(), FALSE);
    box.SetAlign(NumberEditAlign::neLeft);
    EXPECT_FALSE(IsWindowEnabled(box.Handle()));
}

TEST_F(NumberEditTest, GoingAwayIsNoExit) {
    // Exit handlers belong to forms that may be half torn down by then.
    int exits = 0;
    {
        // The inner scope destroys this box while it has the focus, so the loss of focus comes
        // from the destruction itself.
        TNumberEdit focused;
        ASSERT_TRUE(focused.Create(host.Get(), 10, 90, 80, 24));
        focused.OnExit = [&] { ++exits; };
        SetFocus(focused.Handle());
        ASSERT_EQ(GetFocus(), focused.Handle());
    }
    EXPECT_EQ(exits, 0) << "destroyed with the focus";

    // Another window taking the focus is no exit either, but it gets the key's release.
    box.SetMaxLength(3);
    box.SetPadNumber(true);
    box.OnExit = [&] { ++exits; };
    SetFocus(box.Handle());
    SendMessageA(box.Handle(), EM_SETSEL, 0, -1);
    // No release follows, so the key still counts as held when the focus goes to another top-level
    // window. The box must clear that state by itself.
    SendMessageA(box.Handle(), WM_KEYDOWN, '7', 1);
    SendMessageA(box.Handle(), WM_CHAR, '7', 1);
    HostWindow elsewhere;
    SetFocus(elsewhere.Get());
    ASSERT_EQ(GetFocus(), elsewhere.Get());
    EXPECT_EQ(exits, 0) << "focus went to another window";
    EXPECT_FALSE(box.KeyHeld());
    // Coming back and then leaving for the neighbour gives exactly one exit, and with no key held
    // the 7 is padded.
    SetFocus(box.Handle());
    SetFocus(other);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(box.Text(), "007") << "padded at the next exit";
    exits = 0;

    box.OnExit = [&] { ++exits; };
    SetFocus(box.Handle());
    ASSERT_EQ(GetFocus(), box.Handle());
    // A copy of the handle, because the box's own is null once the window is gone.
    HWND edit = box.Handle();
    DestroyWindow(host.Get());
    EXPECT_EQ(exits, 0) << "destroyed with its parent";
    // The host's window is destroyed already, so its destructor must not try again with the old
    // handle.
    host.Forget();
    // Outliving the parent is safe.
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(box.Handle(), nullptr);
    EXPECT_EQ(box.Number(), -1);
    box.SetNumber(5); // nothing to write to, and no crash
    box.SetAlign(NumberEditAlign::neLeft);
    EXPECT_EQ(box.Handle(), nullptr);
}

} // namespace
} // namespace pg::controls
