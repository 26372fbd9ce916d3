#pragma once
// The designed places of a form's fixed controls, in pixels at 96 per inch:
// each put at the form's resolution when it is placed, and all of them again
// when that resolution changed (a window moved to a monitor of another).
#include <windows.h>

#include <vector>

namespace pg::ui {

class Control;
class Form;

class Design {
  public:
    explicit Design(const Form& form) : form_(form) {}

    // Puts the control at the designed rectangle scaled to the form's Dpi(); a
    // width of 0 keeps its size. A label that sizes itself to its text is
    // measured again there (one aligned right keeps its right edge).
    template <typename T> T& Place(T& control, int left, int top, int width = 0, int height = 0) {
        Add({control.Handle(), &control, left, top, width, height});
        return control;
    }
    // The same for a window that is no control of ours.
    void Place(HWND window, int left, int top, int width = 0, int height = 0) {
        Add({window, nullptr, left, top, width, height});
    }
    // Everything placed so far, again at the form's Dpi().
    void PlaceAll() const;

  private:
    struct Entry {
        HWND window;
        Control* control; // null for another window
        int left, top, width, height;
    };
    void Add(const Entry& e);
    void Apply(const Entry& e) const;
    const Form& form_;
    std::vector<Entry> entries_;
};

} // namespace pg::ui
