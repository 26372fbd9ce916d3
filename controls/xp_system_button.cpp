#include "controls/xp_system_button.h"

#include "ui/theme.h"

#include <uxtheme.h>
#include <windowsx.h>

namespace pg::controls {

namespace {

// Separate bits, so buttons_ can hold several at once: left and right together are 3.
constexpr UINT kLeft = 1, kRight = 2, kMiddle = 4;

POINT PointOf(LPARAM lp) {
    // The coordinates are signed. Under capture the pointer can be left of or above the control,
    // and -1 must not turn into 65535.
    return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

} // namespace

TXPSystemButton::TXPSystemButton() {
    UpdateCaptionButtonElements(elements_, type_);
}

TXPSystemButton::~TXPSystemButton() {
    // Done here, while the members that HandleMessage uses still exist.
    Destroy();
}

HWND TXPSystemButton::Create(HWND parent, int x, int y, int width, int height, const char* caption,
                             int id) {
    pg::ui::EnsureWindowClass({.name = kClassName});
    HWND h = CreateEx(0, kClassName, caption ? caption : "", WS_CHILD | WS_VISIBLE, x, y, width,
                      height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
    return h;
}

void TXPSystemButton::SetXPButtonType(XPButtonType type) {
    type_ = type;
    UpdateCaptionButtonElements(elements_, type);
    if (Handle())
        InvalidateRect(Handle(), nullptr, TRUE);
}

void TXPSystemButton::SetFont(HFONT font) {
    font_ = font;
    if (Handle())
        InvalidateRect(Handle(), nullptr, TRUE);
}

void TXPSystemButton::SetVisualStylesAllowed(bool allowed) {
    stylesAllowed_ = allowed;
    if (Handle())
        InvalidateRect(Handle(), nullptr, TRUE);
}

bool TXPSystemButton::Themed() const {
    return stylesAllowed_ && theme_ && IsThemeActive() && IsAppThemed();
}

void TXPSystemButton::OpenTheme() {
    // The old handle is closed first; if no theme can be opened, theme_ stays empty and Themed()
    // is false.
    theme_.Reset();
    if (Handle())
        theme_.Reset(OpenThemeData(Handle(), L"WINDOW"));
}

bool TXPSystemButton::Enabled() const {
    return Handle() && IsWindowEnabled(Handle());
}

void TXPSystemButton::SetState(XPButtonStates s) {
    state_ = s;
    InvalidateRect(Handle(), nullptr, TRUE);
}

// Windows sends one WM_MOUSELEAVE per request, so tracking has to be asked for again after each
// leave.
void TXPSystemButton::TrackLeave() {
    TRACKMOUSEEVENT t{};
    t.cbSize = sizeof t;
    t.dwFlags = TME_LEAVE;
    t.hwndTrack = Handle();
    tracking_ = TrackMouseEvent(&t) != FALSE;
}

void TXPSystemButton::PointerAt(POINT p) {
    RECT client{};
    GetClientRect(Handle(), &client);
    // With no button held there is no capture, so a mouse message means the pointer is over the
    // control. With one held, moves arrive from outside too and the rectangle decides: in a
    // control 20 wide, x = 25 is outside.
    const bool in = buttons_ == 0 || PtInRect(&client, p);
    if (in && !tracking_ && buttons_ == 0)
        TrackLeave();
    if (in == inside_)
        return;
    inside_ = in;
    SetState(in ? MouseEntered(state_, Enabled()) : MouseLeft(state_, Enabled()));
}

void TXPSystemButton::ButtonDown(UINT bit, POINT p) {
    if (buttons_ == 0)
        SetCapture(Handle());
    // Called before the bit is set, so that with no other button down it counts as inside and
    // requests tracking.
    PointerAt(p); // a press is always over the control
    buttons_ |= bit;
    SetState(MouseWentDown(state_, Enabled()));
}

void TXPSystemButton::ButtonUp(UINT bit, POINT p) {
    // False when the press happened elsewhere or was cancelled by lost capture or disabling; such
    // a release must not click.
    const bool wasDown = (buttons_ & bit) != 0;
    RECT client{};
    GetClientRect(Handle(), &client);
    const bool in = PtInRect(&client, p) != FALSE;
    buttons_ &= ~bit;
    // Capture is held until the last button is up, so releasing one of two keeps it.
    if (buttons_ == 0 && GetCapture() == Handle()) {
        releasing_ = true;
        ReleaseCapture();
        releasing_ = false;
    }
    XPButtonStates s = MouseWentUp(state_);
    // The release point may differ from the last move seen, so the inside state is corrected
    // before the look is chosen.
    if (in != inside_) {
        inside_ = in;
        s = in ? MouseEntered(s, Enabled()) : MouseLeft(s, Enabled());
    }
    SetState(s);
    if (inside_ && buttons_ == 0)
        TrackLeave(); // capture has ended; the leave must come from tracking again
    if (bit == kLeft && wasDown && in && Enabled() && OnClick)
        OnClick(); // last: the handler may destroy the control
}

// Cancels the press when another window takes the capture. Clearing buttons_ makes a later release
// count as no click.
void TXPSystemButton::CaptureLost() {
    if (buttons_ == 0)
        return;
    buttons_ = 0;
    SetState(MouseWentUp(state_));
    if (inside_)
        TrackLeave();
}

void TXPSystemButton::EraseBackground(HDC dc) {
    RECT client{};
    GetClientRect(Handle(), &client);
    // The themed parts are not rectangular: what shows around them is the parent's.
    if (Themed() && !ui::CurrentTheme().Custom() &&
        SUCCEEDED(DrawThemeParentBackground(Handle(), dc, nullptr)))
        return;
    FillRect(dc, &client, ui::FaceBrush());
}

void TXPSystemButton::Paint(HDC dc) {
    RECT client{};
    GetClientRect(Handle(), &client);
    if (ui::CurrentTheme().Custom()) {
        PaintInTheme(dc, client);
        return;
    }
    if (!Themed()) {
        PaintPlain(dc, client);
        return;
    }
    const ThemeElement e = CurrentElement();
    // One pixel short on the right and at the bottom, as a title bar's button sits.
    RECT r{0, 0, client.right - 1, client.bottom - 1};
    DrawThemeBackground(theme_.Get(), dc, e.part, e.state, &r, nullptr);
}

void TXPSystemButton::PaintInTheme(HDC dc, const RECT& client) {
    // The system's button faces ignore a dark theme: a flat face, lit under
    // the pointer, darker while held, framed in the theme's frame colour.
    const ui::Theme& theme = ui::CurrentTheme();
    const bool enabled = Enabled();
    const bool down = enabled && (buttons_ & kLeft) && inside_;
    ui::UniqueBrush face(CreateSolidBrush(down                 ? theme.Selection
                                          : inside_ && enabled ? theme.Surface
                                                               : theme.Face));
    FillRect(dc, &client, face.Get());
    ui::UniqueBrush frame(CreateSolidBrush(theme.Frame));
    FrameRect(dc, &client, frame.Get());
    char caption[256];
    const int length = GetWindowTextA(Handle(), caption, sizeof caption);
    if (length <= 0)
        return;
    RECT r = client;
    HFONT font = font_ ? font_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    ui::SelectGuard select(dc, font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? theme.Text : theme.DisabledText);
    DrawTextA(dc, caption, length, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(dc, oldMode);
}

void TXPSystemButton::PaintPlain(HDC dc, const RECT& client) {
    // A push-button face: sunk while the left button holds it with the pointer over it.
    const bool enabled = Enabled();
    const bool down = enabled && (buttons_ & kLeft) && inside_;
    RECT r = client;
    DrawFrameControl(dc, &r, DFC_BUTTON,
                     DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (down ? DFCS_PUSHED : 0));
    char caption[256];
    const int length = GetWindowTextA(Handle(), caption, sizeof caption);
    if (length <= 0)
        return;
    if (down)
        OffsetRect(&r, 1, 1);
    HFONT font = font_ ? font_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    ui::SelectGuard select(dc, font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const ui::Theme& theme = ui::CurrentTheme();
    if (enabled) {
        SetTextColor(dc, theme.Text);
        DrawTextA(dc, caption, length, &r, flags);
    } else {
        // Disabled text is etched: highlight below right, shadow on top.
        RECT lit = r;
        OffsetRect(&lit, 1, 1);
        SetTextColor(dc, theme.Etch);
        DrawTextA(dc, caption, length, &lit, flags);
        SetTextColor(dc, theme.DisabledText);
        DrawTextA(dc, caption, length, &r, flags);
    }
    SetBkMode(dc, oldMode);
}

LRESULT TXPSystemButton::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE:
        OpenTheme();
        return 0;
    case WM_THEMECHANGED:
        OpenTheme();
        InvalidateRect(Handle(), nullptr, TRUE);
        return 0;
    case WM_DESTROY:
        theme_.Reset();
        return 0;
    case WM_ERASEBKGND:
        EraseBackground(reinterpret_cast<HDC>(wp));
        return 1;
    case WM_PAINT: {
        ui::PaintDc paint(Handle());
        if (paint.Get())
            Paint(paint.Get());
        return 0;
    }
    case WM_PRINTCLIENT: {
        HDC dc = reinterpret_cast<HDC>(wp);
        if (lp & PRF_ERASEBKGND)
            EraseBackground(dc);
        Paint(dc);
        return 0;
    }
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wp);
        if (LOWORD(lp))
            InvalidateRect(Handle(), nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: {
        const LRESULT r = Default(msg, wp, lp);
        InvalidateRect(Handle(), nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        if (!wp && buttons_ != 0) {
            buttons_ = 0;
            if (GetCapture() == Handle()) {
                releasing_ = true;
                ReleaseCapture();
                releasing_ = false;
            }
        }
        SetState(EnabledChanged(state_, wp != 0));
        if (wp && inside_)
            TrackLeave(); // the pointer may have gone while the control was disabled
        return 0;
    case WM_MOUSEMOVE:
        PointerAt(PointOf(lp));
        return 0;
    case WM_MOUSELEAVE:
        tracking_ = false;
        if (buttons_ == 0 && inside_) {
            inside_ = false;
            SetState(MouseLeft(state_, Enabled()));
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(kLeft, PointOf(lp));
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        ButtonDown(kRight, PointOf(lp));
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        ButtonDown(kMiddle, PointOf(lp));
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(kLeft, PointOf(lp));
        return 0;
    case WM_RBUTTONUP:
        ButtonUp(kRight, PointOf(lp));
        return 0;
    case WM_MBUTTONUP:
        ButtonUp(kMiddle, PointOf(lp));
        return 0;
    case WM_CAPTURECHANGED:
        if (!releasing_ && reinterpret_cast<HWND>(lp) != Handle())
            CaptureLost();
        return 0;
    default:
        return Default(msg, wp, lp);
    }
}

} // namespace pg::controls
