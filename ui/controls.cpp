#include "ui/controls.h"

#include "core/common/dpi.h"
#include "ui/app.h"
#include "ui/form.h"
#include "ui/theme.h"
#include "ui/themed_buttons.h"

#include <windowsx.h>

#include <algorithm>

namespace pg::ui {
namespace {
const char kImageClass[] = "PgImage";
constexpr int kBlitBandRows = 16;

DWORD StaticAlign(TextAlign a) {
    switch (a) {
    case TextAlign::Center:
        return SS_CENTER;
    case TextAlign::Right:
        return SS_RIGHT;
    default:
        return SS_LEFT;
    }
}
} // namespace

// ---- Label

Label::Label(Form& form, HWND parent, const std::string& caption, int left, int top, Options o,
             int width, int height)
    : Control(form, Kind::Label), opt_(o) {
    DWORD style = WS_VISIBLE | SS_NOTIFY | StaticAlign(o.align);
    if (!o.wordWrap && o.align == TextAlign::Left)
        style = (style & ~SS_LEFT) | SS_LEFTNOWORDWRAP;
    if (!o.showAccelChar)
        style |= SS_NOPREFIX;
    // Sized to its caption there already: it sets the form's font through
    // SetFont, which is ours by now.
    CreateControl("STATIC", caption, style, 0, parent, left, top, width, height);
}

void Label::SetText(const std::string& text) {
    // Sized first, so that the static paints the new text once, at its new size.
    Measure(text.c_str(), text.size()); // no copy: statistics labels change on timer ticks
    Control::SetText(text);
}

void Label::SetFont(HFONT font) {
    Control::SetFont(font);
    AdjustSize();
}

void Label::AdjustSize() {
    std::string caption = Text();
    Measure(caption.c_str(), caption.size());
}

void Label::Measure(const char* caption, size_t size) {
    if (!opt_.autoSize || !Handle())
        return;
    // An empty label keeps one line's height and a blank's width.
    const char* text = size == 0 ? " " : caption;
    int length = size == 0 ? 1 : static_cast<int>(size);
    HDC dc = OwnerForm().MeasureDc();
    if (!dc)
        return;
    SelectGuard font(dc, Font() ? Font() : GetStockObject(DEFAULT_GUI_FONT));
    const int width = Width();
    RECT r{0, 0, opt_.wordWrap ? width : 0, 0};
    UINT flags = DT_CALCRECT | DT_EXPANDTABS | (opt_.wordWrap ? DT_WORDBREAK : 0) |
                 (opt_.showAccelChar ? 0 : DT_NOPREFIX);
    DrawTextA(dc, text, length, &r, flags);
    if (r.right == width && r.bottom == Height())
        return; // most new figures are as wide as the old ones
    int left = Left();
    if (opt_.align == TextAlign::Right)
        left += width - r.right;
    SetBounds(left, Top(), r.right, r.bottom);
}

void Label::SetTextColor(COLORREF c) {
    color_ = c;
    hasColor_ = true;
    InvalidateRect(Handle(), nullptr, TRUE);
}

void Label::SetTransparent(bool on) {
    transparent_ = on;
    InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT Label::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SETCURSOR && cursor_) {
        ::SetCursor(cursor_);
        return TRUE;
    }
    return Control::HandleMessage(msg, wp, lp);
}

bool Label::OnCommand(WORD code, WORD) {
    if (code == STN_CLICKED && OnClick) {
        OnClick();
        return true;
    }
    return false;
}

HBRUSH Label::OnCtlColor(HDC dc) {
    if (!hasColor_ && !transparent_)
        return nullptr;
    if (hasColor_)
        ::SetTextColor(dc, color_);
    if (transparent_) {
        SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    SetBkColor(dc, CurrentTheme().Face);
    return FaceBrush();
}

// ---- GroupBox

namespace {
// The themed group box paints its frame and caption only: where a child gave
// room (a label whose text got shorter, items laid out anew), the old pixels
// would stay. Its whole area gets the face colour first.
LRESULT EraseGroup(HWND group, HDC dc) {
    EraseWithFace(group, dc);
    return 1;
}
} // namespace

GroupBox::GroupBox(Form& form, HWND parent, const std::string& caption, int left, int top,
                   int width, int height)
    : Control(form, Kind::GroupBox) {
    CreateControl("BUTTON", caption, WS_VISIBLE | BS_GROUPBOX | WS_CLIPSIBLINGS,
                  WS_EX_CONTROLPARENT, parent, left, top, width, height);
}

LRESULT GroupBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // The button class makes group boxes transparent to the mouse; ours is a
    // container that shows hints and takes clicks on its own area.
    if (msg == WM_NCHITTEST)
        return HTCLIENT;
    if (msg == WM_ERASEBKGND)
        return EraseGroup(Handle(), reinterpret_cast<HDC>(wp));
    if (msg == WM_PAINT && CurrentTheme().Custom()) {
        PaintThemedGroup(Handle(), OwnerForm().Dpi());
        return 0;
    }
    return Control::HandleMessage(msg, wp, lp);
}

