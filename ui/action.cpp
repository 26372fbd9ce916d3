/*
 * Keeps the shared state of a command and tells the registered clients when what they show has
 * changed. Setters of visible state store the value and then call Changed; the auto-check flag and
 * group index notify nobody. Clients are held as raw pointers, so one that dies first must call
 * RemoveClient.
 */
#include "ui/action.h"

#include "ui/form.h"

#include <algorithm>

namespace pg::ui {

Action::Action(Form& form, int id) : Component(Kind::Action), form_(form), id_(id) {}

Action::~Action() {
    // ActionGone must not call RemoveClient, which would alter the vector during this walk.
    for (ActionClient* c : clients_)
        c->ActionGone();
}

void Action::RemoveClient(ActionClient* c) {
    clients_.erase(std::remove(clients_.begin(), clients_.end(), c), clients_.end());
}

void Action::Changed() {
    for (ActionClient* c : clients_)
        c->ActionChanged();
}

Action& Action::SetCaption(const std::string& s) {
    caption_ = s;
    Changed();
    return *this;
}
Action& Action::SetHint(const std::string& s) {
    hint_ = s;
    Changed();
    return *this;
}
Action& Action::SetShortCut(ShortCut sc) {
    shortcut_ = sc;
    form_.RebuildAccelerators();
    Changed();
    return *this;
}
Action& Action::SetImageIndex(int i) {
    imageIndex_ = i;
    Changed();
    return *this;
}
Action& Action::SetEnabled(bool on) {
    enabled_ = on;
    Changed();
    return *this;
}
Action& Action::SetAutoCheck(bool on) {
    autoCheck_ = on;
    return *this;
}
Action& Action::SetGroupIndex(int g) {
    groupIndex_ = g;
    return *this;
}

Action& Action::SetChecked(bool on) {
    if (on && groupIndex_ > 0)
        for (Action* other : form_.Actions())
            if (other != this && other->groupIndex_ == groupIndex_ && other->checked_) {
                // With A checked in group 2, checking B clears and notifies A before B changes.
                other->checked_ = false;
                other->Changed();
            }
    if (checked_ != on) {
        checked_ = on;
        Changed();
    }
    return *this;
}

bool Action::Execute() {
    if (!enabled_)
        return false;
    // A grouped action stays checked when run again; an ungrouped one flips. The handler below
    // sees the new state.
    if (autoCheck_)
        SetChecked(groupIndex_ > 0 ? true : !checked_);
    if (OnExecute)
        OnExecute(*this);
    return true;
}

} // namespace pg::ui
