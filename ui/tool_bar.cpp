/*
 * Wraps the rebar and tool bar common controls and ties tool buttons to actions, click handlers
 * and menus. Each button gets a command id from the form, and the control's messages carry that id
 * back to FindButton, which leads to the Button record. A click arrives in OnCommand, an arrow
 * press or a tooltip request in OnNotify; a change in an action comes the other way, through
 * ActionChanged to Sync. In a custom theme both bars hand their painting to the bar_paint
 * functions.
 */
#include "ui/tool_bar.h"

#include "ui/app.h"
#include "ui/bar_paint.h"
#include "ui/form.h"
#include "ui/image_list.h"
#include "ui/menu.h"
#include "ui/theme.h"

#include <commctrl.h>

#include <cstring>

namespace pg::ui {

CoolBar::CoolBar(Form& form) : Control(form, Kind::CoolBar) {
    // CCS_NORESIZE and CCS_NOPARENTALIGN stop the control from placing itself in its parent, which
    // would work against the form's own alignment.
    CreateControl(REBARCLASSNAMEA, "",
                  WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT | CCS_NODIVIDER |
                      CCS_NOPARENTALIGN | CCS_NORESIZE,
                  0, nullptr, 0, 0, 0, 0);
    REBARINFO ri{};
    ri.cbSize = sizeof ri;
    SendMessageA(Handle(), RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&ri));
    SetAlign(Align::Top);
}

// Index -1 appends the band. A minimum width of 0 lets the user shrink the child to nothing, while
// minHeight is kept. The bar's height may change with a new band, hence the Realign.
void CoolBar::AddBand(Control& child, int minHeight) {
    REBARBANDINFOA band{};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_SIZE;
    band.fStyle = RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS;
    band.hwndChild = child.Handle();
    band.cxMinChild = 0;
    band.cyMinChild = static_cast<UINT>(minHeight);
    band.cx = 0;
    SendMessageA(Handle(), RB_INSERTBANDA, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&band));
    OwnerForm().Realign();
}

// Finds the band by its child's handle, because the user can drag bands into another order and so
// change their indices.
void CoolBar::SetBandHeight(const Control& child, int minHeight) {
    const auto count = static_cast<UINT>(SendMessageA(Handle(), RB_GETBANDCOUNT, 0, 0));
    for (UINT i = 0; i < count; ++i) {
        REBARBANDINFOA band{};
        band.cbSize = sizeof band;
        band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE;
        SendMessageA(Handle(), RB_GETBANDINFOA, i, reinterpret_cast<LPARAM>(&band));
        if (band.hwndChild != child.Handle())
            continue;
        // Narrows the mask so that only the child sizes are written back. They were all read just
        // above, so those other than cyMinChild keep their values.
        band.fMask = RBBIM_CHILDSIZE;
        band.cyMinChild = static_cast<UINT>(minHeight);
        SendMessageA(Handle(), RB_SETBANDINFOA, i, reinterpret_cast<LPARAM>(&band));
    }
    OwnerForm().Realign();
}

int CoolBar::BarHeight() const {
    return static_cast<int>(SendMessageA(Handle(), RB_GETBARHEIGHT, 0, 0));
}

// Only the custom looks are painted here; in the System look both messages go on to the control.
// Answering the erase with 1 avoids a flash of the system's background before WM_PAINT.
LRESULT CoolBar::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (CurrentTheme().Custom()) {
        if (msg == WM_ERASEBKGND)
            return 1; // WM_PAINT fills it
        if (msg == WM_PAINT) {
            PaintBands(Handle(), OwnerForm().Dpi());
            return 0;
        }
    }
    return Control::HandleMessage(msg, wp, lp);
}

