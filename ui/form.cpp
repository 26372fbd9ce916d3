#include "ui/form.h"

#include "ui/app.h"
#include "ui/controls.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/image_list.h"
#include "ui/menu.h"
#include "ui/monitor.h"
#include "ui/scroll_box.h"
#include "ui/snap.h"
#include "ui/timer.h"
#include "ui/tool_bar.h"

#include <commctrl.h>

#include <algorithm>

namespace pg::ui {
namespace {
// Holds plain pointers, not ownership: Create adds a form once its window exists, and
// OnHandleDestroyed takes it out again.
std::vector<Form*>& LiveForms() {
    static std::vector<Form*> forms;
    return forms;
}
} // namespace

Form::Form() = default;

Form::~Form() {
    // Destroy while this is still a Form, so its own WM_DESTROY handling runs.
    Destroy();
    // Cleared in the destructor's body, so that components still find the form's other members
    // alive while they are being deleted.
    components_.clear();
}

const std::vector<Form*>& Form::All() {
    return LiveForms();
}

Form* Form::FromHandle(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    for (Form* f : LiveForms())
        if (f->Handle() == hwnd)
            return f;
    return nullptr;
}

void Form::Create(const FormParams& p) {
    EnsureWindowClass({.name = p.className, .icon = p.icon});
    RECT r{0, 0, p.clientWidth, p.clientHeight};
    AdjustWindowRectEx(&r, p.style, FALSE, p.exStyle);
    font_ = p.font ? p.font : MessageFont(dpi_);
    defaultFont_ = !p.font;
    // Created on its monitor already: moved there later, a window of
    // another resolution would get WM_DPICHANGED for a layout made for it.
    POINT at{p.left, p.top};
    if (monitor_ && p.left == CW_USEDEFAULT)
        at = {MonitorInfoOf(monitor_).rcWork.left, MonitorInfoOf(monitor_).rcWork.top};
    if (!CreateEx(p.exStyle, p.className, p.caption.c_str(), p.style, at.x, at.y, r.right - r.left,
                  r.bottom - r.top, p.owner))
        throw std::runtime_error("CreateWindowEx failed for a form");
    LiveForms().push_back(this);
    ApplyTitleBarTheme(Handle());
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // The frame of a window on a monitor of another resolution than the
    // system's is that monitor's, not the one AdjustWindowRectEx measured.
    if (ClientWidth() != p.clientWidth || ClientHeight() != p.clientHeight)
        SetClientSize(p.clientWidth, p.clientHeight);
}

// To be called before Create, which takes the position from monitor_ and the size of the default
// font from dpi_.
void Form::OpenOn(HMONITOR monitor) {
    monitor_ = monitor;
    SetDpi(MonitorDpi(monitor));
}

void Form::ApplyDpi(int dpi) {
    const HFONT old = font_;
    SetDpi(dpi);
    if (defaultFont_)
        font_ = MessageFont(dpi_);
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (const auto& c : components_)
        if (auto* control = As<Control>(c.get()); control && control->Font() == old)
            control->SetFont(font_);
    hints_.SetLook(font_, dpi_);
}

void Form::OnDpiChanged(int dpi, const RECT& suggested) {
    // The fonts change first, so that the WM_SIZE caused by the new rectangle realigns controls
    // that already have them.
    ApplyDpi(dpi);
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::OnHandleDestroyed() {
    auto& all = LiveForms();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Command ids end at 0x7FFF, below the range that NextControlId wraps in, so an action's or
// timer's id does not collide with a wrapped control id. They are not reused after Free; running
// out throws.
int Form::NextId() {
    if (nextId_ > 0x7FFF)
        throw std::runtime_error("Out of command identifiers");
    return nextId_++;
}

// Unlike command ids, these wrap: after 0xFFFE comes 0x8000 again, so two controls of a long-lived
// form can end up with the same id.
int Form::NextControlId() {
    int id = nextControlId_;
    nextControlId_ = nextControlId_ >= 0xFFFE ? 0x8000 : nextControlId_ + 1;
    return id;
}

Action& Form::AddAction() {
    auto a = std::make_unique<Action>(*this, NextId());
    Action& ref = *a;
    components_.push_back(std::move(a));
    // components_ owns the action; this second list is for lookup by id and for the accelerator
    // table, and Free has to take the action out of both.
    actions_.push_back(&ref);
    return ref;
}

Timer& Form::AddTimer() {
    auto t = std::make_unique<Timer>(*this, NextId());
    Timer& ref = *t;
    components_.push_back(std::move(t));
    timers_.push_back(&ref);
    return ref;
}

void Form::Added(Component& c) {
    if (auto* a = As<Action>(&c))
        actions_.push_back(a);
    if (auto* t = As<Timer>(&c))
        timers_.push_back(t);
    if (auto* ctl = As<Control>(&c))
        ChildMoved(*ctl);
}

void Form::Free(Component& c) {
    std::vector<Component*> doomed{&c};
    auto* ctl = As<Control>(&c);
    if (ctl && ctl->Handle())
        for (auto& other : components_)
            if (auto* o = As<Control>(other.get()))
                if (o->Handle() && IsChild(ctl->Handle(), o->Handle()))
                    doomed.push_back(o);
    for (Component* d : doomed) {
        if (auto* a = As<Action>(d)) {
            actions_.erase(std::remove(actions_.begin(), actions_.end(), a), actions_.end());
            RebuildAccelerators();
        }
        if (auto* t = As<Timer>(d))
            timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
        if (d == activeControl_)
            activeControl_ = nullptr;
        if (d == defaultButton_)
            defaultButton_ = nullptr;
        if (d == cancelButton_)
            cancelButton_ = nullptr;
    }
    // The container's window goes first and takes the inner ones with it:
    // only it is hidden, not each of them in turn (milliseconds apiece under
    // Wine). Their objects go after, inner ones first (the container is doomed[0]).
    if (ctl && ctl->Handle())
        DestroyWindow(ctl->Handle());
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        auto pos = std::find_if(components_.begin(), components_.end(),
                                [&](const auto& p) { return p.get() == *it; });
        if (pos != components_.end())
            components_.erase(pos);
    }
}

std::string Form::Caption() const {
    char buf[512] = {};
    GetWindowTextA(Handle(), buf, sizeof buf);
    return buf;
}

int Form::Left() const {
    RECT r{};
    GetWindowRect(Handle(), &r);
    return r.left;
}
int Form::Top() const {
    RECT r{};
    GetWindowRect(Handle(), &r);
    return r.top;
}
int Form::Width() const {
    RECT r{};
    GetWindowRect(Handle(), &r);
    return r.right - r.left;
}
int Form::Height() const {
    RECT r{};
    GetWindowRect(Handle(), &r);
    return r.bottom - r.top;
}
int Form::ClientWidth() const {
    RECT r{};
    GetClientRect(Handle(), &r);
    return r.right;
}
int Form::ClientHeight() const {
    RECT r{};
    GetClientRect(Handle(), &r);
    return r.bottom;
}

void Form::SetBounds(int left, int top, int width, int height) {
    SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetClientSize(int width, int height) {
    // The frame is the window's size less the client's: a window 316 wide with a client area of
    // 300 has 16 of frame, so a request for 400 makes it 416 wide.
    SetWindowPos(Handle(), nullptr, 0, 0, Width() + width - ClientWidth(),
                 Height() + height - ClientHeight(), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void Form::CenterOnScreen() {
    // Centred in the whole monitor the form is on, not in its work area, so the taskbar is not
    // allowed for.
    const Rect r = CenteredIn(ToRect(MonitorInfoOf(Handle()).rcMonitor), {Width(), Height()});
    SetWindowPos(Handle(), nullptr, r.left, r.top, 0, 0,
                 SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::Show() {
    ShowWindow(Handle(), SW_SHOW);
    // The focus is set after the window is shown: to the active control if there is one, else to
    // the first tab stop.
    HWND focus = activeControl_ ? activeControl_->Handle() : nullptr;
    if (!focus)
        focus = GetNextDlgTabItem(Handle(), nullptr, FALSE);
    if (focus)
        ::SetFocus(focus);
}

void Form::Hide() {
    ShowWindow(Handle(), SW_HIDE);
}

void Form::SetConstraints(const SizeConstraints& c) {
    constraints_ = c;
    // The default WM_WINDOWPOSCHANGING handling clamps to WM_GETMINMAXINFO.
    SetWindowPos(Handle(), nullptr, 0, 0, Width(), Height(),
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void Form::SetMainMenu(Menu* menu) {
    int w = ClientWidth(), h = ClientHeight();
    mainMenu_ = menu;
    SetMenu(Handle(), menu ? menu->Handle() : nullptr);
    SetClientSize(w, h); // the menu bar does not eat into the designed client area
}

void Form::MenuChanged() {
    if (mainMenu_ && Handle())
        DrawMenuBar(Handle());
}

void Form::SetDefaultButton(Button* b) {
    // The old button gets its plain border back before the new one gets the heavy one. The style
    // is just the look; Enter finds the button through OnGetDefId. Null leaves the form without a
    // default button.
    if (defaultButton_ && defaultButton_->Handle())
        SendMessageA(defaultButton_->Handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    defaultButton_ = b;
    if (b)
        SendMessageA(b->Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

int Form::ShowModal() {
    HWND owner = GetWindow(Handle(), GW_OWNER);
    // An owner that was disabled already, as by an outer modal form, must stay so afterwards; only
    // one that was enabled here is enabled again.
    bool reenable = owner && IsWindowEnabled(owner);
    if (owner)
        EnableWindow(owner, FALSE);
    // A result left from an earlier run would end the loop before its first message.
    modalResult_ = mrNone;
    inModal_ = true;
    Show();
    MSG msg;
    // The loop also ends when the window is destroyed without a result; mrNone is then what the
    // caller gets.
    while (modalResult_ == mrNone && Handle()) {
        BOOL r = GetMessageA(&msg, nullptr, 0, 0);
        // 0 is WM_QUIT, which this loop has now taken from the queue and must post again, or the
        // outer loop would never end; -1 is an error. Both count as cancelled.
        if (r <= 0) {
            if (r == 0)
                PostQuitMessage(static_cast<int>(msg.wParam)); // for the outer loop
            modalResult_ = mrCancel;
            break;
        }
        if (!PreTranslateMessage(msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    inModal_ = false;
    // The owner comes back before we hide, so that it gets the activation.
    if (reenable)
        EnableWindow(owner, TRUE);
    if (Handle())
        ShowWindow(Handle(), SW_HIDE);
    return modalResult_;
}

bool Form::PreTranslate(MSG& msg) {
    if (accel_ && TranslateAcceleratorA(Handle(), accel_.Get(), &msg))
        return true;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
        // Enter on a focused push button clicks that button.
        Button* b = As<Button>(Control::FromHandle(GetFocus()));
        if (b && &b->OwnerForm() == this) {
            b->Click();
            return true;
        }
    }
    if (msg.message == WM_KEYDOWN && IsArrowKey(msg.wParam))
        return MoveWithArrow(msg);
    return IsDialogMessageA(Handle(), &msg) != FALSE;
}

bool Form::IsArrowKey(WPARAM key) {
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

bool Form::MoveWithArrow(MSG& msg) {
    // The dialog manager moves the focus through a group of radio buttons but
    // checks only the automatic kind, which ours are not (see RadioButton):
    // the one an arrow key reaches is clicked, as in standard dialogs.
    HWND before = GetFocus();
    const bool handled = IsDialogMessageA(Handle(), &msg) != FALSE;
    HWND now = GetFocus();
    Control* reached = now != before ? Control::FromHandle(now) : nullptr;
    // A button already checked is not clicked again, so an arrow key that changes nothing sends no
    // click notification.
    if (reached && reached->GetKind() == Kind::RadioButton && IsWindowEnabled(now) &&
        SendMessageA(now, BM_GETCHECK, 0, 0) != BST_CHECKED)
        SendMessageA(now, BM_CLICK, 0, 0);
    return handled;
}

void Form::RebuildAccelerators() {
    std::vector<ACCEL> table;
    for (Action* a : actions_)
        if (a->GetShortCut())
            table.push_back(ShortCutAccel(a->GetShortCut(), static_cast<WORD>(a->Id())));
    accel_.Reset();
    if (table.empty())
        return;
    accel_.Reset(CreateAcceleratorTableA(table.data(), static_cast<int>(table.size())));
    // Without the table no shortcut works; the next change of one tries again.
    if (!accel_)
        ReportException(
            ("The keyboard shortcuts could not be set up. " + SystemErrorText(GetLastError()))
                .c_str());
}

MenuItem* Form::FindMenuItem(int id) {
    if (mainMenu_)
        if (MenuItem* item = mainMenu_->Find(id))
            return item;
    for (auto& c : components_)
        if (Menu* menu = As<Menu>(c.get()))
            if (MenuItem* item = menu->Find(id))
                return item;
    return nullptr;
}

bool Form::DispatchCommand(int id) {
    // A menu item takes precedence over an action of the same id. Both branches return right after
    // the call, so a handler that changes actions_ does not disturb the loop.
    if (MenuItem* item = FindMenuItem(id)) {
        item->Click();
        return true;
    }
    for (Action* a : actions_)
        if (a->Id() == id) {
            a->Execute();
            return true;
        }
    return false;
}

HDC Form::MeasureDc() {
    // Made on first use and kept; the form owns it, so callers must not delete it.
    if (!measureDc_)
        measureDc_.Reset(CreateCompatibleDC(nullptr));
    return measureDc_.Get();
}

void Form::ApplyHintHidePause() {
    hints_.SetHidePause(HintHidePause());
    // Tool bars keep tool tips of their own.
    for (auto& c : components_)
        if (ToolBar* toolBar = As<ToolBar>(c.get()))
            if (HWND bar = toolBar->Handle())
                if (HWND tip = reinterpret_cast<HWND>(SendMessageA(bar, TB_GETTOOLTIPS, 0, 0)))
                    SendMessageA(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, HintHidePause());
}

void Form::ForgetChild(HWND hwnd) noexcept {
    // Windows reuses handles, so one kept after its window is gone could later name a different
    // window and be given the focus in OnActivate.
    if (lastFocus_ == hwnd)
        lastFocus_ = nullptr;
    hints_.Remove(hwnd);
}

void Form::ChildMoved(Control& c) {
    if (ScrollBox* box = As<ScrollBox>(c.ParentControl()))
        box->UpdateRange();
    if (c.GetAlign() != Align::None)
        Realign();
}

void Form::Realign() {
    // Minimised, the client area is empty: laid out for it, every child
    // anchored to the right would lose its width for good (the restore's
    // WM_SIZE lays the form out again).
    if (aligning_ || !Handle() || IsIconic(Handle()))
        return;
    aligning_ = true;
    RECT rc{};
    GetClientRect(Handle(), &rc);
    int top = 0, bottom = rc.bottom;
    Control* client = nullptr;
    for (auto& comp : components_) {
        auto* c = As<Control>(comp.get());
        if (!c || !c->Handle() || c->ParentHandle() != Handle() || !c->Visible())
            continue;
        switch (c->GetAlign()) {
        case Align::Top: {
            const int h = c->AlignedHeight();
            SetWindowPos(c->Handle(), nullptr, 0, top, rc.right, h, SWP_NOZORDER | SWP_NOACTIVATE);
            top += h;
            break;
        }
        case Align::Bottom: {
            const int h = c->AlignedHeight();
            SetWindowPos(c->Handle(), nullptr, 0, bottom - h, rc.right, h,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            bottom -= h;
            break;
        }
        case Align::Client:
            client = c;
            break;
        default:
            break;
        }
    }
    if (client)
        SetWindowPos(client->Handle(), nullptr, 0, top, rc.right, std::max(0, bottom - top),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    aligning_ = false;
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    bool handled = false;
    switch (msg) {
    case WM_COMMAND:
        handled = OnCommand(wp, lp, result);
        break;
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        handled = Control::Reflect(msg, wp, lp, result);
        break;
    case WM_MENUCHAR:
        handled = HandleMenuItemMessage(msg, wp, lp, result);
        break;
    case WM_MEASUREITEM:
        handled = HandleMenuItemMessage(msg, wp, lp, result) ||
                  OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp), result);
        break;
    case WM_DRAWITEM:
        handled = HandleMenuItemMessage(msg, wp, lp, result) ||
                  OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp), result);
        break;
    case DM_GETDEFID:
        return OnGetDefId();
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lp));
        return 0;
    case WM_MOVING:
        handled = OnMoving(*reinterpret_cast<RECT*>(lp), result);
        break;
    case WM_TIMER:
        handled = OnTimer(wp);
        break;
    case WM_ERASEBKGND:
        EraseWithFace(Handle(), reinterpret_cast<HDC>(wp));
        return 1;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        OnColoursChanged();
        break;
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT:
        // All paint the menu bar (a new caption without a WM_NCPAINT).
        if (mainMenu_ && CurrentTheme().Custom()) {
            result = Default(msg, wp, lp);
            PaintMenuBarBackground(Handle());
            return result;
        }
        break;
    case WM_SIZE:
        OnSize(wp);
        return 0;
    case WM_DPICHANGED:
        // Both resolutions are the same; the rectangle is the system's suggestion.
        OnDpiChanged(LOWORD(wp), *reinterpret_cast<const RECT*>(lp));
        return 0;
    case WM_SHOWWINDOW:
        OnShowWindow(wp != 0);
        break;
    case WM_ACTIVATE:
        handled = OnActivate(LOWORD(wp) != WA_INACTIVE);
        break;
    case WM_CLOSE:
        handled = !OnClose();
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        break;
    }
    return handled ? result : Default(msg, wp, lp);
}

bool Form::OnCommand(WPARAM wp, LPARAM lp, LRESULT& result) {
    if (Control::Reflect(WM_COMMAND, wp, lp, result))
        return true;
    // A menu item's or an accelerator's (the action of that id).
    if (lp == 0 && DispatchCommand(LOWORD(wp)))
        return true;
    if (LOWORD(wp) == IDCANCEL && cancelButton_) { // Escape
        cancelButton_->Click();
        return true;
    }
    return false;
}

bool Form::OnMeasureItem(MEASUREITEMSTRUCT& mi, LRESULT& result) {
    if (mi.CtlType != ODT_MENU || !MeasureMenuImage(FindMenuItem(static_cast<int>(mi.itemID)), mi))
        return false;
    result = TRUE;
    return true;
}

bool Form::OnDrawItem(const DRAWITEMSTRUCT& di, LRESULT& result) {
    if (di.CtlType != ODT_MENU || !DrawMenuImage(FindMenuItem(static_cast<int>(di.itemID)), di))
        return false;
    result = TRUE;
    return true;
}

LRESULT Form::OnGetDefId() const {
    // The dialog manager asks for this on Enter; 0 says that there is no default button.
    if (defaultButton_ && defaultButton_->Handle())
        return MAKELRESULT(GetDlgCtrlID(defaultButton_->Handle()), DC_HASDEFID);
    return 0;
}

void Form::OnGetMinMaxInfo(MINMAXINFO& mm) const {
    const SizeConstraints& c = constraints_;
    // A limit of 0 leaves the system's value. A maximum also caps the maximized size: with
    // maxWidth 800 on a screen 1920 wide, the maximized form is 800 wide.
    if (c.minWidth > 0)
        mm.ptMinTrackSize.x = c.minWidth;
    if (c.minHeight > 0)
        mm.ptMinTrackSize.y = c.minHeight;
    if (c.maxWidth > 0) {
        mm.ptMaxTrackSize.x = c.maxWidth;
        mm.ptMaxSize.x = std::min<LONG>(mm.ptMaxSize.x, c.maxWidth);
    }
    if (c.maxHeight > 0) {
        mm.ptMaxTrackSize.y = c.maxHeight;
        mm.ptMaxSize.y = std::min<LONG>(mm.ptMaxSize.y, c.maxHeight);
    }
}

bool Form::OnMoving(RECT& r, LRESULT& result) const {
    if (snapDistance_ <= 0)
        return false;
    // The rectangle is the one the drag is about to use, so changing it in place moves the window.
    // The work area is that of the monitor it is over.
    SnapToEdges(r, MonitorInfoOf(r).rcWork, snapDistance_);
    result = TRUE;
    return true;
}

bool Form::OnTimer(WPARAM id) {
    for (Timer* t : timers_)
        if (static_cast<WPARAM>(t->Id()) == id) {
            if (t->OnTimer)
                t->OnTimer();
            // A timer of ours is used up even without a handler; other ids go on to Default.
            return true;
        }
    return false;
}

void Form::OnSize(WPARAM kind) {
    if (kind == SIZE_MINIMIZED) {
        // Windows takes the focus away from a minimised window's controls:
        // the restore gives it back to the one that had it.
        HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus))
            lastFocus_ = focus;
        minimised_ = true;
    }
    Realign();
    if (OnResize)
        OnResize();
    if (minimised_ && kind != SIZE_MINIMIZED) {
        minimised_ = false;
        // Brought back from the taskbar, the window may be active already
        // and get no WM_ACTIVATE, which would give the focus back.
        OnActivate(true);
    }
}

void Form::OnShowWindow(bool shown) {
    if (shown && OnShow)
        OnShow();
}

bool Form::OnActivate(bool active) {
    // Give the focus back to the control that had it, as dialogs do.
    if (!active) {
        HWND focus = GetFocus();
        // A focus outside this form is not remembered; activation then falls back to the active
        // control.
        lastFocus_ = focus && IsChild(Handle(), focus) ? focus : nullptr;
        return false;
    }
    HWND focus = lastFocus_ && IsWindow(lastFocus_) && IsChild(Handle(), lastFocus_) ? lastFocus_
                 : activeControl_ ? activeControl_->Handle()
                                  : nullptr;
    // Returning true skips the default handling, which would set the focus to the form itself.
    // That is what happens when the control is hidden or disabled.
    if (focus && IsWindowEnabled(focus) && IsWindowVisible(focus)) {
        ::SetFocus(focus);
        return true;
    }
    return false;
}

bool Form::OnClose() {
    // A modal form is not destroyed by closing: the result ends the loop in ShowModal, which hides
    // the window, and OnCloseQuery is not asked.
    if (inModal_) {
        modalResult_ = mrCancel;
        return false;
    }
    return !OnCloseQuery || OnCloseQuery();
}

// Every top-level window hears of a colour change; the first reloads the
// theme and each repaints itself once.
void Form::OnColoursChanged() {
    ReloadTheme();
    if (themeGeneration_ == ThemeGeneration())
        return;
    themeGeneration_ = ThemeGeneration();
    for (const auto& c : components_)
        if (auto* control = As<Control>(c.get()))
            control->ApplyTheme();
        else if (auto* menu = As<Menu>(c.get()))
            menu->ApplyTheme();
    ApplyTitleBarTheme(Handle());
    ThemeChanged();
    RedrawWindow(Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Form::ReloadThemeEverywhere() {
    ReloadTheme(); // also with no form open: the next one is made in it
    // A copy: a form's repaint may open or close no form, but stays safe if one does.
    const std::vector<Form*> forms = All();
    for (Form* f : forms)
        f->OnColoursChanged();
}

// Windows destroys a menu still attached to a window that is being destroyed, so it is detached
// first and its handle stays valid for its owner.
void Form::OnDestroy() {
    // Our menu object owns the menu handle; the tool tips go before the controls.
    SetMenu(Handle(), nullptr);
    hints_.Destroy();
}

} // namespace pg::ui
