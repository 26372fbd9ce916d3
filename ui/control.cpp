#include "ui/control.h"

#include "ui/form.h"

#include <commctrl.h>

#include <exception>
#include <stdexcept>
#include <unordered_map>

namespace pg::ui {
namespace {
// The object behind each window of ours, for containers and lookups by handle:
// entered when the window is made, removed at its WM_NCDESTROY. Kept in the
// process because a window property costs a call to the server under Wine,
// and every notification a container passes on looks its sender up. The
// widget layer runs on one thread. Never destroyed: windows may still go
// away while statics are torn down.
std::unordered_map<HWND, Control*>& Objects() {
    static auto* objects = new std::unordered_map<HWND, Control*>();
    return *objects;
}
} // namespace

Control::~Control() {
    if (hwnd_) {
        DestroyWindow(hwnd_); // WM_NCDESTROY clears hwnd_
        if (hwnd_)            // it failed: leave no entry naming this object
            Objects().erase(hwnd_);
    }
}

Control* Control::FromHandle(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    const auto& objects = Objects();
    const auto it = objects.find(hwnd);
    return it == objects.end() ? nullptr : it->second;
}

void Control::CreateControl(const char* cls, const std::string& text, DWORD style, DWORD exStyle,
                            HWND parent, int x, int y, int w, int h) {
    if (!parent)
        parent = form_.Handle();
    HWND hwnd =
        CreateWindowExA(exStyle, cls, text.c_str(), style | WS_CHILD, x, y, w, h, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(form_.NextControlId())),
                        GetModuleHandleA(nullptr), nullptr);
    if (!hwnd)
        throw std::runtime_error("CreateWindowEx failed for a " + std::string(cls));
    hwnd_ = hwnd;
    Objects()[hwnd] = this;
    if (!subclass_.Attach(hwnd, &Control::Hooked, this, Subclass::Chars::Wide))
        throw std::runtime_error("Cannot watch the messages of a " + std::string(cls));
    RECT rc{};
    GetClientRect(hwnd, &rc);
    lastClientWidth_ = rc.right;
    SetFont(form_.Font());
}

int Control::Left() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
    return r.left;
}
int Control::Top() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
    return r.top;
}
int Control::Width() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r.right - r.left;
}
int Control::Height() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r.bottom - r.top;
}

void Control::SetBounds(int left, int top, int width, int height) {
    SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    form_.ChildMoved(*this);
}

std::string Control::Text() const {
    int n = GetWindowTextLengthA(hwnd_);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    n = GetWindowTextA(hwnd_, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

void Control::SetText(const std::string& text) {
    SetWindowTextA(hwnd_, text.c_str());
}
void Control::SetEnabled(bool on) {
    EnableWindow(hwnd_, on);
}
void Control::SetVisible(bool on) {
    ShowWindow(hwnd_, on ? SW_SHOWNA : SW_HIDE);
    form_.ChildMoved(*this);
}
void Control::SetFont(HFONT font) {
    font_ = font;
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}
void Control::SetFocus() {
    ::SetFocus(hwnd_);
}

void Control::SetTabStop(bool on) {
    LONG_PTR s = GetWindowLongPtrA(hwnd_, GWL_STYLE);
    SetWindowLongPtrA(hwnd_, GWL_STYLE, on ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP));
}

void Control::SetTabOrder(int index) {
    HWND parent = GetParent(hwnd_);
    HWND after = HWND_TOP;
    HWND w = GetWindow(parent, GW_CHILD);
    for (int i = 0; i < index && w; ++i) {
        if (w == hwnd_) { // skip ourselves when counting
            w = GetWindow(w, GW_HWNDNEXT);
            --i;
            continue;
        }
        after = w;
        w = GetWindow(w, GW_HWNDNEXT);
    }
    SetWindowPos(hwnd_, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::SetHint(const std::string& hint) {
    hint_ = hint;
    form_.SetToolTip(hwnd_, hint);
}

void Control::SetAlign(Align a) {
    align_ = a;
    form_.Realign();
}

LRESULT Control::Default(UINT msg, WPARAM wp, LPARAM lp) {
    return subclass_.CallNext(msg, wp, lp);
}

LRESULT Control::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (Reflect(msg, wp, lp, r))
        return r;
    if (msg == WM_SIZE) {
        int w = LOWORD(lp);
        if (w != lastClientWidth_) {
            AnchorChildren(lastClientWidth_, w);
            lastClientWidth_ = w;
        }
    }
    return Default(msg, wp, lp);
}

bool Control::Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND:
        if (Control* c = FromHandle(reinterpret_cast<HWND>(lp))) {
            result = 0;
            return c->OnCommand(HIWORD(wp), LOWORD(wp));
        }
        return false;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (Control* c = FromHandle(hdr->hwndFrom))
            return c->OnNotify(hdr, result);
        return false;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        HBRUSH b = nullptr;
        if (Control* c = FromHandle(reinterpret_cast<HWND>(lp)))
            b = c->OnCtlColor(reinterpret_cast<HDC>(wp));
        // Any other child (a number box, a combo box's list) in the theme's colours.
        if (!b)
            b = ThemeControlColours(msg, reinterpret_cast<HDC>(wp));
        result = reinterpret_cast<LRESULT>(b);
        return b != nullptr;
    }
    default:
        return false;
    }
}

void Control::AnchorChildren(int oldWidth, int newWidth) {
    int delta = newWidth - oldWidth;
    if (delta == 0 || oldWidth == 0)
        return;
    // Found among the form's components, not by walking the child windows:
    // under Wine every step of that walk and every lookup of a window's
    // object is a call to the server.
    const auto& comps = form_.Components();
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* c = As<Control>(comps[i].get());
        if (c && c->anchorRight_ && c->align_ == Align::None && c->hwnd_ &&
            c->ParentHandle() == hwnd_)
            SetWindowPos(c->hwnd_, nullptr, 0, 0, c->Width() + delta, c->Height(),
                         SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
}

LRESULT Control::Hooked(void* owner, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                        const Subclass::Next& next) noexcept {
    auto* self = static_cast<Control*>(owner);
    if (msg == WM_DESTROY) // while the window still takes messages (see HintTip::Watch)
        self->form_.ForgetChild(hwnd);
    if (msg == WM_NCDESTROY) {
        Objects().erase(hwnd);
        self->hwnd_ = nullptr;
        self->subclass_.Detach();
        try {
            self->OnHandleDestroyed();
        } catch (...) {
            // The control is gone; nothing is left to report to.
        }
        return next(msg, wp, lp);
    }
    self->form_.Hints().Relay(hwnd, msg, wp, lp);
    try {
        return self->HandleMessage(msg, wp, lp);
    } catch (const std::exception& e) {
        self->form_.ReportException(e.what());
    } catch (...) {
        self->form_.ReportException("Unknown error");
    }
    return 0;
}

} // namespace pg::ui
