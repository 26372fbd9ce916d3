/*
 * Forwards each call to the list box window by message, so items and selection live in the window
 * and not in this object.
 */
#include "ui/combo_box.h"

#include <vector>

namespace pg::ui {

ComboBox::ComboBox(Form& form, HWND parent, int left, int top, int width, int listHeight)
    : Control(form, Kind::ComboBox) {
    CreateControl("COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                  parent, left, top, width, listHeight);
}

void ComboBox::AddItem(const std::string& text) {
    SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ComboBox::Clear() {
    SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
}

int ComboBox::Count() const {
    return static_cast<int>(SendMessageA(Handle(), CB_GETCOUNT, 0, 0));
}

std::string ComboBox::Item(int index) const {
    const LRESULT n = SendMessageA(Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // An index outside the list yields an empty string.
    if (n == CB_ERR)
        return {};
    // The reported length leaves out the terminating null, so "abc" needs 4 bytes.
    std::vector<char> text(static_cast<size_t>(n) + 1);
    SendMessageA(Handle(), CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

int ComboBox::ItemIndex() const {
    // CB_ERR is -1, which serves directly as "nothing selected".
    return static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0));
}

void ComboBox::SetItemIndex(int index) {
    // CB_SETCURSEL sends no CBN_SELCHANGE, so selecting from code does not call OnChange.
    SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool ComboBox::OnCommand(WORD code, WORD) {
    if (code == CBN_SELCHANGE && OnChange) {
        OnChange();
        return true;
    }
    return false;
}

} // namespace pg::ui
