#include "ui/status_bar.h"

#include "ui/bar_paint.h"
#include "ui/form.h"
#include "ui/theme.h"

#include <commctrl.h>

namespace pg::ui {

StatusBar::StatusBar(Form& form, bool sizeGrip) : Control(form, Kind::StatusBar) {
    CreateControl(STATUSCLASSNAMEA, "", WS_VISIBLE | (sizeGrip ? SBARS_SIZEGRIP : 0), 0, nullptr, 0,
                  0, 0, 0);
    SetAlign(Align::Bottom);
}

void StatusBar::SetPanels(const std::vector<int>& widths) {
    widths_ = widths;
    ApplyParts();
}

void StatusBar::ApplyParts() {
    std::vector<int> edges;
    int right = 0;
    for (size_t i = 0; i < widths_.size(); ++i) {
        right += widths_[i];
        // Parts are given by their right edges, and -1 stretches the last to the end of the bar:
        // widths 100, 50 and 80 become 100, 150 and -1.
        edges.push_back(i + 1 == widths_.size() ? -1 : right);
    }
    SendMessageA(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void StatusBar::SetPanelText(size_t panel, const std::string& text) {
    SendMessageA(Handle(), SB_SETTEXTA, panel, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string StatusBar::PanelText(size_t panel) const {
    LRESULT len = SendMessageA(Handle(), SB_GETTEXTLENGTHA, panel, 0);
    // One more character than the length, for the NUL the control writes; the resize below drops
    // it.
    std::string s(LOWORD(len) + 1, '\0');
    SendMessageA(Handle(), SB_GETTEXTA, panel, reinterpret_cast<LPARAM>(s.data()));
    s.resize(LOWORD(len));
    return s;
}

void StatusBar::SetBarHeight(int h) {
    // The bar adds its borders to the minimum in its own way: ask, look, correct.
    SendMessageA(Handle(), SB_SETMINHEIGHT, static_cast<WPARAM>(h), 0);
    SendMessageA(Handle(), WM_SIZE, 0, 0);
    // Asking for 20 and getting 24 leaves 4 extra, so the second try asks for 16. WM_SIZE makes
    // the bar apply each new minimum.
    int extra = Height() - h;
    if (extra != 0 && h - extra > 0) {
        SendMessageA(Handle(), SB_SETMINHEIGHT, static_cast<WPARAM>(h - extra), 0);
        SendMessageA(Handle(), WM_SIZE, 0, 0);
    }
    // The form lays its controls out again around the new height.
    OwnerForm().Realign();
}

int StatusBar::AlignedHeight() {
    SendMessageA(Handle(), WM_SIZE, 0, 0);
    return Height();
}

LRESULT StatusBar::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // Drawn by us in a custom theme; the parts and their texts stay the bar's.
    if (CurrentTheme().Custom()) {
        if (msg == WM_ERASEBKGND)
            return 1; // WM_PAINT fills it
        if (msg == WM_PAINT) {
            PaintStatusBar(Handle(), OwnerForm().Dpi());
            return 0;
        }
    }
    const LRESULT r = Control::HandleMessage(msg, wp, lp);
    // Resized, the bar repaints only its new strip: the old size grip and the
    // last part's old edge would stay on the screen.
    if (msg == WM_WINDOWPOSCHANGED) {
        const auto& pos = *reinterpret_cast<const WINDOWPOS*>(lp);
        if (!(pos.flags & SWP_NOSIZE) && pos.cx != width_) {
            width_ = pos.cx;
            InvalidateRect(Handle(), nullptr, TRUE);
        }
    }
    return r;
}

} // namespace pg::ui