ToolBar::ToolBar(Form& form, HWND parent) : Control(form, Kind::ToolBar) {
    CreateControl(TOOLBARCLASSNAMEA, "",
                  WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS |
                      CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                  0, parent, 0, 0, 200, 26);
    // The control needs the size of TBBUTTON before any button is added, so this stays ahead of
    // every Insert.
    SendMessageA(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Captions are kept (as the buttons' names) but only images are shown.
    SendMessageA(Handle(), TB_SETEXTENDEDSTYLE, 0,
                 TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_MIXEDBUTTONS);
    if (HWND tip = reinterpret_cast<HWND>(SendMessageA(Handle(), TB_GETTOOLTIPS, 0, 0)))
        SendMessageA(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, static_cast<LPARAM>(HintHidePause()));
}

// An action keeps a pointer to its Button as a client, so each one is withdrawn before the buttons
// are freed. Those whose action has already gone had their pointer cleared by ActionGone.
ToolBar::~ToolBar() {
    for (auto& b : buttons_)
        if (b->action)
            b->action->RemoveClient(b.get());
}

// The control stores only the handle and does not own the list, so images must live as long as the
// bar shows it.
void ToolBar::SetImages(ImageList& images) {
    SendMessageA(Handle(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.Get()));
}

void ToolBar::SetDoubleBuffered(bool on) {
    // The WPARAM is a mask: only the double-buffer bit changes, and the styles set in the
    // constructor stay. The constructor's mask of 0 sets all the styles at once.
    SendMessageA(Handle(), TB_SETEXTENDEDSTYLE, TBSTYLE_EX_DOUBLEBUFFER,
                 on ? TBSTYLE_EX_DOUBLEBUFFER : 0);
}

// Reads b's id and caption, so both must be filled in before the call. Every button starts
// enabled, and a negative image means none.
void ToolBar::Insert(Button& b, BYTE style, int image) {
    TBBUTTON tb{};
    tb.iBitmap = image < 0 ? I_IMAGENONE : image;
    tb.idCommand = b.id;
    tb.fsState = TBSTATE_ENABLED;
    tb.fsStyle = style;
    tb.iString = style & BTNS_SEP ? 0 : reinterpret_cast<INT_PTR>(b.caption.c_str());
    SendMessageA(Handle(), TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&tb));
    SendMessageA(Handle(), TB_AUTOSIZE, 0, 0);
}

void ToolBar::AddButton(Action& action) {
    // Held by unique_ptr so that the address given to the action stays the same when buttons_
    // grows.
    auto b = std::make_unique<Button>();
    b->bar = this;
    b->id = OwnerForm().NextId();
    b->action = &action;
    b->caption = action.Caption();
    Insert(*b, static_cast<BYTE>(action.AutoCheck() ? BTNS_CHECK : BTNS_BUTTON),
           action.ImageIndex());
    action.AddClient(b.get());
    // Insert knows nothing of the action's state, so its checked and enabled flags are brought
    // over here.
    Sync(*b);
    buttons_.push_back(std::move(b));
}

// The two parts of the button take separate paths: a click on the face comes to OnCommand and runs
// onClick, the arrow comes as TBN_DROPDOWN and opens the menu. Only the menu's address is kept, so
// it must outlive its use here.
void ToolBar::AddDropDown(const std::string& caption, const std::string& hint, int image,
                          Menu& menu, std::function<void()> onClick) {
    auto b = std::make_unique<Button>();
    b->bar = this;
    b->id = OwnerForm().NextId();
    b->caption = caption;
    b->hint = hint;
    b->menu = &menu;
    b->onClick = std::move(onClick);
    Insert(*b, BTNS_DROPDOWN, image);
    buttons_.push_back(std::move(b));
}

// A separator has an entry and an id too, so it counts in ButtonCount and in the indices of
// ButtonId.
void ToolBar::AddSeparator() {
    auto b = std::make_unique<Button>();
    b->bar = this;
    b->id = OwnerForm().NextId();
    Insert(*b, BTNS_SEP, -1);
    buttons_.push_back(std::move(b));
}

// Buttons without an action have no state to copy and are left as they are.
void ToolBar::Sync(Button& b) {
    if (!b.action)
        return;
    SendMessageA(Handle(), TB_CHECKBUTTON, static_cast<WPARAM>(b.id), b.action->Checked());
    SendMessageA(Handle(), TB_ENABLEBUTTON, static_cast<WPARAM>(b.id), b.action->Enabled());
}

ToolBar::Button* ToolBar::FindButton(int id) {
    for (auto& b : buttons_)
        if (b->id == id)
            return b.get();
    return nullptr;
}

// False means the id is not of this bar. A button with neither an action nor a click handler still
// counts as handled.
bool ToolBar::OnCommand(WORD, WORD id) {
    Button* b = FindButton(id);
    if (!b)
        return false;
    if (b->action) {
        b->action->Execute();
        Sync(*b); // a check button toggles itself; the action has the last word
    } else if (b->onClick) {
        b->onClick();
    }
    return true;
}

LRESULT ToolBar::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ERASEBKGND && CurrentTheme().Custom()) {
        EraseBar(Handle(), reinterpret_cast<HDC>(wp));
        return 1;
    }
    return Control::HandleMessage(msg, wp, lp);
}

