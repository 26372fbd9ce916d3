#pragma once
// The plain controls, each a real window: label, group box, image, radio
// button, check box, push button, edit box, bevel and radio group.
#include "ui/bitmap.h"
#include "ui/control.h"
#include "ui/handle.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pg::ui {

enum class TextAlign { Left, Center, Right };

// A STATIC that by default sizes itself to its text, so Width/Height can be read.
class Label : public Control {
  public:
    struct Options {
        TextAlign align = TextAlign::Left;
        bool autoSize = true;
        bool wordWrap = false;
        bool showAccelChar = true; // "&" marks an access key, as in menus
    };
    Label(Form& form, HWND parent, const std::string& caption, int left, int top)
        : Label(form, parent, caption, left, top, Options{}) {}
    Label(Form& form, HWND parent, const std::string& caption, int left, int top, Options o,
          int width = 0, int height = 0);
    void SetText(const std::string& text) override;
    void SetFont(HFONT font) override;
    void SetTextColor(COLORREF c);
    void SetTransparent(bool on);
    void SetCursor(HCURSOR c) { cursor_ = c; }
    void AdjustSize();

  protected:
    void Measure(const char* text, size_t size);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnCommand(WORD code, WORD id) override;
    HBRUSH OnCtlColor(HDC dc) override;

  private:
    Options opt_;
    bool hasColor_ = false;
    bool transparent_ = false;
    COLORREF color_ = 0;
    HCURSOR cursor_ = nullptr;
};

// A BUTTON of style BS_GROUPBOX that is also a container for other controls.
class GroupBox : public Control {
  public:
    GroupBox(Form& form, HWND parent, const std::string& caption, int left, int top, int width,
             int height);

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

// A window painted from a bitmap (or an icon) that it owns.
class Image : public Control {
  public:
    Image(Form& form, HWND parent, int left, int top, int width, int height);
    // The canvas, made to the control's size by Resize (or set whole by SetIcon).
    Bitmap& Canvas() { return bitmap_; }
    // Recreates the canvas at the control's current size, filled with "color".
    void Resize(COLORREF color);
    // The colours of the pictures drawn on it: from the next Resize on, the
    // canvas has them as its colour table (see Bitmap) instead of 32-bit
    // pixels. None (the start): 32 bits.
    void SetColours(std::span<const COLORREF> colours) {
        colours_.assign(colours.begin(), colours.end());
    }
    void SetIcon(UniqueIcon icon);
    HICON Icon() const { return icon_.Get(); }
    void Repaint() { InvalidateRect(Handle(), nullptr, FALSE); }
    // The pointer moved over the image, to (x, y) of its client area.
    std::function<void(int x, int y)> OnMouseMove;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    Bitmap bitmap_;
    std::vector<COLORREF> colours_;
    UniqueIcon icon_;
};

// Base of radio buttons and check boxes.
class CheckControl : public Control {
  public:
    using Control::Control;
    bool Checked() const;
    virtual void SetChecked(bool on);

  protected:
    bool OnCommand(WORD code, WORD id) override;
    bool OnNotify(NMHDR* hdr, LRESULT& result) override;
};

// A radio button; checking one unchecks every other radio button of the same parent.
class RadioButton : public CheckControl {
  public:
    RadioButton(Form& form, HWND parent, const std::string& caption, int left, int top, int width,
                int height, bool captionLeft = false);
    void SetChecked(bool on) override;
};

class CheckBox : public CheckControl {
  public:
    CheckBox(Form& form, HWND parent, const std::string& caption, int left, int top, int width,
             int height);
};

class Button : public Control {
  public:
    static bool OfKind(Kind k) { return k == Kind::Button; }
    Button(Form& form, HWND parent, const std::string& caption, int left, int top, int width,
           int height);
    // A non-zero result closes a modal form with it when the button is clicked.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    void Click();

  protected:
    bool OnCommand(WORD code, WORD id) override;
    bool OnNotify(NMHDR* hdr, LRESULT& result) override;

  private:
    int modalResult_ = 0;
};

class Edit : public Control {
  public:
    Edit(Form& form, HWND parent, int left, int top, int width, int height,
         TextAlign align = TextAlign::Left);
    void SetMaxLength(int n) { SendMessageA(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(n), 0); }
    std::function<void()> OnChange;
    std::function<void()> OnExit;

  protected:
    bool OnCommand(WORD code, WORD id) override;
};

// A sunken frame (SS_ETCHEDFRAME) drawn around other controls.
class Bevel : public Control {
  public:
    Bevel(Form& form, HWND parent, int left, int top, int width, int height);
};

// A group box of radio buttons laid out in columns; ItemIndex -1 selects none.
class RadioGroup : public Control {
  public:
    RadioGroup(Form& form, HWND parent, const std::string& caption, int left, int top, int width,
               int height, const std::vector<std::string>& items, int columns = 1);
    int ItemIndex() const;
    void SetItemIndex(int index);
    RadioButton& Item(size_t i) { return *items_[i]; }
    size_t Count() const { return items_.size(); }
    // The items take the group's font too.
    void SetFont(HFONT font) override;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    // Below the caption, evenly in the columns and rows, at the form's resolution.
    void LayOutItems();
    std::vector<std::unique_ptr<RadioButton>> items_;
    int columns_ = 1;
};

} // namespace pg::ui