// ---- Image

Image::Image(Form& form, HWND parent, int left, int top, int width, int height)
    : Control(form, Kind::Image) {
    EnsureWindowClass(
        {.name = kImageClass, .procedure = DefWindowProcA, .style = 0, .background = nullptr});
    CreateControl(kImageClass, "", WS_VISIBLE, 0, parent, left, top, width, height);
}

void Image::Resize(COLORREF color) {
    RECT rc{};
    GetClientRect(Handle(), &rc);
    const bool made = colours_.empty() ? bitmap_.Create(rc.right, rc.bottom)
                                       : bitmap_.Create(rc.right, rc.bottom, colours_);
    if (made)
        bitmap_.Fill(color);
    Repaint();
}

void Image::SetIcon(UniqueIcon icon) {
    icon_ = std::move(icon);
    Repaint();
}

LRESULT Image::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PaintDc paint(Handle());
        HDC dc = paint.Get();
        RECT rc{};
        GetClientRect(Handle(), &rc);
        // The face colour only where the picture does not cover the window.
        if (!bitmap_.Dc() || bitmap_.Width() < rc.right || bitmap_.Height() < rc.bottom)
            FillRect(dc, &rc, FaceBrush());
        if (bitmap_.Dc()) {
            // In bands: a canvas with a colour table is converted to the
            // screen's format on the way, and Wine converts through a buffer
            // as large as the copy, which its C heap then keeps (345 KB for
            // a whole 862 x 100 graph, 55 KB for a band of it).
            for (int y = 0; y < bitmap_.Height(); y += kBlitBandRows)
                BitBlt(dc, 0, y, bitmap_.Width(), std::min(kBlitBandRows, bitmap_.Height() - y),
                       bitmap_.Dc(), 0, y, SRCCOPY);
        } else if (icon_)
            DrawIconEx(dc, 0, 0, icon_.Get(), rc.right, rc.bottom, 0, nullptr, DI_NORMAL);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (OnMouseMove)
            OnMouseMove(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return Control::HandleMessage(msg, wp, lp);
    default:
        return Control::HandleMessage(msg, wp, lp);
    }
}

// ---- Radio buttons and check boxes

