#pragma once
// The one tool tip of a form and every tool it holds: the window, made with
// the first hint, and a record of the tools, so that a tool goes in one way
// whether its hint is emptied, its window is destroyed or the form goes.
#include <windows.h>

#include "ui/handle.h"
#include "ui/subclass.h"

#include <string>
#include <unordered_map>

namespace pg::ui {

class Form;

class HintTip {
  public:
    explicit HintTip(Form& form) : form_(form) {}
    ~HintTip() { Destroy(); }
    HintTip(const HintTip&) = delete;
    HintTip& operator=(const HintTip&) = delete;

    // The tool tip window; null until the first hint.
    HWND Handle() const { return window_.Get(); }
    // `tool` shows `text` (a carriage return separates lines); empty removes
    // its tool. A control of the form passes its own mouse messages (Relay)
    // and its destruction (Remove, through Form::ForgetChild); any other
    // window gets a handler of ours for both.
    void Set(HWND tool, const std::string& text);
    // Takes the tool of `tool` out, if there is one.
    void Remove(HWND tool) noexcept;
    // A mouse message of a tool, for the tool tip to see.
    void Relay(HWND tool, UINT msg, WPARAM wp, LPARAM lp) const noexcept;
    // The form's font, and line breaks at a width for `dpi` pixels per inch.
    void SetLook(HFONT font, int dpi);
    void SetHidePause(int ms);
    // Every tool and then the window go (the form's WM_DESTROY).
    void Destroy() noexcept;

  private:
    // Relays a watched window's mouse messages and takes its tool out at
    // its WM_DESTROY.
    static LRESULT Watch(void* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                         const Subclass::Next& next) noexcept;
    // Answers the tool tip's question of the window under the pointer with
    // a greyed tool where there is one (the system's answer skips them).
    static LRESULT Tip(void* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                       const Subclass::Next& next) noexcept;
    // The greyed tool shown at `screen`, or null.
    HWND GreyedToolAt(POINT screen) const;
    bool Create();
    Form& form_;
    UniqueWindow window_;
    Subclass tipSubclass_;
    // Every tool, by its window, with the handler that watches it; none for
    // a control of the form, which relays itself.
    std::unordered_map<HWND, Subclass> tools_;
    std::string text_; // kept: hints of statistics change on timer ticks
};

} // namespace pg::ui
