/*
 * Wraps a native EDIT child window that takes typed digits and keeps its text in the form set by
 * rules_. Two subclasses feed it: one on the box brings keys, focus loss and destruction, one on
 * the parent catches EN_CHANGE, which Windows sends to the parent and not to the box. Each event
 * asks rules_ for a replacement text, and SetText writes it back. The window may be destroyed and
 * rebuilt during the object's life, so the methods go through hwnd_, which is empty in between.
 */
#include "controls/number_edit.h"

#include "ui/error_box.h"

#include <exception>

namespace pg::controls {

namespace {

void Report(HWND hwnd, const char* what) noexcept {
    // The report can fail in turn (no memory for its text); that stays here too.
    try {
        ui::ShowErrorText(GetParent(hwnd), what);
    } catch (...) {
    }
}

template <typename F> LRESULT Guarded(HWND hwnd, F&& f) {
    // No exception may cross back into the window manager.
    try {
        return f();
    } catch (const std::exception& e) {
        Report(hwnd, e.what());
    } catch (...) {
        Report(hwnd, "Unknown error");
    }
    // Reached only after an exception: the message then ends with result 0, even if next had
    // already run and returned something else.
    return 0;
}

} // namespace

TNumberEdit::~TNumberEdit() {
    Destroy();
}

void TNumberEdit::Destroy() {
    quiet_ = true; // a box going away is not left by the user
    if (hwnd_)
        DestroyWindow(hwnd_.Get()); // WM_NCDESTROY detaches and forgets the handle
    hwnd_.Reset();
    quiet_ = false;
}

DWORD TNumberEdit::Style() const {
    DWORD style = WS_CHILD | ES_AUTOHSCROLL | ES_NUMBER;
    if (align_ == NumberEditAlign::neRight)
        style |= ES_RIGHT;
    return style;
}

// Shared by Create and SetAlign. The subclasses go on after creation, so the starting text causes
// no Change. For a child window the menu argument carries the control id.
HWND TNumberEdit::CreateWindowFor(HWND parent, const RECT& r, int id, const std::string& text,
                                  DWORD style, DWORD exStyle) {
    HWND h =
        CreateWindowExA(exStyle, "EDIT", text.c_str(), style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                        GetModuleHandleA(nullptr), nullptr);
    if (!h)
        return nullptr;
    hwnd_.Reset(h);
    parent_ = parent;
    quiet_ = false;
    editSubclass_.Attach(h, &TNumberEdit::EditProc, this);
    parentSubclass_.Attach(parent, &TNumberEdit::ParentProc, this);
    SendMessageA(h, EM_LIMITTEXT, static_cast<WPARAM>(rules_.MaxLength()), 0);
    return h;
}

HWND TNumberEdit::Create(HWND parent, int x, int y, int width, int height, int id) {
    Destroy();
    const RECT r{x, y, x + width, y + height};
    HWND h = CreateWindowFor(parent, r, id, std::string(), Style() | WS_TABSTOP, WS_EX_CLIENTEDGE);
    if (h)
        ShowWindow(h, SW_SHOWNA);
    return h;
}

void TNumberEdit::Detach(HWND hwnd) {
    editSubclass_.Detach();
    parentSubclass_.Detach();
    if (hwnd_.Get() == hwnd)
        hwnd_.Release(); // the window is going; nothing is left to destroy
}

// Without a window only the choice is stored, for the next Create. Otherwise the window is rebuilt
// with the new ES_RIGHT bit, so a handle kept from before is no longer valid.
void TNumberEdit::SetAlign(NumberEditAlign align) {
    align_ = align;
    HWND old = hwnd_.Get();
    if (!old)
        return;
    // Everything the new window must take over from the old one.
    HWND parent = parent_;
    RECT r{};
    GetWindowRect(old, &r);
    // Treats the RECT as two points and turns screen into parent client coordinates, as
    // CreateWindowExA expects: left 110 with the client area starting at 100 becomes 10.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    const int id = GetDlgCtrlID(old);
    const std::string text = Text();
    const auto font = reinterpret_cast<HFONT>(SendMessageA(old, WM_GETFONT, 0, 0));
    const auto oldStyle = static_cast<DWORD>(GetWindowLongPtrA(old, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(old, GWL_EXSTYLE));
    // Other bits, such as WS_TABSTOP, carry over. Visibility and the disabled state are left out
    // here and restored below, once the font is set.
    const DWORD style = (oldStyle & ~static_cast<DWORD>(ES_RIGHT | WS_VISIBLE | WS_DISABLED)) |
                        (Style() & ES_RIGHT);
    const bool enabled = IsWindowEnabled(old) != FALSE;
    const bool focused = GetFocus() == old;
    HWND previous = GetWindow(old, GW_HWNDPREV);

    quiet_ = true; // the old window's loss of focus is no exit from the box
    DestroyWindow(old);
    quiet_ = false;

    HWND h = CreateWindowFor(parent, r, id, text, style, exStyle);
    if (!h)
        return;
    if (font)
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EnableWindow(h, enabled);
    // Sibling order is also the tab order. The new window goes right behind its old predecessor,
    // or to the top if it had none.
    SetWindowPos(h, previous ? previous : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (oldStyle & WS_VISIBLE)
        ShowWindow(h, SW_SHOWNA);
    if (focused)
        SetFocus(h);
}

void TNumberEdit::SetPadNumber(bool on) {
    std::string out;
    if (rules_.SetPadNumber(on, Text(), out))
        SetText(out);
}

void TNumberEdit::SetMaxLength(int length) {
    rules_.SetMaxLength(length);
    // The limit holds for typing only; a longer text already in the box stays.
    if (hwnd_)
        SendMessageA(hwnd_.Get(), EM_LIMITTEXT, static_cast<WPARAM>(rules_.MaxLength()), 0);
}

std::int32_t TNumberEdit::Number() const {
    return ParseNumberText(Text(), -1);
}

void TNumberEdit::SetNumber(std::int32_t value) {
    SetText(NumberText(value));
}

std::string TNumberEdit::Text() const {
    if (!hwnd_)
        return {};
    // One extra place for the terminating null: "42" needs 3 characters, GetWindowTextA returns 2,
    // and the resize drops the rest.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd_.Get())) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(hwnd_.Get(), text.data(), static_cast<int>(text.size()))));
    return text;
}

void TNumberEdit::SetText(std::string_view text) {
    // SetWindowTextA raises EN_CHANGE, which leads through Change and Reformat back here. Stopping
    // on an equal text ends that loop.
    if (!hwnd_ || Text() == text)
        return;
    SetWindowTextA(hwnd_.Get(), std::string(text).c_str());
}

void TNumberEdit::Reformat() {
    std::string out;
    if (rules_.Reformat(Text(), out))
        SetText(out);
}

void TNumberEdit::Change() {
    // The handler sees the text as typed. If Reformat then alters it, the nested EN_CHANGE calls
    // the handler again with the new text.
    if (OnChange)
        OnChange();
    Reformat();
}

void TNumberEdit::Exit() {
    std::string out;
    // The text is corrected first, so OnExit reads the final value.
    if (rules_.Exit(Text(), out))
        SetText(out);
    if (OnExit)
        OnExit();
}

LRESULT TNumberEdit::HandleEdit(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                                const ui::Subclass::Next& next) {
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Noted before next lets the EDIT act on the key, so a change it causes finds the key
        // already down in rules_.
        rules_.KeyDown();
        if (OnKeyDown)
            OnKeyDown(wp);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        rules_.KeyUp();
        if (OnKeyUp)
            OnKeyUp(wp);
        break;
    case WM_KILLFOCUS: {
        // The EDIT handles the loss first; below, the name next means the window gaining focus and
        // hides this callback.
        const LRESULT r = next(msg, wp, lp);
        // Leaving the box means another control of its window takes the
        // focus; focus going to another window or nowhere (switching
        // programs, closing) is no exit, but a held key's release goes there.
        const auto next = reinterpret_cast<HWND>(wp);
        if (!quiet_ && next && GetAncestor(next, GA_ROOT) == GetAncestor(hwnd, GA_ROOT))
            Exit();
        else
            rules_.KeyUp();
        return r;
    }
    case WM_NCDESTROY:
        Detach(hwnd);
        return next(msg, wp, lp);
    default:
        break;
    }
    return next(msg, wp, lp);
}

LRESULT TNumberEdit::EditProc(void* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                              const ui::Subclass::Next& next) noexcept {
    auto* box = static_cast<TNumberEdit*>(self);
    return Guarded(hwnd, [&] { return box->HandleEdit(hwnd, msg, wp, lp, next); });
}

LRESULT TNumberEdit::ParentProc(void* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                                const ui::Subclass::Next& next) noexcept {
    auto* box = static_cast<TNumberEdit*>(self);
    return Guarded(hwnd, [&] {
        // The parent's handler may destroy or rebuild the box, so hwnd_ is compared only
        // afterwards. The match is by handle, not by control id.
        const LRESULT r = next(msg, wp, lp);
        // The parent's own handler sees the change first, then the box reformats.
        if (msg == WM_COMMAND && HIWORD(wp) == EN_CHANGE && box->hwnd_ &&
            reinterpret_cast<HWND>(lp) == box->hwnd_.Get())
            box->Change();
        return r;
    });
}

} // namespace pg::controls
