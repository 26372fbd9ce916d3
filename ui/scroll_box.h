#pragma once
// A container with a vertical scroll bar whose range follows the extent of
// its children (the lowest bottom edge among the visible ones).
#include "ui/control.h"

namespace pg::ui {

class ScrollBox : public Control {
  public:
    explicit ScrollBox(Form& form, HWND parent = nullptr);
    static bool OfKind(Kind k) { return k == Kind::ScrollBox; }
    // Recomputes the range; children call it through the form when they move.
    // Nothing happens while automatic scrolling is off.
    void UpdateRange();
    // Off: the view goes back to the top without a scroll bar, and children
    // coming, going and moving leave the range alone (a build of many of
    // them walks the children once instead of once per child). On: the
    // range follows the children again and is computed at once.
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool on);
    int Position() const { return pos_; }
    void ScrollTo(int pos);
    // Height of everything inside, in unscrolled coordinates.
    int ContentHeight() const { return extent_; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    // The scroll bar's parts, for a custom theme's own drawing and tracking
    // (the system's draws and tracks in its own colours).
    enum class Part { None, Up, Down, PageUp, PageDown, Thumb };
    Part PartAt(POINT screen) const;
    static int StepOf(Part part); // the step a part takes at each press and repeat
    void Scroll(int code, int trackPos);
    void StartTracking(POINT screen);
    void Track(POINT screen);
    void StopTracking();
    void RepaintBar();
    bool Drawn() const; // the scroll bar is drawn and tracked by us
    void SetRange();    // the scroll bar for extent_
    int extent_ = 0;
    int pos_ = 0;
    bool pendingUpdate_ = false;
    bool autoScroll_ = true;
    Part tracking_ = Part::None;
    int grab_ = 0; // where the thumb was taken, from its top
};

} // namespace pg::ui
