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
    // a label in a designed box, grown, that then sizes itself to its text
    // (one aligned right keeps its right edge);
    std::unique_ptr<layout::Leaf> Text(Label& label, layout::Size designed) const;
    // a word-wrapped label its designed width and the height its lines take;
    std::unique_ptr<layout::Leaf> Paragraph(Label& label, layout::Size designed) const;
    // a check box or radio button its designed size grown, and in a font
    // other than the design's at least its square and text (Wine draws the
    // design's check boxes narrower than GDI measures their texts: there the
    // design is kept as it is);
    std::unique_ptr<layout::Leaf> Check(Control& c, layout::Size designed) const;
    // a push button (or anything else) its designed size, grown by
    // its text (or by that of `textOf`, a window that stands in it);
    std::unique_ptr<layout::Leaf> Grown(HWND window, layout::Size designed,
                                        HWND textOf = nullptr) const;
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

    // Puts `window` at the design box `box`, scaled to the form's resolution.
    void Place(HWND window, const layout::Box& box) const;

  private:
    Form& form_;
};

// A label in a window laid out in its own pixels (lengths scaled already, as
// an adapter panel's lines): the size its text gives it, placed at its box's
// top left corner.
std::unique_ptr<layout::Leaf> TextInPixels(Label& label);

} // namespace pg::ui
