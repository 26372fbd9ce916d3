#pragma once
// Base of every child control: a real window (a common control or a class of
// ours) subclassed so that the object sees its messages. Containers pass the
// notifications of their children (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*) back
// to the child's object, so a control handles its own clicks wherever it sits.
#include <windows.h>

#include "ui/component.h"
#include "ui/subclass.h"

#include <functional>
#include <string>

namespace pg::ui {

class Form;

enum class Align { None, Top, Bottom, Client };

class Control : public Component {
  public:
    Control(Form& form, Kind kind) : Component(kind), form_(form) {}
    ~Control() override;
    static bool OfKind(Kind k) { return IsControlKind(k); }

    HWND Handle() const { return hwnd_; }
    Form& OwnerForm() const { return form_; }
    HWND ParentHandle() const { return hwnd_ ? GetParent(hwnd_) : nullptr; }
    // The control object of the parent window, or null when the parent is a form.
    Control* ParentControl() const { return FromHandle(ParentHandle()); }
    // The object of a window made by this layer, or null.
    static Control* FromHandle(HWND hwnd);

    // Position in the parent's client coordinates.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

    std::string Text() const;
    virtual void SetText(const std::string& text);
    bool Enabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }
    void SetEnabled(bool on);
    bool Visible() const { return hwnd_ && (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE); }
    void SetVisible(bool on);
    HFONT Font() const { return font_; }
    virtual void SetFont(HFONT font);
    void SetFocus();
    void SetTabStop(bool on);
    // Moves the control to place "index" among its siblings (Tab follows this order).
    void SetTabOrder(int index);

    // The tool tip; a carriage return separates lines. Empty removes it.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);

    // Placement that follows the parent's size: aligned to an edge of the form
    // (Align), or keeping the distance to the parent's right edge (anchor right).
    Align GetAlign() const { return align_; }
    void SetAlign(Align a);
    void SetAnchorRight(bool on) { anchorRight_ = on; }
    // The height the control takes when aligned to the top or the bottom of
    // its form: its window's, unless it measures itself (the bars do).
    virtual int AlignedHeight() { return Height(); }

    std::function<void()> OnClick;

    // Sends a notification from a container to the child it names; false when
    // no object of ours took it.
    static bool Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    // The theme changed: a control that keeps colours of its own (a list's
    // background) takes the new ones. Its window is repainted afterwards.
    virtual void ApplyTheme() {}

  protected:
    // Creates the window as a child of "parent" (the form's when null), with a
    // fresh control id, the form's font, and this object behind it.
    void CreateControl(const char* cls, const std::string& text, DWORD style, DWORD exStyle,
                       HWND parent, int x, int y, int w, int h);
    virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Default(UINT msg, WPARAM wp, LPARAM lp);
    // A WM_COMMAND about this control ("id" is the item, for tool bars).
    virtual bool OnCommand(WORD /*code*/, WORD /*id*/) { return false; }
    virtual bool OnNotify(NMHDR* /*hdr*/, LRESULT& /*result*/) { return false; }
    // Colours for a static or button face; null keeps the default.
    virtual HBRUSH OnCtlColor(HDC /*dc*/) { return nullptr; }
    // Called after the window is gone (WM_NCDESTROY).
    virtual void OnHandleDestroyed() {}
    // Adjusts right-anchored children after the client width changed.
    void AnchorChildren(int oldWidth, int newWidth);

  private:
    static LRESULT Hooked(void* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                          const Subclass::Next& next) noexcept;
    Form& form_;
    HWND hwnd_ = nullptr;
    Subclass subclass_; // the first handler of the window, attached as it is made
    HFONT font_ = nullptr;
    std::string hint_;
    Align align_ = Align::None;
    bool anchorRight_ = false;
    int lastClientWidth_ = 0;
};

} // namespace pg::ui
