/*
 * Turns a 16-bit shortcut into the text a menu shows and into an accelerator entry. Both functions
 * split the value alike: key code in the low byte, modifier flags above it.
 */
#include "ui/shortcut.h"

namespace pg::ui {
namespace {
const char* NamedKey(BYTE vk) {
    switch (vk) {
    case VK_BACK:
        return "BkSp";
    case VK_TAB:
        return "Tab";
    case VK_RETURN:
        return "Enter";
    case VK_ESCAPE:
        return "Esc";
    case VK_SPACE:
        return "Space";
    case VK_PRIOR:
        return "PgUp";
    case VK_NEXT:
        return "PgDn";
    case VK_END:
        return "End";
    case VK_HOME:
        return "Home";
    case VK_LEFT:
        return "Left";
    case VK_UP:
        return "Up";
    case VK_RIGHT:
        return "Right";
    case VK_DOWN:
        return "Down";
    case VK_INSERT:
        return "Ins";
    case VK_DELETE:
        return "Del";
    default:
        return nullptr;
    }
}
} // namespace

std::string ShortCutText(ShortCut sc) {
    // Modifiers without a key give no text at all.
    BYTE vk = static_cast<BYTE>(sc & 0xFF);
    if (vk == 0)
        return {};
    std::string text;
    if (sc & kShift)
        text += "Shift+";
    if (sc & kCtrl)
        text += "Ctrl+";
    if (sc & kAlt)
        text += "Alt+";
    // Digit and letter key codes equal their ASCII characters. Function keys count from VK_F1:
    // 0x74 - 0x70 + 1 gives F5.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        text += static_cast<char>(vk);
    else if (vk >= VK_F1 && vk <= VK_F24)
        text.append("F").append(std::to_string(vk - VK_F1 + 1));
    else if (const char* name = NamedKey(vk))
        text += name;
    else {
        // Punctuation and the rest: the keyboard layout's own name for the key.
        char buf[32] = {};
        // GetKeyNameTextA expects the scan code from bit 16 up, as in a key message. A key without
        // a name shows as its number, such as "#233".
        LONG scan = static_cast<LONG>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
        if (GetKeyNameTextA(scan, buf, sizeof buf) > 0)
            text += buf;
        else
            text.append("#").append(std::to_string(vk));
    }
    return text;
}

ACCEL ShortCutAccel(ShortCut sc, WORD command) {
    ACCEL a{};
    a.fVirt = FVIRTKEY;
    if (sc & kShift)
        a.fVirt |= FSHIFT;
    if (sc & kCtrl)
        a.fVirt |= FCONTROL;
    if (sc & kAlt)
        a.fVirt |= FALT;
    // 0x8058 gives key 0x58 with FALT and FVIRTKEY.
    a.key = static_cast<WORD>(sc & 0xFF);
    a.cmd = command;
    return a;
}

} // namespace pg::ui
