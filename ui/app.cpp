/*
 * Sets up the common controls and pumps the thread's messages, offering each one to its top-level
 * form before normal dispatch. RunMessageLoop blocks until the program quits, while
 * ProcessMessages only drains the queue and can run inside a handler. Screen resolution and hint
 * pause are kept in function-local statics.
 */
#include "ui/app.h"

#include "ui/form.h"

#include <commctrl.h>

namespace pg::ui {
namespace {
int& HidePause() {
    static int ms = 2500;
    return ms;
}
} // namespace

void InitControls() {
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_WIN95_CLASSES | ICC_COOL_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&icc);
}

bool PreTranslateMessage(MSG& msg) {
    // Thread messages carry no window, so no form can claim them.
    if (!msg.hwnd)
        return false;
    Form* f = Form::FromHandle(GetAncestor(msg.hwnd, GA_ROOT));
    return f && f->PreTranslate(msg);
}

int RunMessageLoop() {
    MSG msg;
    BOOL r;
    // GetMessage gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while ((r = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
        if (!PreTranslateMessage(msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return r == 0 ? static_cast<int>(msg.wParam) : -1;
}

bool ProcessMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessage has removed the quit message, so without this the outer loop would keep
            // running.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (!PreTranslateMessage(msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return true;
}

int ScreenDpi() {
    static int dpi = [] {
        HDC dc = GetDC(nullptr);
        int d = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
        if (dc)
            ReleaseDC(nullptr, dc);
        return d > 0 ? d : 96;
    }();
    return dpi;
}

void SetHintHidePause(int ms) {
    HidePause() = ms;
    for (Form* f : Form::All())
        f->ApplyHintHidePause();
}

int HintHidePause() {
    return HidePause();
}

} // namespace pg::ui
