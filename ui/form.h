#pragma once
// A top-level window that owns its components (controls, actions, menus,
// timers, image lists) in creation order, with size constraints, snapping to
// the work area, modal showing with default and cancel buttons, keyboard
// shortcuts from its actions and one tool tip control for all its hints.
#include "core/common/dpi.h"
#include "ui/action.h"
#include "ui/app.h"
#include "ui/component.h"
#include "ui/control.h"
#include "ui/handle.h"
#include "ui/hint_tip.h"
#include "ui/theme.h"
#include "ui/window.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pg::ui {

class Button;
class Menu;
class MenuItem;
class Timer;

// Results of a modal form; the values of IDOK and IDCANCEL.
enum ModalResultCode { mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL };

struct FormParams {
    const char* className = "PgForm";
    std::string caption;
    HWND owner = nullptr; // the owner window; null for an unowned top-level window
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    int left = CW_USEDEFAULT, top = CW_USEDEFAULT;
    int clientWidth = 300, clientHeight = 200;
    HFONT font = nullptr; // the message font at the form's Dpi() when null (MessageFont)
    HICON icon = nullptr; // class icon (not owned)

    // A fixed dialog frame with a system menu (no minimise or maximise box).
    static constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    static constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
};

// Outer-size limits in pixels; 0 means no limit.
struct SizeConstraints {
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};

class Form : public Window {
  public:
    Form();
    ~Form() override;

    // Creates the window; components may be added afterwards.
    void Create(const FormParams& p);
    static Form* FromHandle(HWND hwnd);     // a live form of ours, or null
    static const std::vector<Form*>& All(); // every live form
    // After the theme's choice changed (SetThemeChoice): the theme is read
    // again and every live form repainted in it.
    static void ReloadThemeEverywhere();

    // Components, owned by the form, in creation order.
    template <typename T, typename... A> T& Add(A&&... args) {
        auto c = std::make_unique<T>(*this, std::forward<A>(args)...);
        T& ref = *c;
        components_.push_back(std::move(c));
        Added(ref);
        return ref;
    }
    Action& AddAction();
    Timer& AddTimer();
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Frees a component; for a control also every component inside it.
    void Free(Component& c);
    const std::vector<Action*>& Actions() const { return actions_; }

    std::string Caption() const;
    void SetCaption(const std::string& s) { SetWindowTextA(Handle(), s.c_str()); }
    HFONT Font() const { return font_; }
    // Pixels per inch that every length of this form and its controls is
    // scaled by, and its fonts made at: the screen's (ScreenDpi) unless set.
    // Set it before Create, or before laying the form out again when its
    // window moved to a screen of another resolution.
    int Dpi() const { return dpi_; }
    void SetDpi(int dpi) { dpi_ = dpi > 0 ? dpi : ScreenDpi(); }
    // Before Create: the form opens on `monitor`, at its resolution (Dpi())
    // and, unless FormParams places it, at its work area's top left corner.
    void OpenOn(HMONITOR monitor);
    // A length designed at 96 pixels per inch, at Dpi().
    int Scaled(int designed) const { return ScaleByDpi(designed, dpi_); }
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetBounds(int left, int top, int width, int height);
    void SetClientSize(int width, int height);
    void CenterOnScreen();
    bool Visible() const { return Handle() && IsWindowVisible(Handle()); }
    void Show();
    void Hide();

    const SizeConstraints& Constraints() const { return constraints_; }
    // Takes effect at once: a window outside the limits is resized into them.
    void SetConstraints(const SizeConstraints& c);
    // Snaps to the work area's edges within "distance" pixels while the user
    // moves the window (0 turns it off).
    void SetScreenSnap(int distance) { snapDistance_ = distance; }

    void SetMainMenu(Menu* menu);
    // Enter clicks the default button, Escape the cancel button.
    void SetDefaultButton(Button* b);
    void SetCancelButton(Button* b) { cancelButton_ = b; }
    // Focus when the form is shown; the first control in tab order when null.
    void SetActiveControl(Control* c) { activeControl_ = c; }

    // Shows the form, disables its owner and runs a message loop until a
    // result is set (a button's result, Close, Escape); hides it and returns that result.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    bool InModal() const { return inModal_; }

