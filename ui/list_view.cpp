/*
 * Wraps a report-style Windows list view without a copy of its data: the control holds the columns
 * and texts, and the getters ask it afresh. SetRows edits the cells that differ when the row count
 * is unchanged and rebuilds the list otherwise. Under a custom theme ApplyTheme colours the rows,
 * while the header is painted through its custom draw notifications, which HandleMessage picks out
 * and DrawHeader answers stage by stage.
 */
#include "ui/list_view.h"

#include "ui/theme.h"

#include <commctrl.h>

namespace pg::ui {

ListView::ListView(Form& form, HWND parent, int left, int top, int width, int height)
    : Control(form, Kind::ListView) {
    CreateControl(WC_LISTVIEWA, "",
                  WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                      LVS_NOSORTHEADER,
                  WS_EX_CLIENTEDGE, parent, left, top, width, height);
    SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                 LVS_EX_FULLROWSELECT);
    if (CurrentTheme().Custom())
        ApplyTheme();
}

void ListView::ApplyTheme() {
    const Theme& t = CurrentTheme();
    const COLORREF back = t.Surface;
    const COLORREF text = t.SurfaceText;
    SendMessageA(Handle(), LVM_SETBKCOLOR, 0, static_cast<LPARAM>(back));
    // The background behind the texts is a colour of its own; without this the cells would keep
    // the old one around their letters.
    SendMessageA(Handle(), LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(back));
    SendMessageA(Handle(), LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(text));
}

void ListView::AddColumn(const std::string& caption, int width, TextAlign align) {
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    c.fmt = align == TextAlign::Right    ? LVCFMT_RIGHT
            : align == TextAlign::Center ? LVCFMT_CENTER
                                         : LVCFMT_LEFT;
    c.cx = width;
    c.pszText = const_cast<char*>(caption.c_str());
    const int at = ColumnCount();
    SendMessageA(Handle(), LVM_INSERTCOLUMNA, static_cast<WPARAM>(at),
                 reinterpret_cast<LPARAM>(&c));
}

int ListView::ColumnCount() const {
    const HWND header = reinterpret_cast<HWND>(SendMessageA(Handle(), LVM_GETHEADER, 0, 0));
    return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

std::string ListView::ColumnCaption(int column) const {
    char buf[256] = {};
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT;
    c.pszText = buf;
    c.cchTextMax = sizeof buf;
    if (!SendMessageA(Handle(), LVM_GETCOLUMNA, static_cast<WPARAM>(column),
                      reinterpret_cast<LPARAM>(&c)))
        return {};
    return buf;
}

void ListView::SetColumnCaption(int column, const std::string& caption) {
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT;
    c.pszText = const_cast<char*>(caption.c_str());
    SendMessageA(Handle(), LVM_SETCOLUMNA, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&c));
}

void ListView::SetRows(const std::vector<std::vector<std::string>>& rows) {
    // The same number of rows: only the texts that changed, so that a
    // refresh keeps the selection and the scroll position and does not flicker.
    const bool inPlace = RowCount() == static_cast<int>(rows.size());
    // Another row count means a rebuild, with drawing off so that the emptied and half-filled list
    // is not seen.
    if (!inPlace) {
        SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
        SendMessageA(Handle(), LVM_DELETEALLITEMS, 0, 0);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t col = 0; col < rows[r].size(); ++col) {
            const int row = static_cast<int>(r), column = static_cast<int>(col);
            // Cell returns at most 511 characters, so a longer text never compares equal and is
            // written again at each refresh.
            if (inPlace && Cell(row, column) == rows[r][col])
                continue;
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.iSubItem = column;
            item.pszText = const_cast<char*>(rows[r][col].c_str());
            // In a rebuild the first column's text creates the row and the others are set on it:
            // three columns take one insert and two sets. A row therefore needs at least one text.
            SendMessageA(Handle(), !inPlace && col == 0 ? LVM_INSERTITEMA : LVM_SETITEMA, 0,
                         reinterpret_cast<LPARAM>(&item));
        }
    }
    if (!inPlace) {
        SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
        // Turning drawing on again does not repaint by itself.
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

int ListView::RowCount() const {
    return static_cast<int>(SendMessageA(Handle(), LVM_GETITEMCOUNT, 0, 0));
}

std::string ListView::Cell(int row, int column) const {
    char buf[512] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    SendMessageA(Handle(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return buf;
}

LRESULT ListView::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY && CurrentTheme().Custom()) {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        // The header is a child of the list view and notifies its parent, so its drawing is
        // handled here and not in the form.
        const HWND header = reinterpret_cast<HWND>(SendMessageA(Handle(), LVM_GETHEADER, 0, 0));
        if (hdr->hwndFrom == header && hdr->code == NM_CUSTOMDRAW)
            return DrawHeader(*reinterpret_cast<NMCUSTOMDRAW*>(lp));
    }
    return Control::HandleMessage(msg, wp, lp);
}

LRESULT ListView::DrawHeader(NMCUSTOMDRAW& cd) {
    const Theme& t = CurrentTheme();
    // The later stages arrive only if asked for here: one for each column and one after all of
    // them.
    if (cd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    if (cd.dwDrawStage == CDDS_POSTPAINT) {
        // The part right of the last column, which the header fills itself.
        RECT rest = cd.rc;
        const int count = static_cast<int>(SendMessageA(cd.hdr.hwndFrom, HDM_GETITEMCOUNT, 0, 0));
        RECT last{};
        // With columns ending at 300 in a header 420 wide, 300 to 420 is filled. Without columns
        // the left edge stays that of the draw rectangle; with columns reaching past the right
        // edge nothing is filled.
        if (count > 0 && SendMessageA(cd.hdr.hwndFrom, HDM_GETITEMRECT, count - 1,
                                      reinterpret_cast<LPARAM>(&last)))
            rest.left = last.right;
        GetClientRect(cd.hdr.hwndFrom, &last);
        rest.top = last.top;
        rest.bottom = last.bottom;
        rest.right = last.right;
        if (rest.left < rest.right)
            FillRect(cd.hdc, &rest, FaceBrush());
        return CDRF_DODEFAULT;
    }
    if (cd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    RECT r = cd.rc;
    FillRect(cd.hdc, &r, FaceBrush());
    const UniqueBrush frame(CreateSolidBrush(t.Frame));
    // A rectangle's right and bottom edges are not painted, so both lines are one pixel thick: in
    // an item 100 wide and 24 high from 0, this one fills x 99 from y 2 to 21.
    RECT line{r.right - 1, r.top + 2, r.right, r.bottom - 2};
    FillRect(cd.hdc, &line, frame.Get());
    RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
    FillRect(cd.hdc, &bottom, frame.Get());
    char caption[256] = {};
    HDITEMA item{};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = caption;
    item.cchTextMax = sizeof caption;
    SendMessageA(cd.hdr.hwndFrom, HDM_GETITEMA, cd.dwItemSpec, reinterpret_cast<LPARAM>(&item));
    // The format also carries other flags, so the alignment is masked out before it is compared.
    const UINT align = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                       : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                    : DT_LEFT;
    InflateRect(&r, -6, 0);
    SetTextColor(cd.hdc, t.SecondaryText);
    SetBkMode(cd.hdc, TRANSPARENT);
    DrawTextA(cd.hdc, caption, -1, &r,
              align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The item is complete; the header must not draw its own over it.
    return CDRF_SKIPDEFAULT;
}

} // namespace pg::ui
