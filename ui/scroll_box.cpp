#include "ui/scroll_box.h"

#include "ui/bar_paint.h"
#include "ui/form.h"
#include "ui/messages.h"
#include "ui/theme.h"

#include <windowsx.h>

#include <algorithm>

namespace pg::ui {
namespace {
const char kClass[] = "PgScrollBox";
// Repeats an arrow or page step while the button is held.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeat = 400, kNextRepeat = 60;
} // namespace

ScrollBox::ScrollBox(Form& form, HWND parent) : Control(form, Kind::ScrollBox) {
    EnsureWindowClass({.name = kClass, .procedure = DefWindowProcA, .style = 0});
    // Clipped by its siblings: a control of the form laid over it (the
    // main window's no-adapter message) stays visible when the box paints.
    CreateControl(kClass, "", WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                  WS_EX_CONTROLPARENT, parent, 0, 0, 0, 0);
    UpdateRange();
}

void ScrollBox::SetAutoScroll(bool on) {
    if (!on && autoScroll_) {
        ScrollTo(0);
        extent_ = 0;
        SetRange();
    }
    autoScroll_ = on;
    UpdateRange();
}

void ScrollBox::UpdateRange() {
    if (!autoScroll_)
        return;
    int bottom = 0;
    for (HWND w = GetWindow(Handle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        // Tests the child's own style bit, which holds even while the box itself is hidden.
        if (!(GetWindowLongPtrA(w, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT r{};
        GetWindowRect(w, &r);
        MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&r), 2);
        // Undoes the scrolling: a bottom edge seen at 150 with pos_ 40 lies at 190 in the content.
        bottom = std::max(bottom, static_cast<int>(r.bottom) + pos_);
    }
    extent_ = bottom;
    SetRange();
}

void ScrollBox::SetRange() {
    RECT rc{};
    GetClientRect(Handle(), &rc);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = extent_ > 0 ? extent_ - 1 : 0;
    si.nPage = static_cast<UINT>(std::max<LONG>(rc.bottom, 0));
    SetScrollInfo(Handle(), SB_VERT, &si, !Drawn());
    RepaintBar();
    // A shrunk range may leave the view beyond the end.
    ScrollTo(std::min(pos_, std::max(0, extent_ - static_cast<int>(rc.bottom))));
}

void ScrollBox::ScrollTo(int pos) {
    RECT rc{};
    GetClientRect(Handle(), &rc);
    pos = std::clamp(pos, 0, std::max(0, extent_ - static_cast<int>(rc.bottom)));
    if (pos != pos_) {
        // Children are moved one by one: ScrollWindowEx leaves them in place
        // while the box is hidden.
        int dy = pos_ - pos;
        for (HWND w = GetWindow(Handle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            RECT r{};
            GetWindowRect(w, &r);
            MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&r), 2);
            SetWindowPos(w, nullptr, r.left, r.top + dy, 0, 0,
                         SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        pos_ = pos;
        InvalidateRect(Handle(), nullptr, TRUE);
    }
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    si.nPos = pos_;
    SetScrollInfo(Handle(), SB_VERT, &si, !Drawn());
    RepaintBar();
}

bool ScrollBox::Drawn() const {
    return CurrentTheme().Custom();
}

void ScrollBox::RepaintBar() {
    if (Drawn())
        PaintVerticalScrollBar(Handle(), tracking_ == Part::Thumb, OwnerForm().Dpi());
}

ScrollBox::Part ScrollBox::PartAt(POINT screen) const {
    const ScrollBarParts p = VerticalScrollBar(Handle());
    RECT frame{};
    GetWindowRect(Handle(), &frame);
    const POINT at{screen.x - frame.left, screen.y - frame.top};
    if (!p.shown || !PtInRect(&p.bar, at))
        return Part::None;
    if (PtInRect(&p.up, at))
        return Part::Up;
    if (PtInRect(&p.down, at))
        return Part::Down;
    if (at.y < p.thumb.top)
        return Part::PageUp;
    if (at.y >= p.thumb.bottom)
        return Part::PageDown;
    return Part::Thumb;
}

void ScrollBox::Scroll(int code, int trackPos) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_VERT, &si);
    const int line = 16, page = static_cast<int>(si.nPage);
    int pos = pos_;
    switch (code) {
    case SB_LINEUP:
        pos -= line;
        break;
    case SB_LINEDOWN:
        pos += line;
        break;
    case SB_PAGEUP:
        pos -= page;
        break;
    case SB_PAGEDOWN:
        pos += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = trackPos;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = extent_;
        break;
    default:
        break;
    }
    ScrollTo(pos);
}

int ScrollBox::StepOf(Part part) {
    switch (part) {
    case Part::Up:
        return SB_LINEUP;
    case Part::Down:
        return SB_LINEDOWN;
    case Part::PageUp:
        return SB_PAGEUP;
    default:
        return SB_PAGEDOWN;
    }
}

void ScrollBox::StartTracking(POINT screen) {
    tracking_ = PartAt(screen);
    if (tracking_ == Part::None)
        return;
    SetCapture(Handle());
    if (tracking_ == Part::Thumb) {
        RECT frame{};
        GetWindowRect(Handle(), &frame);
        grab_ = screen.y - frame.top - VerticalScrollBar(Handle()).thumb.top;
        RepaintBar();
        return;
    }
    Scroll(StepOf(tracking_), 0);
    SetTimer(Handle(), kRepeatTimer, kFirstRepeat, nullptr);
}

void ScrollBox::Track(POINT screen) {
    const ScrollBarParts p = VerticalScrollBar(Handle());
    RECT frame{};
    GetWindowRect(Handle(), &frame);
    const int room = (p.down.top - p.up.bottom) - (p.thumb.bottom - p.thumb.top);
    RECT rc{};
    GetClientRect(Handle(), &rc);
    const int range = extent_ - static_cast<int>(rc.bottom);
    if (room <= 0 || range <= 0)
        return;
    const int top = screen.y - frame.top - grab_ - p.up.bottom;
    Scroll(SB_THUMBTRACK, MulDiv(std::clamp(top, 0, room), range, room));
}

void ScrollBox::StopTracking() {
    if (tracking_ == Part::None)
        return;
    tracking_ = Part::None;
    KillTimer(Handle(), kRepeatTimer);
    if (GetCapture() == Handle())
        ReleaseCapture();
    RepaintBar();
}

LRESULT ScrollBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        EraseWithFace(Handle(), reinterpret_cast<HDC>(wp));
        return 1;
    case WM_VSCROLL: {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(Handle(), SB_VERT, &si);
        Scroll(LOWORD(wp), si.nTrackPos);
        return 0;
    }
    case WM_NCPAINT:
        if (!Drawn())
            break;
        RepaintBar();
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (!Drawn() || wp != HTVSCROLL)
            break;
        StartTracking({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
    case WM_NCMOUSEMOVE:
    case WM_NCMOUSELEAVE:
        // The system's hover drawing of its scroll bar would paint over ours.
        if (Drawn())
            return 0;
        break;
    case WM_MOUSEMOVE:
        if (tracking_ == Part::Thumb) {
            POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            ClientToScreen(Handle(), &at);
            Track(at);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (tracking_ != Part::None) {
            StopTracking();
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        if (tracking_ != Part::None && reinterpret_cast<HWND>(lp) != Handle())
            StopTracking();
        break;
    case WM_TIMER:
        if (wp == kRepeatTimer && tracking_ != Part::None) {
            SetTimer(Handle(), kRepeatTimer, kNextRepeat, nullptr);
            POINT at{};
            GetCursorPos(&at);
            // Steps only while the pointer stays on the part (a page step
            // stops when the thumb reaches the pointer).
            if (PartAt(at) == tracking_)
                Scroll(StepOf(tracking_), 0);
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        ScrollTo(pos_ - GET_WHEEL_DELTA_WPARAM(wp) * 3 * 16 / WHEEL_DELTA);
        return 0;
    case WM_SIZE: {
        LRESULT r = Control::HandleMessage(msg, wp, lp);
        UpdateRange();
        return r;
    }
    case WM_PARENTNOTIFY:
        // A child is going away but is still counted now: look again afterwards.
        if (LOWORD(wp) == WM_DESTROY && !pendingUpdate_) {
            pendingUpdate_ = true;
            PostMessageA(Handle(), WM_SCROLL_BOX_UPDATE, 0, 0);
        }
        break;
    case WM_SCROLL_BOX_UPDATE:
        pendingUpdate_ = false;
        UpdateRange();
        return 0;
    default:
        break;
    }
    return Control::HandleMessage(msg, wp, lp);
}

} // namespace pg::ui
