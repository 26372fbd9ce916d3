#pragma once
// Commands shared by menu items and tool buttons: caption, hint, shortcut,
// image, checked state and handler live in the action, and every item bound
// to it shows the action's state.
#include "ui/component.h"
#include "ui/shortcut.h"

#include <functional>
#include <string>
#include <vector>

namespace pg::ui {

class Action;
class Form;

// Something that shows an action (a menu item, a tool button).
class ActionClient {
  public:
    virtual void ActionChanged() = 0;
    virtual void ActionGone() = 0;

  protected:
    ~ActionClient() = default;
};

class Action : public Component {
  public:
    Action(Form& form, int id);
    ~Action() override;
    static bool OfKind(Kind k) { return k == Kind::Action; }

    int Id() const { return id_; }
    const std::string& Caption() const { return caption_; }
    const std::string& Hint() const { return hint_; }
    ShortCut GetShortCut() const { return shortcut_; }
    int ImageIndex() const { return imageIndex_; }
    bool Checked() const { return checked_; }
    bool Enabled() const { return enabled_; }
    bool AutoCheck() const { return autoCheck_; }
    int GroupIndex() const { return groupIndex_; }

    Action& SetCaption(const std::string& s);
    Action& SetHint(const std::string& s);
    // Also rebuilds the form's accelerator table.
    Action& SetShortCut(ShortCut sc);
    Action& SetImageIndex(int i);
    // Checking an action of a group (GroupIndex > 0) clears the others of that group.
    Action& SetChecked(bool on);
    Action& SetEnabled(bool on);
    Action& SetAutoCheck(bool on);
    Action& SetGroupIndex(int g);

    // Runs the handler (after toggling an auto-check action); false when disabled.
    bool Execute();
    std::function<void(Action&)> OnExecute;

    void AddClient(ActionClient* c) { clients_.push_back(c); }
    void RemoveClient(ActionClient* c);

  private:
    void Changed();
    Form& form_;
    int id_;
    std::string caption_, hint_;
    ShortCut shortcut_ = 0;
    int imageIndex_ = -1;
    bool checked_ = false, enabled_ = true, autoCheck_ = false;
    int groupIndex_ = 0;
    std::vector<ActionClient*> clients_;
};

} // namespace pg::ui
