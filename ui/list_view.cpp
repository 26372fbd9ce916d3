/*
 * Drives a report-style list view through window messages and keeps no copy of the texts: counts,
 * captions and cells are read back from the control itself. Columns are added first, since a row's
 * texts are matched to them by index. SetRows then uses RowCount and Cell to choose between
 * editing in place and filling the list anew.
 */
#include "ui/list_view.h"

#include <commctrl.h>

namespace pg::ui {

ListView::ListView(Form& form, HWND parent, int left, int top, int width, int height)
    : Control(form, Kind::ListView) {
    CreateControl(WC_LISTVIEWA, "",
                  WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                      LVS_NOSORTHEADER,
                  WS_EX_CLIENTEDGE, parent, left, top, width, height);
    // The first value is a mask of the extended styles to change; others stay as they are.
    SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                 LVS_EX_FULLROWSELECT);
}

void ListView::AddColumn(const std::string& caption, int width, TextAlign align) {
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    c.fmt = align == TextAlign::Right    ? LVCFMT_RIGHT
            : align == TextAlign::Center ? LVCFMT_CENTER
                                         : LVCFMT_LEFT;
    c.cx = width;
    c.pszText = const_cast<char*>(caption.c_str());
    // The current count is the index after the last column, so the new one is appended: with two
    // columns (0 and 1) it becomes column 2.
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
    if (!inPlace) {
        SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
        SendMessageA(Handle(), LVM_DELETEALLITEMS, 0, 0);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t col = 0; col < rows[r].size(); ++col) {
            const int row = static_cast<int>(r), column = static_cast<int>(col);
            // With three rows before and after and one text changed, a single cell is written.
            if (inPlace && Cell(row, column) == rows[r][col])
                continue;
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.iSubItem = column;
            item.pszText = const_cast<char*>(rows[r][col].c_str());
            // A new row comes into being with its first column, and the other columns are set on
            // it afterwards: for {"a", "b"}, "a" inserts the item and "b" sets its subitem 1.
            SendMessageA(Handle(), !inPlace && col == 0 ? LVM_INSERTITEMA : LVM_SETITEMA, 0,
                         reinterpret_cast<LPARAM>(&item));
        }
    }
    if (!inPlace) {
        SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
        // Nothing was painted while redrawing was off, so the whole list is invalidated to show
        // the new rows.
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

int ListView::RowCount() const {
    return static_cast<int>(SendMessageA(Handle(), LVM_GETITEMCOUNT, 0, 0));
}

std::string ListView::Cell(int row, int column) const {
    // Zeroed, so a cell that yields no text reads as empty; up to 511 characters fit before the
    // terminator.
    char buf[512] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    SendMessageA(Handle(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return buf;
}

} // namespace pg::ui