bool CheckControl::Checked() const {
    return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckControl::SetChecked(bool on) {
    SendMessageA(Handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CheckControl::OnNotify(NMHDR* hdr, LRESULT& result) {
    if (hdr->code != NM_CUSTOMDRAW || !CurrentTheme().Custom())
        return false;
    const ButtonShape shape =
        GetKind() == Kind::RadioButton ? ButtonShape::Radio : ButtonShape::Check;
    result = DrawThemedButton(*reinterpret_cast<NMCUSTOMDRAW*>(hdr), shape, OwnerForm().Dpi());
    return true;
}

bool CheckControl::OnCommand(WORD code, WORD) {
    if (code != BN_CLICKED)
        return false;
    if (GetKind() == Kind::RadioButton)
        SetChecked(true);
    if (OnClick)
        OnClick();
    return true;
}

RadioButton::RadioButton(Form& form, HWND parent, const std::string& caption, int left, int top,
                         int width, int height, bool captionLeft)
    : CheckControl(form, Kind::RadioButton) {
    // BS_RADIOBUTTON, not the auto style: the auto style skips disabled
    // siblings, while checking one of ours must clear all others of the parent.
    CreateControl("BUTTON", caption,
                  WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON | (captionLeft ? BS_LEFTTEXT : 0), 0,
                  parent, left, top, width, height);
}

void RadioButton::SetChecked(bool on) {
    if (on)
        for (HWND w = GetWindow(ParentHandle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            Control* c = FromHandle(w);
            if (c && c != this && c->GetKind() == Kind::RadioButton)
                SendMessageA(w, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    CheckControl::SetChecked(on);
}

CheckBox::CheckBox(Form& form, HWND parent, const std::string& caption, int left, int top,
                   int width, int height)
    : CheckControl(form, Kind::CheckBox) {
    CreateControl("BUTTON", caption, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, parent, left,
                  top, width, height);
}

// ---- Button

Button::Button(Form& form, HWND parent, const std::string& caption, int left, int top, int width,
               int height)
    : Control(form, Kind::Button) {
    CreateControl("BUTTON", caption, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, parent, left, top,
                  width, height);
}

void Button::Click() {
    if (!Enabled())
        return;
    if (modalResult_)
        OwnerForm().SetModalResult(modalResult_);
    if (OnClick)
        OnClick();
}

bool Button::OnNotify(NMHDR* hdr, LRESULT& result) {
    if (hdr->code != NM_CUSTOMDRAW || !CurrentTheme().Custom())
        return false;
    result = DrawThemedButton(*reinterpret_cast<NMCUSTOMDRAW*>(hdr), ButtonShape::Push,
                              OwnerForm().Dpi());
    return true;
}

bool Button::OnCommand(WORD code, WORD) {
    if (code != BN_CLICKED)
        return false;
    Click();
    return true;
}

// ---- Edit

Edit::Edit(Form& form, HWND parent, int left, int top, int width, int height, TextAlign align)
    : Control(form, Kind::Edit) {
    DWORD a = align == TextAlign::Right ? ES_RIGHT : align == TextAlign::Center ? ES_CENTER : 0;
    CreateControl("EDIT", "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | a, WS_EX_CLIENTEDGE,
                  parent, left, top, width, height);
}

bool Edit::OnCommand(WORD code, WORD) {
    if (code == EN_CHANGE && OnChange) {
        OnChange();
        return true;
    }
    if (code == EN_KILLFOCUS && OnExit) {
        OnExit();
        return true;
    }
    return false;
}

// ---- Bevel

Bevel::Bevel(Form& form, HWND parent, int left, int top, int width, int height)
    : Control(form, Kind::Bevel) {
    CreateControl("STATIC", "", WS_VISIBLE | SS_ETCHEDFRAME, 0, parent, left, top, width, height);
}

// ---- RadioGroup

RadioGroup::RadioGroup(Form& form, HWND parent, const std::string& caption, int left, int top,
                       int width, int height, const std::vector<std::string>& items, int columns)
    : Control(form, Kind::RadioGroup), columns_(std::max(1, columns)) {
    CreateControl("BUTTON", caption, WS_VISIBLE | BS_GROUPBOX | WS_CLIPSIBLINGS,
                  WS_EX_CONTROLPARENT, parent, left, top, width, height);
    for (const std::string& item : items) {
        auto rb = std::make_unique<RadioButton>(form, Handle(), item, 0, 0, 0, 0);
        rb->OnClick = [this] {
            if (OnClick)
                OnClick();
        };
        items_.push_back(std::move(rb));
    }
    LayOutItems();
}

void RadioGroup::LayOutItems() {
    const int rows = (static_cast<int>(items_.size()) + columns_ - 1) / columns_;
    RECT rc{};
    GetClientRect(Handle(), &rc);
    // The lengths are designed at 96 pixels per inch and grow with the font,
    // which follows the form's resolution.
    const int dpi = OwnerForm().Dpi();
    const int margin = ScaleByDpi(8, dpi), captionHeight = ScaleByDpi(14, dpi);
    const int gap = ScaleByDpi(4, dpi), maxItemHeight = ScaleByDpi(17, dpi);
    const int colWidth = (rc.right - 2 * margin) / columns_;
    const int rowHeight = rows ? (rc.bottom - captionHeight - gap) / rows : 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const int col = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
        items_[i]->SetBounds(margin + col * colWidth, captionHeight + row * rowHeight,
                             colWidth - gap, std::min(rowHeight, maxItemHeight));
    }
}

void RadioGroup::SetFont(HFONT font) {
    Control::SetFont(font);
    for (auto& rb : items_)
        rb->SetFont(font);
}

int RadioGroup::ItemIndex() const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->Checked())
            return static_cast<int>(i);
    return -1;
}

void RadioGroup::SetItemIndex(int index) {
    if (index >= 0 && static_cast<size_t>(index) < items_.size())
        items_[static_cast<size_t>(index)]->SetChecked(true);
    else
        for (auto& rb : items_)
            rb->SetChecked(false);
}

LRESULT RadioGroup::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCHITTEST)
        return HTCLIENT;
    if (msg == WM_SIZE)
        LayOutItems();
    if (msg == WM_ERASEBKGND)
        return EraseGroup(Handle(), reinterpret_cast<HDC>(wp));
    if (msg == WM_PAINT && CurrentTheme().Custom()) {
        PaintThemedGroup(Handle(), OwnerForm().Dpi());
        return 0;
    }
    return Control::HandleMessage(msg, wp, lp);
}

} // namespace pg::ui
