/*
 * Keeps a list of windows with their designed rectangles and moves each one to its rectangle at
 * the form's scale, once when it is added and again for the whole list in PlaceAll.
 */
#include "ui/design.h"

#include "ui/controls.h"
#include "ui/form.h"

namespace pg::ui {

void Design::Add(const Entry& e) {
    entries_.push_back(e);
    Apply(e);
}

void Design::PlaceAll() const {
    // Entries are never removed, so a window destroyed since is skipped before its control pointer
    // is used.
    for (const Entry& e : entries_)
        if (IsWindow(e.window))
            Apply(e);
}

void Design::Apply(const Entry& e) const {
    RECT now{};
    GetWindowRect(e.window, &now);
    const int width = e.width ? form_.Scaled(e.width) : now.right - now.left;
    const int height = e.height ? form_.Scaled(e.height) : now.bottom - now.top;
    const int left = form_.Scaled(e.left), top = form_.Scaled(e.top);
    if (!e.control) {
        SetWindowPos(e.window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    e.control->SetBounds(left, top, width, height);
    if (e.control->GetKind() == Kind::Label)
        static_cast<Label*>(e.control)->AdjustSize();
}

} // namespace pg::ui
