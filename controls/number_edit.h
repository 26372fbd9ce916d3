#pragma once
// TNumberEdit: a single-line edit box for whole numbers. It takes only
// digits from the keyboard, aligns right by default, reads and writes its
// text as `Number`, and can show the number zero-padded to `MaxLength`.
// The box is a real EDIT control; the object watches it through a subclass
// of the box (keys, focus) and of its parent (change notifications).
#include "core/controls/number_text.h"
#include "ui/handle.h"
#include "ui/subclass.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pg::controls {

using pg::NumberEditAlign;

class TNumberEdit {
  public:
    TNumberEdit() = default;
    ~TNumberEdit();
    TNumberEdit(const TNumberEdit&) = delete;
    TNumberEdit& operator=(const TNumberEdit&) = delete;

    // Creates the box as a visible tab stop child of `parent`; returns its handle.
    HWND Create(HWND parent, int x, int y, int width, int height, int id = 0);
    void Destroy();
    HWND Handle() const { return hwnd_.Get(); }

    NumberEditAlign Align() const { return align_; }
    // Stores the alignment and re-creates the window so that its style
    // changes; text, place, font, state and focus carry over.
    void SetAlign(NumberEditAlign align);

    bool PadNumber() const { return rules_.PadNumber(); }
    void SetPadNumber(bool on);

    int MaxLength() const { return rules_.MaxLength(); }
    // Limit of typed characters (0: the control's own limit) and pad width.
    void SetMaxLength(int length);

    // True from a key going down in the box until the next key coming up in it.
    bool KeyHeld() const { return rules_.KeyHeld(); }

    // The text as an integer; -1 when empty or not an integer.
    std::int32_t Number() const;
    // The decimal form of the value (negatives keep their minus sign).
    void SetNumber(std::int32_t value);

    std::string Text() const;
    // Sets the text unless it is already the same (so no change follows).
    void SetText(std::string_view text);

    std::function<void()> OnChange;
    std::function<void()> OnExit;
    std::function<void(WPARAM key)> OnKeyDown;
    std::function<void(WPARAM key)> OnKeyUp;

  private:
    static LRESULT EditProc(void* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                            const ui::Subclass::Next& next) noexcept;
    static LRESULT ParentProc(void* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                              const ui::Subclass::Next& next) noexcept;
    LRESULT HandleEdit(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const ui::Subclass::Next& next);
    HWND CreateWindowFor(HWND parent, const RECT& r, int id, const std::string& text, DWORD style,
                         DWORD exStyle);
    void Detach(HWND hwnd);
    DWORD Style() const;
    void Change();
    void Exit();
    void Reformat();

    ui::UniqueWindow hwnd_;
    HWND parent_ = nullptr;
    ui::Subclass editSubclass_, parentSubclass_;
    NumberEditRules rules_;
    NumberEditAlign align_ = NumberEditAlign::neRight;
    bool quiet_ = false; // destroying: losing the focus runs no exit
};

} // namespace pg::controls
