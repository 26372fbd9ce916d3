#include "ui/hint_tip.h"

#include "ui/app.h"
#include "ui/control.h"
#include "ui/form.h"

#include <commctrl.h>

namespace pg::ui {
namespace {
// Tool tips break lines at CR LF; our hints separate them with a lone CR.
void TipText(const std::string& hint, std::string& out) {
    out.clear();
    for (size_t i = 0; i < hint.size(); ++i) {
        out += hint[i];
        if (hint[i] == '\r' && (i + 1 == hint.size() || hint[i + 1] != '\n'))
            out += '\n';
    }
}

bool IsMouseMessage(UINT msg) {
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_NCMOUSEMOVE;
}
} // namespace

bool HintTip::Create() {
    if (!form_.Handle())
        return false;
    window_.Reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                  WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form_.Handle(),
                                  nullptr, GetModuleHandleA(nullptr), nullptr));
    if (!window_)
        return false;
    tipSubclass_.Attach(window_.Get(), &HintTip::Tip, this);
    SetLook(form_.Font(), form_.Dpi());
    SetHidePause(HintHidePause());
    return true;
}

void HintTip::SetLook(HFONT font, int dpi) {
    if (!window_)
        return;
    // A maximum width turns on line breaks (and word wrap of long hints).
    SendMessageA(window_.Get(), TTM_SETMAXTIPWIDTH, 0, MulDiv(400, dpi, 96));
    SendMessageA(window_.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void HintTip::SetHidePause(int ms) {
    if (window_)
        SendMessageA(window_.Get(), TTM_SETDELAYTIME, TTDT_AUTOPOP, ms);
}

void HintTip::Set(HWND tool, const std::string& text) {
    if (text.empty()) {
        Remove(tool);
        return;
    }
    if (!tool || (!window_ && !Create()))
        return;
    const auto known = tools_.find(tool);
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND; // no TTF_SUBCLASS: tools relay their mouse messages themselves
    ti.hwnd = form_.Handle();
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    TipText(text, text_);
    ti.lpszText = text_.data();
    if (known != tools_.end()) {
        SendMessageA(window_.Get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
        return;
    }
    if (!SendMessageA(window_.Get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)))
        return;
    Subclass& watch = tools_[tool];
    // A control of ours passes its mouse messages on itself and tells of its
    // WM_DESTROY; any other window (or a control of another form) is watched.
    const Control* own = Control::FromHandle(tool);
    if (!own || &own->OwnerForm() != &form_)
        watch.Attach(tool, &HintTip::Watch, this);
}

void HintTip::Remove(HWND tool) noexcept {
    const auto it = tools_.find(tool);
    if (it == tools_.end())
        return;
    if (window_) {
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = form_.Handle();
        ti.uId = reinterpret_cast<UINT_PTR>(tool);
        SendMessageA(window_.Get(), TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    }
    tools_.erase(it); // and its watch with it
}

void HintTip::Relay(HWND tool, UINT msg, WPARAM wp, LPARAM lp) const noexcept {
    // The messages the tool tip's own subclassing would pass on.
    if (!IsMouseMessage(msg) || !window_)
        return;
    auto it = tools_.find(tool);
    if (it == tools_.end() && msg != WM_NCMOUSEMOVE) {
        // A greyed control's mouse messages go to the window under it (its
        // parent, or a panel it lies over): they are its own.
        POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        POINT screen = pt;
        ClientToScreen(tool, &screen);
        if (HWND greyed = GreyedToolAt(screen)) {
            MapWindowPoints(tool, greyed, &pt, 1);
            tool = greyed;
            lp = MAKELPARAM(pt.x, pt.y);
            it = tools_.find(tool);
        }
    }
    if (it == tools_.end())
        return;
    MSG m{tool, msg, wp, lp, 0, {}};
    SendMessageW(window_.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

HWND HintTip::GreyedToolAt(POINT screen) const {
    for (const auto& [tool, watch] : tools_) {
        RECT r{};
        if (!IsWindowEnabled(tool) && IsWindowVisible(tool) && GetWindowRect(tool, &r) &&
            PtInRect(&r, screen))
            return tool;
    }
    return nullptr;
}

LRESULT HintTip::Tip(void* self, HWND, UINT msg, WPARAM wp, LPARAM lp,
                     const Subclass::Next& next) noexcept {
    // The tool tip asks which window is under the pointer before it shows a
    // hint and while it keeps one up; the system's answer skips greyed windows.
    if (msg == TTM_WINDOWFROMPOINT && lp) {
        const POINT screen = *reinterpret_cast<const POINT*>(lp);
        if (HWND greyed = static_cast<const HintTip*>(self)->GreyedToolAt(screen))
            return reinterpret_cast<LRESULT>(greyed);
        return reinterpret_cast<LRESULT>(WindowFromPoint(screen));
    }
    return next(msg, wp, lp);
}

void HintTip::Destroy() noexcept {
    // The window first: it frees its tools at once.
    window_.Reset();
    tipSubclass_.Detach();
    tools_.clear(); // and every watch with them
}

LRESULT HintTip::Watch(void* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                       const Subclass::Next& next) noexcept {
    // The tool goes while its window still takes messages, whoever made the
    // window: the tool tip never holds a dead handle.
    auto* tip = static_cast<HintTip*>(self);
    if (msg == WM_DESTROY)
        tip->form_.ForgetChild(hwnd);
    else
        tip->Relay(hwnd, msg, wp, lp);
    return next(msg, wp, lp);
}

} // namespace pg::ui
