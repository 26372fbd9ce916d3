#include "ui/bar_paint.h"

#include "ui/fonts.h"
#include "ui/handle.h"
#include "ui/theme.h"

#include <algorithm>
#include <string>

namespace pg::ui {
namespace {

int Scale(int v, int dpi) {
    return MulDiv(v, dpi, 96);
}

void Fill(HDC dc, const RECT& r, COLORREF c) {
    UniqueBrush b(CreateSolidBrush(c));
    FillRect(dc, &r, b.Get());
}

void Frame(HDC dc, const RECT& r, COLORREF c) {
    UniqueBrush b(CreateSolidBrush(c));
    FrameRect(dc, &r, b.Get());
}

// A Marlett glyph (an arrow) centred in `r`.
void Glyph(HDC dc, const RECT& r, char glyph, COLORREF colour, int dpi) {
    HGDIOBJ old = SelectObject(dc, SharedFont("Marlett", 8, false, dpi));
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, colour);
    RECT box = r;
    const char s[2] = {glyph, 0};
    DrawTextA(dc, s, 1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, mode);
    SelectObject(dc, old);
}

// A lighter face for a button under the pointer: visible against the face
// (#202020 -> #3A3A3A in the dark look), the face itself in high contrast.
COLORREF HotFace(const Theme& t) {
    if (t.look != Look::Dark)
        return t.Face;
    return RGB(std::min(255, GetRValue(t.Face) + 26), std::min(255, GetGValue(t.Face) + 26),
               std::min(255, GetBValue(t.Face) + 26));
}

void DrawButton(HWND bar, NMTBCUSTOMDRAW& cd, int dpi) {
    const Theme& t = CurrentTheme();
    HDC dc = cd.nmcd.hdc;
    const RECT r = cd.nmcd.rc;
    const UINT state = cd.nmcd.uItemState;
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_IMAGE | TBIF_STYLE;
    SendMessageA(bar, TB_GETBUTTONINFOA, cd.nmcd.dwItemSpec, reinterpret_cast<LPARAM>(&info));
    const bool pressed = state & (CDIS_SELECTED | CDIS_CHECKED);
    const bool hot = state & CDIS_HOT;
    Fill(dc, r, pressed ? t.Selection : hot ? HotFace(t) : t.Face);
    if (pressed || hot)
        Frame(dc, r, t.Frame);
    const bool dropDown = info.fsStyle & BTNS_DROPDOWN;
    const int arrow = dropDown ? Scale(14, dpi) : 0;
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(bar, TB_GETIMAGELIST, 0, 0));
    if (images && info.iImage >= 0) {
        int w = 0, h = 0;
        ImageList_GetIconSize(images, &w, &h);
        const int x = r.left + (r.right - r.left - arrow - w) / 2;
        const int y = r.top + (r.bottom - r.top - h) / 2;
        ImageList_Draw(images, info.iImage, dc, x, y,
                       ILD_TRANSPARENT | ((state & CDIS_DISABLED) ? ILD_BLEND50 : 0));
    }
    if (dropDown) {
        const RECT zone{r.right - arrow, r.top, r.right, r.bottom};
        Glyph(dc, zone, '6', (state & CDIS_DISABLED) ? t.DisabledText : t.Text, dpi);
    }
}

void DrawSeparators(HWND bar, HDC dc, int dpi) {
    const Theme& t = CurrentTheme();
    const int n = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        TBBUTTON b{};
        SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        if (!(b.fsStyle & BTNS_SEP) || (b.fsState & TBSTATE_HIDDEN))
            continue;
        RECT r{};
        SendMessageA(bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        Fill(dc, r, t.Face);
        const int x = (r.left + r.right) / 2;
        Fill(dc, {x, r.top + Scale(2, dpi), x + std::max(1, dpi / 96), r.bottom - Scale(2, dpi)},
             t.Frame);
    }
}

} // namespace

void EraseBar(HWND bar, HDC dc) {
    RECT r{};
    GetClientRect(bar, &r);
    FillRect(dc, &r, FaceBrush());
}

void PaintBands(HWND rebar, int dpi) {
    const Theme& t = CurrentTheme();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(rebar, &ps);
    EraseBar(rebar, dc);
    const UINT n = static_cast<UINT>(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0));
    for (UINT i = 0; i < n; ++i) {
        RECT band{}, borders{};
        SendMessageA(rebar, RB_GETRECT, i, reinterpret_cast<LPARAM>(&band));
        SendMessageA(rebar, RB_GETBANDBORDERS, i, reinterpret_cast<LPARAM>(&borders));
        // The gripper: two rules in the band's left border.
        const int w = std::max(1, dpi / 96);
        const int x = band.left + std::max<int>(Scale(2, dpi), (borders.left - 3 * w) / 2);
        const int top = band.top + Scale(2, dpi), bottom = band.bottom - Scale(2, dpi);
        Fill(dc, {x, top, x + w, bottom}, t.Frame);
        Fill(dc, {x + 2 * w, top, x + 3 * w, bottom}, t.Frame);
    }
    EndPaint(rebar, &ps);
}

