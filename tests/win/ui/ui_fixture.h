#pragma once
// Shared set-up of the widget-layer tests: common controls once, a form per
// test, and a pump that runs queued messages through our message handling.
#include "ui/app.h"
#include "ui/error_box.h"
#include "ui/form.h"

#include "recorded_error.h"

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

} // namespace pg::ui::test