// True means that result holds the answer; on false, result is left untouched.
bool ToolBar::OnNotify(NMHDR* hdr, LRESULT& result) {
    switch (hdr->code) {
    case NM_CUSTOMDRAW:
        if (!CurrentTheme().Custom())
            return false;
        result = DrawToolBar(Handle(), *reinterpret_cast<NMTBCUSTOMDRAW*>(hdr), OwnerForm().Dpi());
        return true;
    case TBN_DROPDOWN: {
        auto* nm = reinterpret_cast<NMTOOLBARA*>(hdr);
        Button* b = FindButton(nm->iItem);
        if (!b || !b->menu)
            return false;
        RECT r{};
        SendMessageA(Handle(), TB_GETRECT, static_cast<WPARAM>(b->id),
                     reinterpret_cast<LPARAM>(&r));
        // Takes the RECT as two points, turning both corners into screen coordinates, so the menu
        // opens at the button's lower left corner.
        MapWindowPoints(Handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
        b->menu->Popup(r.left, r.bottom);
        result = TBDDRET_DEFAULT;
        return true;
    }
    case TBN_GETINFOTIPA: {
        auto* nm = reinterpret_cast<NMTBGETINFOTIPA*>(hdr);
        Button* b = FindButton(nm->iItem);
        if (!b || nm->cchTextMax <= 0)
            return false;
        // Read at each request, so a hint changed on the action shows the next time the tip
        // appears.
        const std::string& hint = b->action ? b->action->Hint() : b->hint;
        // strncpy adds no terminator when the hint fills the space. With cchTextMax 80, at most 79
        // characters are copied and the last byte is set below.
        strncpy(nm->pszText, hint.c_str(), static_cast<size_t>(nm->cchTextMax) - 1);
        nm->pszText[nm->cchTextMax - 1] = '\0';
        result = 0;
        return true;
    }
    case TBN_GETINFOTIPW: {
        auto* nm = reinterpret_cast<NMTBGETINFOTIPW*>(hdr);
        Button* b = FindButton(nm->iItem);
        if (!b || nm->cchTextMax <= 0)
            return false;
        const std::string& hint = b->action ? b->action->Hint() : b->hint;
        // The length -1 takes the terminator along. The result is 0 when the whole hint does not
        // fit, and the tip is then made empty instead of showing a partly written buffer.
        int n = MultiByteToWideChar(CP_ACP, 0, hint.c_str(), -1, nm->pszText, nm->cchTextMax);
        if (n == 0)
            nm->pszText[0] = L'\0';
        nm->pszText[nm->cchTextMax - 1] = L'\0';
        result = 0;
        return true;
    }
    default:
        return false;
    }
}

} // namespace pg::ui