LRESULT DrawToolBar(HWND bar, NMTBCUSTOMDRAW& cd, int dpi) {
    switch (cd.nmcd.dwDrawStage) {
    case CDDS_PREERASE:
        EraseBar(bar, cd.nmcd.hdc);
        return CDRF_SKIPDEFAULT;
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPREPAINT:
        DrawButton(bar, cd, dpi);
        return CDRF_SKIPDEFAULT;
    case CDDS_POSTPAINT:
        DrawSeparators(bar, cd.nmcd.hdc, dpi);
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

ScrollBarParts VerticalScrollBar(HWND window) {
    ScrollBarParts p;
    SCROLLBARINFO sb{};
    sb.cbSize = sizeof sb;
    if (!GetScrollBarInfo(window, OBJID_VSCROLL, &sb) ||
        (sb.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)))
        return p;
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT bar = sb.rcScrollBar;
    OffsetRect(&bar, -frame.left, -frame.top);
    // The arrow buttons are square (Wine's dxyLineButton gives the thumb's length).
    const int arrow = std::min<int>(bar.right - bar.left, (bar.bottom - bar.top) / 2);
    p.bar = bar;
    p.up = {bar.left, bar.top, bar.right, bar.top + arrow};
    p.down = {bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    if (sb.xyThumbBottom > sb.xyThumbTop)
        p.thumb = {bar.left, bar.top + sb.xyThumbTop, bar.right, bar.top + sb.xyThumbBottom};
    p.shown = bar.right > bar.left && bar.bottom > bar.top;
    return p;
}

void PaintVerticalScrollBar(HWND window, bool lit, int dpi) {
    const ScrollBarParts p = VerticalScrollBar(window);
    if (!p.shown)
        return;
    const Theme& t = CurrentTheme();
    HDC dc = GetWindowDC(window);
    Fill(dc, p.bar, t.Surface);
    if (!IsRectEmpty(&p.thumb)) {
        // Narrower than the track, as today's thin scroll bars are.
        const int inset = Scale(3, dpi);
        const RECT thumb{p.thumb.left + inset, p.thumb.top + 1, p.thumb.right - inset,
                         p.thumb.bottom - 1};
        Fill(dc, thumb, lit ? t.SecondaryText : t.Frame);
    }
    Glyph(dc, p.up, '5', t.SecondaryText, dpi);
    Glyph(dc, p.down, '6', t.SecondaryText, dpi);
    ReleaseDC(window, dc);
}

void PaintStatusBar(HWND bar, int dpi) {
    const Theme& t = CurrentTheme();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(bar, &ps);
    EraseBar(bar, dc);
    RECT client{};
    GetClientRect(bar, &client);
    const int w = std::max(1, dpi / 96);
    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(bar, WM_GETFONT, 0, 0)));
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, t.Text);
    const int parts = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 0, 0));
    // A rule along the top parts the bar from the window above it.
    Fill(dc, {client.left, client.top, client.right, client.top + w}, t.Frame);
    for (int i = 0; i < parts; ++i) {
        RECT r{};
        SendMessageA(bar, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        // A buffer on the stack for the usual short texts: the bar repaints
        // after every tick's texts, and a tick allocates nothing.
        char shortText[256];
        std::string longText;
        const auto length = LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(i), 0));
        char* text = shortText;
        if (length >= sizeof shortText) {
            longText.assign(length + 1u, '\0');
            text = longText.data();
        }
        SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        RECT box{r.left + Scale(4, dpi), r.top, r.right - Scale(2, dpi), r.bottom};
        DrawTextA(dc, text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (i + 1 < parts)
            Fill(dc, {r.right - w, r.top + Scale(2, dpi), r.right, r.bottom - Scale(2, dpi)},
                 t.Frame);
    }
    if ((GetWindowLongPtrA(bar, GWL_STYLE) & SBARS_SIZEGRIP) && !IsZoomed(GetParent(bar))) {
        // The grip: three diagonal rows of dots in the bottom right corner.
        const int dot = std::max(1, Scale(2, dpi)), step = dot * 2;
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k <= row; ++k) {
                const int x = client.right - step * (k + 1) - w;
                const int y = client.bottom - step * (row - k + 1) - w;
                Fill(dc, {x, y, x + dot, y + dot}, t.Frame);
            }
    }
    SetTextColor(dc, oldColour);
    SetBkMode(dc, mode);
    SelectObject(dc, oldFont);
    EndPaint(bar, &ps);
}

} // namespace pg::ui
