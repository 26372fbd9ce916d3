#include "ui/combo_box.h"

#include "ui/fonts.h"
#include "ui/form.h"
#include "ui/handle.h"
#include "ui/theme.h"

#include <string>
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

LRESULT ComboBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (CurrentTheme().Custom()) {
        if (msg == WM_ERASEBKGND)
            return 1; // WM_PAINT fills it
        if (msg == WM_PAINT) {
            PaintInTheme();
            return 0;
        }
    }
    return Control::HandleMessage(msg, wp, lp);
}

void ComboBox::PaintInTheme() {
    const Theme& t = CurrentTheme();
    const int dpi = OwnerForm().Dpi();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    RECT client{};
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, SurfaceBrush());
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(Handle(), &info);
    const bool enabled = IsWindowEnabled(Handle()) != FALSE;
    // Focused, the box shows a lighter frame and a focus rectangle round its
    // text rather than a field of the selection colour.
    const bool focused =
        GetFocus() == Handle() && !SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0);
    UniqueBrush frame(CreateSolidBrush(focused ? t.SecondaryText : t.Frame));
    FrameRect(dc, &client, frame.Get());
    const RECT item = info.rcItem;
    const int length = GetWindowTextLengthA(Handle());
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(Handle(), text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    HGDIOBJ oldFont = SelectObject(dc, Font() ? Font() : MessageFont(dpi));
    const int mode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? t.SurfaceText : t.DisabledText);
    RECT box{item.left + MulDiv(2, dpi, 96), item.top, item.right, item.bottom};
    DrawTextA(dc, text.c_str(), -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (focused)
        DrawFocusRect(dc, &item);
    // The drop button: an arrow, no light face.
    SelectObject(dc, SharedFont("Marlett", 8, false, dpi));
    SetTextColor(dc, enabled ? t.Text : t.DisabledText);
    RECT button = info.rcButton;
    DrawTextA(dc, "6", 1, &button, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    SetBkMode(dc, mode);
    SelectObject(dc, oldFont);
    EndPaint(Handle(), &ps);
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
