/*
 * Puts up a real top-level window as the parent for controls under test and gives them a bitmap to
 * paint into. The window procedure finds its object through the window's user data, set while the
 * window is being created, and records the sender of each edit change there. Painting is read back
 * by filling a canvas, having the control print itself into it and copying the pixels out.
 */
#include "host_window.h"

#include "ui/theme.h"
#include "ui/window.h"

#include <cstdint>

namespace pg::testing {

namespace {
constexpr const char* kHostClass = "PgControlsTestHost";
}

HostWindow::HostWindow() {
    pg::ui::EnsureWindowClass({.name = kHostClass,
                               .procedure = &HostWindow::Proc,
                               .style = 0,
                               .background = pg::ui::FaceBrush()});
    hwnd_ = CreateWindowExA(0, kHostClass, "controls test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                            100, 400, 300, nullptr, nullptr, GetModuleHandleA(nullptr), this);
    SetForegroundWindow(hwnd_);
    // Handles what creation and activation left in the queue, so that a test starts with it
    // drained.
    PumpMessages();
}

HostWindow::~HostWindow() {
    // A host already destroyed from outside is left alone. The members outlive this body, so the
    // procedure can still use changes_ during destruction.
    if (hwnd_ && IsWindow(hwnd_))
        DestroyWindow(hwnd_);
    PumpMessages();
}

int HostWindow::ChangesFrom(HWND child) const {
    int n = 0;
    for (HWND h : changes_)
        n += h == child;
    return n;
}

LRESULT CALLBACK HostWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrA(
            hwnd, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
    // Null for messages that arrive before WM_NCCREATE; those get default handling only.
    auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && msg == WM_COMMAND && HIWORD(wp) == EN_CHANGE)
        self->changes_.push_back(reinterpret_cast<HWND>(lp));
    // Cuts the link to the object, so that a later message cannot reach it.
    if (msg == WM_NCDESTROY)
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

void PumpMessages() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

void Canvas::Fill(int sysColor) {
    RECT r{0, 0, surface_.Width(), surface_.Height()};
    FillRect(surface_.Dc(), &r, GetSysColorBrush(sysColor));
}

std::vector<unsigned> Canvas::Pixels() const {
    // GDI may batch drawing calls; they must be finished before the bits are read directly.
    GdiFlush();
    const std::uint32_t* bits = surface_.Pixels();
    std::vector<unsigned> out(bits, bits + surface_.Width() * surface_.Height());
    // The top byte is no part of the colour and may differ between drawing calls, so it is cleared
    // to let pixels compare by colour alone.
    for (auto& p : out)
        p &= 0xFFFFFF;
    return out;
}

unsigned Canvas::At(int x, int y) const {
    GdiFlush();
    // Rows follow each other from the top: in a surface 20 wide, (3, 2) is element 43. The point
    // must lie inside the surface.
    return surface_.Pixels()[y * surface_.Width() + x] & 0xFFFFFF;
}

std::vector<unsigned> PrintClient(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    Canvas c(r.right, r.bottom);
    // A known ground, so that pixels the control leaves unpainted are equal from one call to the
    // next.
    c.Fill(COLOR_WINDOW);
    SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(c.Dc()),
                 PRF_CLIENT | PRF_ERASEBKGND);
    return c.Pixels();
}

} // namespace pg::testing