    std::function<void()> OnShow;
    std::function<void()> OnResize;
    // A close request (WM_CLOSE) outside a modal loop; return false to keep the window.
    std::function<bool()> OnCloseQuery;

    // Accelerators, dialog keys; true when the message was consumed.
    virtual bool PreTranslate(MSG& msg);

    // For the components of this form.
    // Command ids (menu items, actions, timers, tool buttons): 100 to 0x7FFF,
    // since WM_COMMAND carries 16 bits. Throws when they run out.
    int NextId();
    // Child-window ids, recycled from 0x8000 up: rebuilt panels keep asking for new ones.
    int NextControlId();
    void RebuildAccelerators();
    // The hint of any window inside the form; its tool goes with the window.
    void SetToolTip(HWND tool, const std::string& text) { hints_.Set(tool, text); }
    const HintTip& Hints() const { return hints_; }
    HWND ToolTipWindow() const { return hints_.Handle(); }
    // A screen-compatible memory DC for measuring texts: a window's DC under
    // Wine realises the font for X at every selection, a memory DC does not.
    HDC MeasureDc();
    void ApplyHintHidePause();
    void Realign();
    void ChildMoved(Control& c);
    void ForgetChild(HWND hwnd) noexcept;
    void MenuChanged();
    void ReportException(const char* what) noexcept { ReportEscaped(*this, what); }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnHandleDestroyed() override;
    // WM_DPICHANGED: the window is now on a screen of `dpi` pixels per inch.
    // ApplyDpi, then the window takes the suggested rectangle. A form with a
    // layout of its own lays it out again after calling this.
    virtual void OnDpiChanged(int dpi, const RECT& suggested);
    // The form's resolution, font and hints at `dpi`, and every control that
    // had the form's font gets the new one; a derived form scales what it
    // sized itself, after calling this.
    virtual void ApplyDpi(int dpi);
    // The theme was reloaded with other colours: every window of the form is
    // repainted after this. A form whose pictures hold theme colours (graphs,
    // charts) draws them anew here.
    virtual void ThemeChanged() {}

  private:
    void Added(Component& c);
    bool DispatchCommand(int id);
    static bool IsArrowKey(WPARAM key);
    bool MoveWithArrow(MSG& msg);
    MenuItem* FindMenuItem(int id);
    // One handler per message; true when the message was handled (result set).
    bool OnCommand(WPARAM wp, LPARAM lp, LRESULT& result);
    bool OnMeasureItem(MEASUREITEMSTRUCT& mi, LRESULT& result);
    bool OnDrawItem(const DRAWITEMSTRUCT& di, LRESULT& result);
    LRESULT OnGetDefId() const;
    void OnGetMinMaxInfo(MINMAXINFO& mm) const;
    bool OnMoving(RECT& r, LRESULT& result) const;
    bool OnTimer(WPARAM id);
    void OnSize(WPARAM kind);
    void OnShowWindow(bool shown);
    bool OnActivate(bool active);
    // False when the form stays open (a modal form ends its loop instead).
    bool OnClose();
    void OnDestroy();
    void OnColoursChanged();
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Action*> actions_;
    std::vector<Timer*> timers_;
    HFONT font_ = nullptr;
    bool defaultFont_ = true; // the message font at the form's resolution, not the creator's
    int dpi_ = ScreenDpi();
    HMONITOR monitor_ = nullptr; // the one to open on, when chosen
    SizeConstraints constraints_;
    int snapDistance_ = 0;
    Menu* mainMenu_ = nullptr;
    Button* defaultButton_ = nullptr;
    Button* cancelButton_ = nullptr;
    Control* activeControl_ = nullptr;
    HWND lastFocus_ = nullptr;
    bool minimised_ = false; // since the last WM_SIZE of SIZE_MINIMIZED
    UniqueAccel accel_;
    HintTip hints_{*this};
    UniqueMemDc measureDc_;
    unsigned themeGeneration_ = ThemeGeneration(); // of the theme the windows were painted in
    int modalResult_ = 0;
    bool inModal_ = false;
    bool aligning_ = false;
    int nextId_ = 100; // below are IDOK, IDCANCEL and friends
    int nextControlId_ = 0x8000;
};

} // namespace pg::ui
