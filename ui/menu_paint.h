#pragma once
// Menus in a custom theme (dark, high contrast): the system draws menus in
// its own colours whatever the theme, so their items are owner-drawn there
// and drawn here, and their background is the theme's face. Items keep
// their texts as strings (assistive technology and mnemonics read them).
#include <windows.h>

#include <string>

namespace pg::ui {

class ImageList;

// What an item shows.
struct MenuItemLook {
    std::string text; // caption with its '&' mnemonic, then a tab and the shortcut text
    bool separator = false;
    bool bar = false; // a title of the menu bar
    bool checked = false, radio = false, isDefault = false, subMenu = false;
    ImageList* images = nullptr;
    int image = -1;
    int dpi = 96;
};

void MeasureMenuItem(const MenuItemLook& look, MEASUREITEMSTRUCT& mi);
void DrawMenuItem(const MenuItemLook& look, const DRAWITEMSTRUCT& di);

// The menu's background: the theme's face in a custom theme, the system's otherwise.
void ApplyMenuBackground(HMENU menu);

// Paints what of `window`'s menu bar no item covers, and the line between
// the bar and the client area, in the theme's face: not every system fills
// the bar with the menu's background. Nothing in the System look.
void PaintMenuBarBackground(HWND window);

// The item of `menu` whose mnemonic is `key` (WM_MENUCHAR's answer), 0 for none.
LRESULT MenuCharAnswer(HMENU menu, char key);

} // namespace pg::ui
