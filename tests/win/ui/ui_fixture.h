#pragma once
// Shared set-up of the widget-layer tests: common controls once, a form per
// test, and a pump that runs queued messages through our message handling.
#include "ui/app.h"
#include "ui/error_box.h"
#include "ui/form.h"

#include "recorded_error.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pg::ui::test {

using pg::test::RecordedError;

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static bool once = [] {
            InitControls();
            return true;
        }();
        (void)once;
        SetErrorPresenter(pg::test::RecordErrorsIn(errors));
    }
    void TearDown() override {
        SetErrorPresenter({});
        ProcessMessages();
    }
    // A visible sizeable form of the given client size.
    static void MakeForm(Form& f, int w = 400, int h = 300, HWND owner = nullptr) {
        FormParams p;
        p.caption = "Test";
        p.clientWidth = w;
        p.clientHeight = h;
        p.left = 100;
        p.top = 100;
        p.owner = owner;
        f.Create(p);
    }
    std::vector<RecordedError> errors;
};

// Sets the thread's idea of which modifier keys are down (for accelerators).
inline void SetModifiers(bool ctrl, bool alt, bool shift) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_MENU] = alt ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
}

// The tool the form's tool tip shows right now; null when it shows none.
inline HWND ShownTool(HWND tips) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    if (!IsWindowVisible(tips) ||
        !SendMessageA(tips, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&ti)))
        return nullptr;
    return reinterpret_cast<HWND>(ti.uId);
}

// Rests the real pointer on `w` at (dx, dy) and waits for the tip of `w`
// (for no tip when `w` is the form); the tool shown then.
inline HWND RestOn(const Form& f, HWND w, int dx, int dy) {
    HWND tips = f.ToolTipWindow();
    RECT r{};
    GetWindowRect(w, &r);
    const int x = r.left + dx, y = r.top + dy;
    SetCursorPos(x, y);
    for (int i = 0; i < 1000; ++i) { // up to 10 s on a busy machine: the initial delay is 0.5 s
        // A move the desktop drops leaves the tip without a delay to start:
        // a pixel's stir every 2 s, as a resting hand gives.
        if (i % 200 == 199)
            SetCursorPos(x + (i / 200 % 2 ? -1 : 1), y);
        ProcessMessages();
        if (HWND shown = ShownTool(tips); shown == w || (w == f.Handle() && !shown))
            return shown;
        Sleep(10);
    }
    return ShownTool(tips);
}

} // namespace pg::ui::test
