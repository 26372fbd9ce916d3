#include "ui/menu_paint.h"

#include "ui/fonts.h"
#include "ui/handle.h"
#include "ui/image_list.h"
#include "ui/theme.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace pg::ui {
namespace {

int Scale(int v, int dpi) {
    return MulDiv(v, dpi, 96);
}

struct Parts {
    std::string caption, shortcut;
};

Parts Split(const std::string& text) {
    const size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

// The text's size in `font`, its '&' taken as the mnemonic's mark.
SIZE TextSize(HFONT font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {r.right - r.left, r.bottom - r.top};
}

SIZE ImageSize(const MenuItemLook& look) {
    int w = 0, h = 0;
    if (look.images)
        ImageList_GetIconSize(look.images->Get(), &w, &h);
    return {w, h};
}

// The column left of the texts, for a check mark or an image.
int MarkColumn(const MenuItemLook& look) {
    return std::max<int>(ImageSize(look).cx, Scale(16, look.dpi)) + Scale(8, look.dpi);
}

// Room right of the texts for a submenu's arrow.
int ArrowColumn(int dpi) {
    return Scale(20, dpi);
}

// A Marlett glyph (a check mark, a dot, an arrow) centred in `r`.
void DrawGlyph(HDC dc, const RECT& r, char glyph, int dpi) {
    HGDIOBJ old = SelectObject(dc, SharedFont("Marlett", 8, false, dpi));
    RECT box = r;
    const char s[2] = {glyph, 0};
    DrawTextA(dc, s, 1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, old);
}

} // namespace

void MeasureMenuItem(const MenuItemLook& look, MEASUREITEMSTRUCT& mi) {
    const int dpi = look.dpi;
    if (look.separator) {
        mi.itemWidth = static_cast<UINT>(Scale(8, dpi));
        mi.itemHeight = static_cast<UINT>(Scale(7, dpi));
        return;
    }
    const Parts parts = Split(look.text);
    HFONT font = MenuFont(dpi, look.isDefault);
    const SIZE caption = TextSize(font, parts.caption);
    if (look.bar) {
        mi.itemWidth = static_cast<UINT>(caption.cx + Scale(8, dpi));
        mi.itemHeight = static_cast<UINT>(
            std::max<int>(caption.cy + Scale(4, dpi), GetSystemMetrics(SM_CYMENUSIZE)));
        return;
    }
    int width = MarkColumn(look) + caption.cx + ArrowColumn(dpi);
    if (!parts.shortcut.empty())
        width += Scale(24, dpi) + TextSize(font, parts.shortcut).cx;
    mi.itemWidth = static_cast<UINT>(width);
    mi.itemHeight =
        static_cast<UINT>(std::max<int>(caption.cy, ImageSize(look).cy) + Scale(6, dpi));
}

void DrawMenuItem(const MenuItemLook& look, const DRAWITEMSTRUCT& di) {
    const Theme& t = CurrentTheme();
    const int dpi = look.dpi;
    HDC dc = di.hDC;
    const RECT r = di.rcItem;
    const bool grey = di.itemState & (ODS_GRAYED | ODS_DISABLED);
    const bool chosen = di.itemState & (ODS_SELECTED | ODS_HOTLIGHT);
    UniqueBrush back(CreateSolidBrush(chosen ? t.Selection : t.Face));
    FillRect(dc, &r, back.Get());
    if (look.separator) {
        UniqueBrush line(CreateSolidBrush(t.Frame));
        const int y = (r.top + r.bottom) / 2;
        const RECT rule{r.left + Scale(4, dpi), y, r.right - Scale(4, dpi),
                        y + std::max(1, dpi / 96)};
        FillRect(dc, &rule, line.Get());
        return;
    }
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, grey     ? t.DisabledText
                                                : chosen ? t.SelectionText
                                                         : t.Text);
    HGDIOBJ oldFont = SelectObject(dc, MenuFont(dpi, look.isDefault));
    const UINT prefix = (di.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    const Parts parts = Split(look.text);
    if (look.bar) {
        RECT text = r;
        DrawTextA(dc, parts.caption.c_str(), -1, &text,
                  DT_SINGLELINE | DT_CENTER | DT_VCENTER | prefix);
    } else {
        const RECT mark{r.left, r.top, r.left + MarkColumn(look), r.bottom};
        const SIZE image = ImageSize(look);
        if (look.images && look.image >= 0) {
            const int x = mark.left + (mark.right - mark.left - image.cx) / 2;
            const int y = mark.top + (mark.bottom - mark.top - image.cy) / 2;
            if (look.checked) {
                UniqueBrush frame(CreateSolidBrush(t.Frame));
                const RECT around{x - 2, y - 2, x + image.cx + 2, y + image.cy + 2};
                FrameRect(dc, &around, frame.Get());
            }
            ImageList_Draw(look.images->Get(), look.image, dc, x, y,
                           ILD_TRANSPARENT | (grey ? ILD_BLEND50 : 0));
        } else if (look.checked) {
            DrawGlyph(dc, mark, look.radio ? 'h' : 'a', dpi);
        }
        RECT text{mark.right, r.top, r.right - ArrowColumn(dpi), r.bottom};
        DrawTextA(dc, parts.caption.c_str(), -1, &text,
                  DT_SINGLELINE | DT_LEFT | DT_VCENTER | prefix);
        if (!parts.shortcut.empty())
            DrawTextA(dc, parts.shortcut.c_str(), -1, &text,
                      DT_SINGLELINE | DT_RIGHT | DT_VCENTER | DT_NOPREFIX);
        if (look.subMenu) {
            const RECT arrow{r.right - ArrowColumn(dpi), r.top, r.right, r.bottom};
            DrawGlyph(dc, arrow, '8', dpi);
            // The system draws its own arrow after us, in its colours: not over ours.
            ExcludeClipRect(dc, arrow.left, arrow.top, arrow.right, arrow.bottom);
        }
    }
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void ApplyMenuBackground(HMENU menu) {
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = CurrentTheme().Custom() ? FaceBrush() : nullptr;
    SetMenuInfo(menu, &info);
}

void PaintMenuBarBackground(HWND window) {
    HMENU menu = GetMenu(window);
    if (!CurrentTheme().Custom() || !menu || IsIconic(window))
        return;
    MENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    if (!GetMenuBarInfo(window, OBJID_MENU, 0, &bar))
        return;
    RECT frame{};
    GetWindowRect(window, &frame);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    RECT area = bar.rcBar;
    area.bottom = std::max<LONG>(area.bottom, client.y); // with the line under the bar
    UniqueRegion rest(CreateRectRgnIndirect(&area));
    const int n = GetMenuItemCount(menu);
    for (int i = 1; i <= n; ++i) {
        MENUBARINFO item{};
        item.cbSize = sizeof item;
        if (!GetMenuBarInfo(window, OBJID_MENU, i, &item))
            continue;
        UniqueRegion covered(CreateRectRgnIndirect(&item.rcBar));
        CombineRgn(rest.Get(), rest.Get(), covered.Get(), RGN_DIFF);
    }
    OffsetRgn(rest.Get(), -frame.left, -frame.top);
    HDC dc = GetWindowDC(window);
    FillRgn(dc, rest.Get(), FaceBrush());
    ReleaseDC(window, dc);
}

LRESULT MenuCharAnswer(HMENU menu, char key) {
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        if (GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION) <= 0)
            continue;
        for (const char* p = text; (p = std::strchr(p, '&')) != nullptr; p += 2) {
            if (p[1] == '&')
                continue;
            if (std::tolower(static_cast<unsigned char>(p[1])) ==
                std::tolower(static_cast<unsigned char>(key)))
                return MAKELRESULT(i, MNC_EXECUTE);
            break;
        }
    }
    return MAKELRESULT(0, MNC_IGNORE);
}

} // namespace pg::ui
