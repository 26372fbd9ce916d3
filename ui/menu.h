#pragma once
// Main menus and popup menus. An item shows its action (caption, shortcut
// text after a tab, check mark, enabled state) or its own settings.
#include <windows.h>

#include "ui/action.h"
#include "ui/component.h"
#include "ui/handle.h"
#include "ui/menu_paint.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pg::ui {

class Form;
class ImageList;

class MenuItem final : public ActionClient {
  public:
    // Appended to `parent`, or inserted at `position` (0 first) when that is not -1.
    MenuItem(Form& form, HMENU parent, int id, Action* action, const std::string& caption,
             int position = -1);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    int Id() const { return id_; }
    Action* GetAction() const { return action_; }
    std::string Caption() const;
    bool Checked() const;
    // The text as shown: caption, then a tab and the shortcut text when there is one.
    std::string DisplayText() const;

    MenuItem& SetCaption(const std::string& s);
    // Overrides the action's shortcut for this item only (0 shows none).
    MenuItem& SetShortCut(ShortCut sc);
    MenuItem& SetChecked(bool on);
    MenuItem& SetEnabled(bool on);
    // Drawn with a round mark instead of a tick when checked.
    MenuItem& SetRadioItem(bool on);
    // The default item of its menu, drawn bold.
    MenuItem& SetDefault(bool on);
    // The image shown beside the caption: the action's unless set here (-1: none).
    MenuItem& SetImageIndex(int i);
    int ImageIndex() const;
    // Where images come from, for this item and those below it.
    void SetImages(ImageList* images);
    ImageList* Images() const { return images_; }

    // Items below this one make it a submenu.
    MenuItem& Add(Action& action);
    MenuItem& Add(const std::string& caption);
    MenuItem& AddSeparator();
    HMENU SubMenu() const { return sub_; }

    void Click();
    std::function<void()> OnClick;

    // This item or one below it with that id, or null.
    MenuItem* Find(int id);

    void ActionChanged() override { Update(); }
    void ActionGone() override;

    // Drawn by its owner window in the theme's colours (a custom theme).
    bool OwnerDrawn() const { return ownerDrawn_; }
    // What the item shows, for that drawing.
    MenuItemLook Look() const;
    // The theme changed: owner-drawn or not, this item and those below it.
    void ApplyTheme();

  private:
    // Sets what the item shows, then shows it: through `actionSetter` on its
    // action when it has one and the action keeps that value, else in `own`.
    template <typename Value, typename Arg = Value>
    MenuItem& SetShown(Value& own, const Value& value,
                       Action& (Action::*actionSetter)(Arg) = nullptr);
    // A new item below this one, showing `action` or, without one, `caption`.
    MenuItem& AddItem(Action* action, const std::string& caption);
    void Update();
    void MakeSubMenu();
    bool IsSeparator() const;
    bool InBar() const;
    Form& form_;
    HMENU parent_;
    HMENU sub_ = nullptr; // owned by parent_'s menu once attached
    int id_;
    Action* action_;
    std::string caption_;
    bool shortcutSet_ = false;
    ShortCut shortcut_ = 0;
    bool checked_ = false, enabled_ = true, radio_ = false, default_ = false;
    bool ownerDrawn_ = false;
    bool imageSet_ = false;
    int imageIndex_ = -1;
    ImageList* images_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

class Menu : public Component {
  public:
    // A menu bar (attach with Form::SetMainMenu) or a popup menu.
    Menu(Form& form, bool popup);
    static bool OfKind(Kind k) { return k == Kind::Menu; }
    HMENU Handle() const { return menu_.Get(); }
    bool IsPopup() const { return popup_; }

    MenuItem& Add(Action& action);
    // The same placed before item `position` (at the end when beyond it).
    MenuItem& Insert(size_t position, Action& action);
    MenuItem& Add(const std::string& caption);
    MenuItem& AddSeparator();
    size_t Count() const { return items_.size(); }
    MenuItem& Item(size_t i) { return *items_[i]; }
    MenuItem* Find(int id);
    // Images for all items; drawn when the menu's owner window is the form.
    void SetImages(ImageList& images);

    // Popup menus: tracks the menu at a screen point with "owner" (the form when
    // null; images are drawn only for the form) receiving its messages, then runs the chosen item.
    // True when one was chosen.
    bool Popup(int x, int y, HWND owner = nullptr);
    // The theme changed: items and background as it asks.
    void ApplyTheme();

  private:
    // A new item at the end, showing `action` or, without one, `caption`.
    MenuItem& AddItem(Action* action, const std::string& caption);
    Form& form_;
    bool popup_;
    ImageList* images_ = nullptr;
    UniqueMenu menu_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

// WM_MEASUREITEM, WM_DRAWITEM and WM_MENUCHAR for items drawn in a custom
// theme, in whichever window owns the menu; false for other items and messages.
bool HandleMenuItemMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

// Owner-drawn menu items: the room and the drawing of an item's image.
// False for no item, or one without images (the system draws it).
bool MeasureMenuImage(const MenuItem* item, MEASUREITEMSTRUCT& mi);
bool DrawMenuImage(const MenuItem* item, const DRAWITEMSTRUCT& di);

} // namespace pg::ui
