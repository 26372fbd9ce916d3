#pragma once
// A container with a vertical scroll bar whose range follows the extent of
// its children (the lowest bottom edge among the visible ones).
#include "ui/control.h"

namespace pg::ui {

class ScrollBox : public Control {
  public:
    explicit ScrollBox(Form& form, HWND parent = nullptr);
    // Recomputes the range; children call it through the form when they move.
    void UpdateRange();
    int Position() const { return pos_; }
    void ScrollTo(int pos);
    // Height of everything inside, in unscrolled coordinates.
    int ContentHeight() const { return extent_; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    int extent_ = 0;
    int pos_ = 0;
    bool pendingUpdate_ = false;
};

} // namespace pg::ui
