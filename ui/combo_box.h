#pragma once
// A drop-down list (COMBOBOX of style CBS_DROPDOWNLIST): a choice of texts,
// none typed in. ItemIndex -1 selects none.
#include "ui/control.h"

#include <functional>
#include <string>

namespace pg::ui {

class ComboBox : public Control {
  public:
    // `listHeight` is the height of the dropped-down list; the closed box
    // takes the height its font gives it.
    ComboBox(Form& form, HWND parent, int left, int top, int width, int listHeight);

    void AddItem(const std::string& text);
    void Clear();
    int Count() const;
    std::string Item(int index) const;
    int ItemIndex() const;
    void SetItemIndex(int index);

    // The user picked another item.
    std::function<void()> OnChange;

  protected:
    bool OnCommand(WORD code, WORD id) override;
    // In a custom theme the closed box is drawn by us: the system's drop
    // button stays light whatever the colours asked for.
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void PaintInTheme();
};

} // namespace pg::ui
