#pragma once
// A small popup menu: items with a caption, an optional shortcut text and a
// handler; one item may be the default (drawn bold). Popup runs the menu
// modally and then the chosen item's handler.
#include "ui/handle.h"

#include <functional>
#include <string>
#include <vector>

namespace pg::shell {

// "Alt+X" and the like for a shortcut stored as flags 0x8000 Alt, 0x4000
// Ctrl, 0x2000 Shift plus a virtual-key code; "" for 0.
std::string ShortCutText(unsigned shortCut);

class PopupMenu {
  public:
    PopupMenu();
    virtual ~PopupMenu() = default;
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // Returns the item's index.
    int AddItem(const std::string& caption, std::function<void()> onClick, unsigned shortCut = 0,
                bool isDefault = false);
    int AddSeparator();
    void SetShortCut(int index, unsigned shortCut);

    HMENU Handle() const { return menu_.Get(); }
    // The object that opened the menu last (set by the opener before Popup).
    const void* PopupComponent = nullptr;

    // Opens the menu at screen point (x, y) for the owner window and runs the
    // handler of the chosen item, if any.
    virtual void Popup(int x, int y, HWND owner);

  private:
    struct Item {
        std::string caption;
        unsigned shortCut = 0;
        std::function<void()> onClick;
    };
    void Refresh(int index);
    pg::ui::UniqueMenu menu_;
    std::vector<Item> items_;
};

} // namespace pg::shell
