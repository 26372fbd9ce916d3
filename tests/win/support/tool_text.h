#pragma once
// The text a tool tip holds for one tool, read through the wide call: Wine's
// ANSI one copies at most 80 characters, shorter than some hints.
#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>

namespace pg::test {

// Empty when `tips` has no tool for `tool` on `owner`.
inline std::optional<std::string> ToolText(HWND tips, HWND owner, HWND tool) {
    static wchar_t wide[4096];
    wide[0] = 0;
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = owner;
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    if (!SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)))
        return std::nullopt;
    ti.lpszText = wide;
    SendMessageW(tips, TTM_GETTEXTW, sizeof wide / sizeof wide[0], reinterpret_cast<LPARAM>(&ti));
    static char text[4096];
    text[0] = 0;
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return std::string(text);
}

} // namespace pg::test
