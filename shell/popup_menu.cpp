/*
 * Keeps a native popup menu and a parallel vector of items in step: an item's vector index is also
 * its position in the menu, and its command id is that index plus one. Adding an item appends to
 * both, and Refresh then writes the visible text from the stored caption and shortcut. Popup
 * tracks the menu modally and turns the returned id back into a handler. The shortcut is only
 * shown as text here; this code does not react to the key itself.
 */
#include "shell/popup_menu.h"

namespace pg::shell {

std::string ShortCutText(unsigned shortCut) {
    if (shortCut == 0)
        return {};
    std::string text;
    if (shortCut & 0x4000)
        text += "Ctrl+";
    if (shortCut & 0x2000)
        text += "Shift+";
    if (shortCut & 0x8000)
        text += "Alt+";
    // The low byte is the virtual key: 0x8073 carries the Alt flag and key 0x73, VK_F4, and
    // becomes "Alt+F4".
    unsigned key = shortCut & 0xFF;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        text += static_cast<char>(key);
    else if (key >= VK_F1 && key <= VK_F24)
        text += "F" + std::to_string(key - VK_F1 + 1);
    else {
        // Other keys are named by the keyboard driver. GetKeyNameTextA expects the scan code from
        // bit 16 up, hence the shift; if it finds no name, the text ends after the modifiers.
        char name[64] = {};
        LONG scan = static_cast<LONG>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
        if (GetKeyNameTextA(scan, name, sizeof name) > 0)
            text += name;
    }
    return text;
}

PopupMenu::PopupMenu() : menu_(CreatePopupMenu()) {}

int PopupMenu::AddItem(const std::string& caption, std::function<void()> onClick, unsigned shortCut,
                       bool isDefault) {
    int index = static_cast<int>(items_.size());
    items_.push_back({caption, shortCut, std::move(onClick)});
    // Command ids start at 1: 0 is what TrackPopupMenuEx returns for "nothing chosen".
    AppendMenuA(menu_.Get(), MF_STRING, static_cast<UINT_PTR>(index + 1), "");
    // Refresh addresses the item by index in both the vector and the menu, so it can only run once
    // both entries exist.
    Refresh(index);
    if (isDefault)
        SetMenuDefaultItem(menu_.Get(), static_cast<UINT>(index), TRUE);
    return index;
}

int PopupMenu::AddSeparator() {
    int index = static_cast<int>(items_.size());
    // A separator takes a slot in the vector too; without it, the positions and ids of later items
    // would no longer match.
    items_.push_back({"-", 0, nullptr});
    AppendMenuA(menu_.Get(), MF_SEPARATOR, 0, nullptr);
    return index;
}

void PopupMenu::SetShortCut(int index, unsigned shortCut) {
    // at() throws std::out_of_range on a bad index, before the menu is touched.
    items_.at(static_cast<size_t>(index)).shortCut = shortCut;
    Refresh(index);
}

void PopupMenu::Refresh(int index) {
    const Item& item = items_.at(static_cast<size_t>(index));
    std::string text = item.caption;
    if (item.shortCut)
        text += "\t" + ShortCutText(item.shortCut);
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = text.data();
    SetMenuItemInfoA(menu_.Get(), static_cast<UINT>(index), TRUE, &info);
}

void PopupMenu::Popup(int x, int y, HWND owner) {
    // TPM_RETURNCMD hands the chosen id back as the result instead of posting WM_COMMAND to the
    // owner.
    UINT cmd = static_cast<UINT>(TrackPopupMenuEx(
        menu_.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, owner, nullptr));
    // Lets the menu close properly when the owner is a hidden window.
    PostMessageA(owner, WM_NULL, 0, 0);
    // Id 3 runs items_[2].
    if (cmd >= 1 && cmd <= items_.size()) {
        auto handler = items_[cmd - 1].onClick; // a copy: the handler may change the menu
        if (handler)
            handler();
    }
}

} // namespace pg::shell
