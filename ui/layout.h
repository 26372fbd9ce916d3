#pragma once
// The row layout of core/layout over a form's windows. Lengths are the
// form's design at 96 pixels per inch; texts are measured in each control's
// font at the form's resolution and taken back to design lengths (rounded
// up, so that scaled again they still hold the text); every box is scaled
// to the form's resolution when it is placed. Measuring and arranging again
// after a change of font or resolution places everything anew.
#include "core/layout/layout.h"

#include <windows.h>

#include <memory>

namespace pg::ui {

class Control;
class Form;
class Label;

class FormLayout {
  public:
    explicit FormLayout(Form& form) : form_(form) {}

    // A design's controls were sized for Tahoma 8: in another font they grow
    // by as much as their own text grows in it (never shrink below the design).
    // A label needs its text (sized to it, as labels are):
    std::unique_ptr<layout::Leaf> Text(Label& label) const;
    // a check box, radio button or push button its designed size, grown;
    std::unique_ptr<layout::Leaf> Grown(HWND window, layout::Size designed) const;
    // an edit box its designed size grown by `chars` digits and a line;
    std::unique_ptr<layout::Leaf> EditBox(HWND edit, layout::Size designed, int chars) const;
    // a drop-down list the height its font gives it (`listHeight`: its open list's);
    std::unique_ptr<layout::Leaf> DropDown(Control& c, int width, int listHeight) const;
    // any other window its designed size.
    std::unique_ptr<layout::Leaf> Fixed(HWND window, layout::Size size) const;
    // A window that holds others (a group box): `inner` in its client area.
    std::unique_ptr<layout::Frame> Holder(HWND window,
                                          std::unique_ptr<layout::Element> inner) const;

    // Measures `root`, arranges it from the top left of the client area and
    // sizes the client area to it.
    void Apply(layout::Element& root) const;
    // Measures `root` and arranges it from the top left of the client area;
    // its size at the design's lengths.
    layout::Size Arrange(layout::Element& root) const;
    // The size `root` takes at the form's resolution, in pixels.
    SIZE Measured(layout::Element& root) const;

    // A length in pixels at the form's resolution as a design length, rounded up.
    int Designed(int pixels) const;
    // The size of `text` in `font`, "&" marks taken out, as design lengths.
    layout::Size TextSize(HFONT font, const char* text) const;
    // The same for a window's own text and font.
    layout::Size TextSize(HWND window) const;
    // How much larger `text` (the window's own when null) is in the window's
    // font than in the design's, as design lengths; nothing where smaller.
    layout::Size Growth(HWND window, const char* text = nullptr) const;

  private:
    void Place(HWND window, const layout::Box& box) const;
    Form& form_;
};

} // namespace pg::ui
