#include "ui/menu.h"

#include "ui/form.h"
#include "ui/image_list.h"
#include "ui/menu_paint.h"
#include "ui/theme.h"

#include <algorithm>

namespace pg::ui {
namespace {
void Insert(HMENU menu, int id, bool separator, int position) {
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_ID | MIIM_FTYPE;
    mii.fType = separator ? MFT_SEPARATOR : MFT_STRING;
    mii.wID = static_cast<UINT>(id);
    // A position outside the menu means the end: with 3 items, both -1 and 7 become 3. The TRUE
    // below makes the system read the number as a position, not as an id.
    const int count = GetMenuItemCount(menu);
    InsertMenuItemA(menu, static_cast<UINT>(position < 0 || position > count ? count : position),
                    TRUE, &mii);
}
} // namespace

MenuItem::MenuItem(Form& form, HMENU parent, int id, Action* action, const std::string& caption,
                   int position)
    : form_(form), parent_(parent), id_(id), action_(action), caption_(caption) {
    // Only an item without an action can be a separator; an action captioned "-" still makes a
    // text item. The entry goes in without text, and Update below fills it.
    Insert(parent_, id_, !action && caption == "-", position);
    if (action_)
        action_->AddClient(this);
    Update();
}

MenuItem::~MenuItem() {
    // action_ is null here when the action went first, since ActionGone cleared it.
    if (action_)
        action_->RemoveClient(this);
}

// Copies the action's state into the item's own fields, so all reads must come before action_ is
// cleared.
void MenuItem::ActionGone() {
    // Keep showing what the action last said.
    caption_ = action_->Caption();
    checked_ = action_->Checked();
    enabled_ = action_->Enabled();
    // A shortcut set on the item itself wins over the action's. Marking the copy as set makes
    // DisplayText use it from now on.
    if (!shortcutSet_) {
        shortcut_ = action_->GetShortCut();
        shortcutSet_ = true;
    }
    action_ = nullptr;
}

std::string MenuItem::Caption() const {
    return action_ ? action_->Caption() : caption_;
}
bool MenuItem::Checked() const {
    return action_ ? action_->Checked() : checked_;
}

std::string MenuItem::DisplayText() const {
    // The flag, not the value, tells whether the item overrides: after SetShortCut(0) an item of a
    // Ctrl+D action shows no shortcut.
    ShortCut sc = shortcutSet_ ? shortcut_ : action_ ? action_->GetShortCut() : 0;
    std::string text = Caption();
    if (sc)
        text.append("\t").append(ShortCutText(sc));
    return text;
}

template <typename Value, typename Arg>
MenuItem& MenuItem::SetShown(Value& own, const Value& value, Action& (Action::*actionSetter)(Arg)) {
    if (action_ && actionSetter)
        (action_->*actionSetter)(value);
    else
        own = value;
    Update();
    return *this;
}

MenuItem& MenuItem::SetCaption(const std::string& s) {
    return SetShown(caption_, s, &Action::SetCaption);
}
MenuItem& MenuItem::SetShortCut(ShortCut sc) {
    shortcutSet_ = true;
    return SetShown(shortcut_, sc);
}
MenuItem& MenuItem::SetChecked(bool on) {
    return SetShown(checked_, on, &Action::SetChecked);
}
MenuItem& MenuItem::SetEnabled(bool on) {
    return SetShown(enabled_, on, &Action::SetEnabled);
}
MenuItem& MenuItem::SetRadioItem(bool on) {
    return SetShown(radio_, on);
}
MenuItem& MenuItem::SetImageIndex(int i) {
    imageSet_ = true;
    return SetShown(imageIndex_, i);
}

int MenuItem::ImageIndex() const {
    return imageSet_ ? imageIndex_ : action_ ? action_->ImageIndex() : -1;
}

void MenuItem::SetImages(ImageList* images) {
    // Kept for later as well: Add hands images_ to items created after this call.
    images_ = images;
    for (auto& i : items_)
        i->SetImages(images);
    Update();
}

MenuItem& MenuItem::SetDefault(bool on) {
    return SetShown(default_, on);
}

bool MenuItem::IsSeparator() const {
    return !action_ && caption_ == "-";
}

bool MenuItem::InBar() const {
    return form_.Handle() && GetMenu(form_.Handle()) == parent_;
}

MenuItemLook MenuItem::Look() const {
    return MenuItemLook{.text = IsSeparator() ? std::string() : DisplayText(),
                        .separator = IsSeparator(),
                        .bar = InBar(),
                        .checked = Checked(),
                        .radio = radio_,
                        .isDefault = default_,
                        .subMenu = sub_ != nullptr,
                        .images = images_,
                        .image = ImageIndex(),
                        .dpi = form_.Dpi()};
}

void MenuItem::Update() {
    // In a custom theme the owner window draws the whole item (HandleMenuItemMessage).
    const bool drawn = CurrentTheme().Custom();
    if (IsSeparator()) {
        if (!drawn && !ownerDrawn_)
            return; // separators show nothing
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE | MIIM_DATA;
        mii.fType = MFT_SEPARATOR | (drawn ? MFT_OWNERDRAW : 0);
        mii.dwItemData = reinterpret_cast<ULONG_PTR>(this);
        SetMenuItemInfoA(parent_, static_cast<UINT>(id_), FALSE, &mii);
        ownerDrawn_ = drawn;
        return;
    }
    std::string text = DisplayText();
    bool enabled = action_ ? action_->Enabled() : enabled_;
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_BITMAP | MIIM_DATA;
    // The owner window draws the image (WM_MEASUREITEM / WM_DRAWITEM).
    mii.hbmpItem = !drawn && images_ && ImageIndex() >= 0 ? HBMMENU_CALLBACK : nullptr;
    mii.fType = MFT_STRING | (radio_ ? MFT_RADIOCHECK : 0) | (drawn ? MFT_OWNERDRAW : 0);
    mii.dwItemData = reinterpret_cast<ULONG_PTR>(this);
    ownerDrawn_ = drawn;
    mii.fState =
        (Checked() ? MFS_CHECKED : 0) | (enabled ? 0 : MFS_DISABLED) | (default_ ? MFS_DEFAULT : 0);
    mii.dwTypeData = text.data();
    SetMenuItemInfoA(parent_, static_cast<UINT>(id_), FALSE, &mii);
    if (default_)
        SetMenuDefaultItem(parent_, static_cast<UINT>(id_), FALSE);
    else if (GetMenuDefaultItem(parent_, FALSE, 0) == static_cast<UINT>(id_))
        SetMenuDefaultItem(parent_, static_cast<UINT>(-1), FALSE);
    form_.MenuChanged();
}

void MenuItem::MakeSubMenu() {
    sub_ = CreatePopupMenu();
    ApplyMenuBackground(sub_);
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_SUBMENU;
    mii.hSubMenu = sub_;
    SetMenuItemInfoA(parent_, static_cast<UINT>(id_), FALSE, &mii);
}

void MenuItem::ApplyTheme() {
    if (sub_)
        ApplyMenuBackground(sub_);
    Update();
    for (auto& i : items_)
        i->ApplyTheme();
}

MenuItem& MenuItem::Add(Action& action) {
    return AddItem(&action, "");
}

MenuItem& MenuItem::Add(const std::string& caption) {
    return AddItem(nullptr, caption);
}

MenuItem& MenuItem::AddItem(Action* action, const std::string& caption) {
    if (!sub_) {
        MakeSubMenu();
    }
    items_.push_back(std::make_unique<MenuItem>(form_, sub_, form_.NextId(), action, caption));
    if (images_)
        items_.back()->SetImages(images_);
    return *items_.back();
}

MenuItem& MenuItem::AddSeparator() {
    return Add("-");
}

void MenuItem::Click() {
    // An item with an action never runs its own OnClick, and enabled_ counts only without an
    // action.
    if (action_)
        action_->Execute();
    else if (enabled_ && OnClick)
        OnClick();
}

// Searches depth first, so an item deep in a submenu is found from the top menu.
MenuItem* MenuItem::Find(int id) {
    if (id == id_)
        return this;
    for (auto& i : items_)
        if (MenuItem* m = i->Find(id))
            return m;
    return nullptr;
}

Menu::Menu(Form& form, bool popup)
    : Component(Kind::Menu), form_(form), popup_(popup),
      menu_(popup ? CreatePopupMenu() : CreateMenu()) {
    ApplyMenuBackground(menu_.Get());
}

void Menu::ApplyTheme() {
    ApplyMenuBackground(menu_.Get());
    for (auto& i : items_)
        i->ApplyTheme();
    form_.MenuChanged();
}

MenuItem& Menu::Insert(size_t position, Action& action) {
    // The limit keeps items_ and the system menu in the same order: with 3 items, position 9
    // inserts at 3 in both.
    const size_t at = std::min(position, items_.size());
    auto item = std::make_unique<MenuItem>(form_, menu_.Get(), form_.NextId(), &action, "",
                                           static_cast<int>(at));
    if (images_)
        item->SetImages(images_);
    return **items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
}

MenuItem& Menu::Add(Action& action) {
    return AddItem(&action, "");
}

MenuItem& Menu::Add(const std::string& caption) {
    return AddItem(nullptr, caption);
}

MenuItem& Menu::AddItem(Action* action, const std::string& caption) {
    items_.push_back(
        std::make_unique<MenuItem>(form_, menu_.Get(), form_.NextId(), action, caption));
    if (images_)
        items_.back()->SetImages(images_);
    return *items_.back();
}

MenuItem& Menu::AddSeparator() {
    return Add("-");
}

MenuItem* Menu::Find(int id) {
    for (auto& i : items_)
        if (MenuItem* m = i->Find(id))
            return m;
    return nullptr;
}

void Menu::SetImages(ImageList& images) {
    images_ = &images;
    for (auto& i : items_)
        i->SetImages(&images);
}

bool Menu::Popup(int x, int y, HWND owner) {
    if (!owner)
        owner = form_.Handle();
    // Without the foreground the menu would not close when clicked elsewhere.
    SetForegroundWindow(owner);
    // TPM_RETURNCMD gives back the chosen id instead of sending a command message; 0 means the
    // menu was dismissed, so no item may have id 0.
    int id = static_cast<int>(
        TrackPopupMenuEx(menu_.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, owner, nullptr));
    // An empty message makes the owner's queue turn over after tracking; without it the next popup
    // may close as soon as it opens.
    PostMessageA(owner, WM_NULL, 0, 0);
    if (id == 0)
        return false;
    if (MenuItem* item = Find(id))
        item->Click();
    return true;
}

bool HandleMenuItemMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_MEASUREITEM: {
        auto& mi = *reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        const auto* item = reinterpret_cast<const MenuItem*>(mi.itemData);
        if (mi.CtlType != ODT_MENU || !item || !item->OwnerDrawn())
            return false;
        MeasureMenuItem(item->Look(), mi);
        result = TRUE;
        return true;
    }
    case WM_DRAWITEM: {
        const auto& di = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        const auto* item = reinterpret_cast<const MenuItem*>(di.itemData);
        if (di.CtlType != ODT_MENU || !item || !item->OwnerDrawn())
            return false;
        DrawMenuItem(item->Look(), di);
        result = TRUE;
        return true;
    }
    case WM_MENUCHAR:
        // Owner-drawn items keep their texts, but not every system looks for
        // mnemonics in them.
        if (!CurrentTheme().Custom())
            return false;
        result = MenuCharAnswer(reinterpret_cast<HMENU>(lp), static_cast<char>(LOWORD(wp)));
        return HIWORD(result) != MNC_IGNORE;
    default:
        return false;
    }
}

