#pragma once
// Keyboard shortcuts stored as one 16-bit value: the virtual-key code in the
// low byte plus the flags below (Alt+X is 0x8058), and the text that menus
// show after a tab.
#include <windows.h>

#include <cstdint>
#include <string>

namespace pg::ui {

using ShortCut = std::uint16_t;
constexpr ShortCut kShift = 0x2000;
constexpr ShortCut kCtrl = 0x4000;
constexpr ShortCut kAlt = 0x8000;

constexpr ShortCut MakeShortCut(std::uint8_t vk, ShortCut flags) {
    return static_cast<ShortCut>(vk | flags);
}

// "Ctrl+D", "Alt+X", "F5", "Shift+Ctrl+Del"; empty for 0.
std::string ShortCutText(ShortCut sc);

// The accelerator-table entry for a shortcut (FVIRTKEY and modifiers).
ACCEL ShortCutAccel(ShortCut sc, WORD command);

} // namespace pg::ui
