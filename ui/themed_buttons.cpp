/*
 * Paints buttons and group boxes in the current theme's colours, in place of the system's drawing.
 * DrawThemedButton reads state, style and caption from the control itself, draws the face or the
 * mark, then lays out the text and the focus mark in the room left. PaintThemedGroup answers a
 * whole WM_PAINT and has no fallback for the System look, so its caller decides when to use it.
 * Sizes given for 96 dpi are scaled with MulDiv, while borders and small margins stay in plain
 * pixels.
 */
#include "ui/themed_buttons.h"

#include "ui/handle.h"
#include "ui/theme.h"

#include <algorithm>
#include <string>

namespace pg::ui {

namespace {

// Uses the stock DC_BRUSH, whose colour belongs to the DC, so no brush is created or deleted for
// each fill. The DC keeps the colour set last.
void Fill(HDC dc, const RECT& r, COLORREF c) {
    SetDCBrushColor(dc, c);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// FrameRect draws its one-pixel border inside r, so a Frame after a Fill of the same rectangle
// covers the fill's outer pixels. The other order would lose the border.
void Frame(HDC dc, const RECT& r, COLORREF c) {
    SetDCBrushColor(dc, c);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Holds up to 255 characters and cuts off the rest. A window without text gives an empty string.
std::string Caption(HWND button) {
    char text[256] = {};
    const int n = GetWindowTextA(button, text, sizeof text);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// The box of a check or radio button, its side in pixels.
void DrawMark(HDC dc, const RECT& box, ButtonShape shape, bool checked, const Theme& t,
              bool enabled) {
    const COLORREF ink = enabled ? t.Text : t.DisabledText;
    if (shape == ButtonShape::Check) {
        Fill(dc, box, t.Surface);
        Frame(dc, box, enabled ? t.Frame : t.DisabledText);
        if (!checked)
            return;
        // A tick from the left third down to the bottom third and up to the right.
        const int w = box.right - box.left;
        // In a 13 pixel box the points are (3, 6), (5, 9) and (9, 3) from its corner, and the pen
        // is 13 / 7 = 1 pixel wide. At 26 pixels the pen is 3 wide.
        const POINT tick[] = {{box.left + w / 4, box.top + w / 2},
                              {box.left + w * 2 / 5, box.top + w * 7 / 10},
                              {box.left + w * 3 / 4, box.top + w / 4}};
        UniquePen pen(CreatePen(PS_SOLID, std::max(1, w / 7), ink));
        // Declared after the pen, so it is destroyed first: GDI does not delete a pen that is
        // still selected into a DC.
        SelectGuard keep(dc, pen.Get());
        Polyline(dc, tick, 3);
        return;
    }
    SetDCBrushColor(dc, t.Surface);
    SetDCPenColor(dc, enabled ? t.Frame : t.DisabledText);
    // Both stock objects stay selected to the end, so changing the DC's colours below is enough to
    // recolour the dot.
    SelectGuard brush(dc, GetStockObject(DC_BRUSH));
    SelectGuard pen(dc, GetStockObject(DC_PEN));
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    if (!checked)
        return;
    // A 13 pixel circle gives an inset of 13 / 4 + 1 = 4, which leaves a dot 5 pixels wide in the
    // middle.
    const int inset = (box.right - box.left) / 4 + 1;
    SetDCBrushColor(dc, ink);
    SetDCPenColor(dc, ink);
    Ellipse(dc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
}

} // namespace

LRESULT DrawThemedButton(const NMCUSTOMDRAW& cd, ButtonShape shape, int dpi) {
    const Theme& t = CurrentTheme();
    if (!t.Custom() || cd.dwDrawStage != CDDS_PREPAINT)
        return CDRF_DODEFAULT;
    const HWND button = cd.hdr.hwndFrom;
    const HDC dc = cd.hdc;
    const bool enabled = IsWindowEnabled(button) != FALSE;
    const bool focused = (cd.uItemState & CDIS_FOCUS) != 0;
    const LRESULT state = SendMessageA(button, BM_GETSTATE, 0, 0);
    const bool pushed = (state & BST_PUSHED) != 0;
    const bool checked = (state & BST_CHECKED) != 0;
    const std::string caption = Caption(button);
    RECT r = cd.rc;
    // The DC is the control's, so its mode and text colour are saved here and put back before
    // returning.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldText = SetTextColor(dc, enabled ? t.Text : t.DisabledText);
    UINT flags = DT_SINGLELINE | DT_VCENTER;
    if (shape == ButtonShape::Push) {
        Fill(dc, r, t.Face);
        RECT face = r;
        // Leaves a one-pixel rim of face colour around the button, outside its frame.
        InflateRect(&face, -1, -1);
        Fill(dc, face, pushed ? t.Frame : t.Surface);
        // The default button (the one Enter presses) has the link colour round it.
        const bool isDefault = (GetWindowLongPtrA(button, GWL_STYLE) & BS_DEFPUSHBUTTON) != 0;
        Frame(dc, face, isDefault && enabled ? t.Link : t.Frame);
        flags |= DT_CENTER;
    } else {
        Fill(dc, r, t.Face);
        // BS_LEFTTEXT (alias BS_RIGHTBUTTON): the box at the right edge, the
        // text left of it from the left edge, as the system draws it (the
        // panels' "<<<" selectors).
        const bool boxRight = (GetWindowLongPtrA(button, GWL_STYLE) & BS_LEFTTEXT) != 0;
        // At 144 dpi the side is 19.5, which MulDiv rounds to 20, and the gap is 6.
        const int side = MulDiv(13, dpi, 96), gap = MulDiv(4, dpi, 96);
        const int boxLeft = boxRight ? r.right - side : r.left;
        const int boxTop = r.top + (r.bottom - r.top - side) / 2;
        const RECT box{boxLeft, boxTop, boxLeft + side, boxTop + side};
        DrawMark(dc, box, shape, checked, t, enabled);
        // Takes the box and gap out of r, so the text layout below needs no case for either side.
        if (boxRight)
            r.right = box.left - gap;
        else
            r.left = box.right + gap;
    }
    RECT text = r;
    // DT_CALCRECT only measures: it resizes text to fit the caption and draws nothing.
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text, flags | DT_CALCRECT);
    // Centred as the box's text is laid out, the focus mark around the text.
    const int h = text.bottom - text.top, w = text.right - text.left;
    // A text 13 high in a button 23 high starts 5 pixels below the top.
    text.top = r.top + (r.bottom - r.top - h) / 2;
    text.bottom = text.top + h;
    if (shape == ButtonShape::Push) {
        text.left = r.left + (r.right - r.left - w) / 2;
        text.right = text.left + w;
    }
    // The rectangle is already centred and exactly as high as the text, so DT_VCENTER is dropped.
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text, flags & ~DT_VCENTER);
    // Windows hides focus marks until the keyboard is used; the control's UI state tells whether
    // they are hidden now.
    if (focused && (SendMessageA(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0) {
        // On a push button the mark lies 4 pixels inside the whole button; on the others it lies 1
        // pixel outside the text.
        RECT mark = shape == ButtonShape::Push ? cd.rc : text;
        InflateRect(&mark, shape == ButtonShape::Push ? -4 : 1,
                    shape == ButtonShape::Push ? -4 : 1);
        SetTextColor(dc, t.Text);
        SetBkColor(dc, t.Face);
        DrawFocusRect(dc, &mark);
    }
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
    return CDRF_SKIPDEFAULT;
}

void PaintThemedGroup(HWND group, int dpi) {
    PaintDc paint(group);
    const HDC dc = paint.Get();
    if (!dc)
        return;
    const Theme& t = CurrentTheme();
    RECT client{};
    GetClientRect(group, &client);
    Fill(dc, client, t.Face);
    const std::string caption = Caption(group);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(group, WM_GETFONT, 0, 0));
    // WM_GETFONT answers null for a control that was given no font.
    SelectGuard keep(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    // An empty caption is measured as one space, so the frame's top line still sits half a text
    // line down.
    GetTextExtentPoint32A(dc, caption.empty() ? " " : caption.c_str(),
                          caption.empty() ? 1 : static_cast<int>(caption.size()), &extent);
    // The frame's top line runs through the middle of the caption, broken by it.
    RECT frame{client.left, client.top + extent.cy / 2, client.right, client.bottom};
    Frame(dc, frame, t.Frame);
    if (!caption.empty()) {
        const int left = MulDiv(8, dpi, 96);
        RECT text{left - 2, client.top, left + extent.cx + 2, client.top + extent.cy};
        // Painted over the frame line, 2 pixels wider than the caption on each side, to make the
        // gap. It must come after Frame and before the text.
        Fill(dc, text, t.Face);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, IsWindowEnabled(group) ? t.Text : t.DisabledText);
        TextOutA(dc, left, client.top, caption.c_str(), static_cast<int>(caption.size()));
    }
}

} // namespace pg::ui