bool MeasureMenuImage(const MenuItem* item, MEASUREITEMSTRUCT& mi) {
    if (!item || !item->Images())
        return false;
    // These sizes stay in force if the image list cannot tell its own.
    int w = 16, h = 16;
    ImageList_GetIconSize(item->Images()->Get(), &w, &h);
    mi.itemWidth = static_cast<UINT>(w);
    mi.itemHeight = static_cast<UINT>(h);
    return true;
}

bool DrawMenuImage(const MenuItem* item, const DRAWITEMSTRUCT& di) {
    if (!item || !item->Images() || item->ImageIndex() < 0)
        return false;
    int w = 16, h = 16;
    ImageList_GetIconSize(item->Images()->Get(), &w, &h);
    // Centres the image in the row: for a row from 10 to 32 and an image 16 high, y is 10 + (22 -
    // 16) / 2 = 13.
    const int y = di.rcItem.top + (di.rcItem.bottom - di.rcItem.top - h) / 2;
    const UINT style = ILD_TRANSPARENT | ((di.itemState & ODS_DISABLED) ? ILD_BLEND50 : 0);
    ImageList_Draw(item->Images()->Get(), item->ImageIndex(), di.hDC, di.rcItem.left, y, style);
    return true;
}

} // namespace pg::ui
