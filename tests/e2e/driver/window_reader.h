#pragma once
// Reads another process's windows the way assistive technology would: every
// child with its class, text and state, the status bar parts, the menu bar,
// and any open error box of that process.
#include <windows.h>

#include <string>
#include <vector>

namespace pg::e2e {

struct ChildInfo {
    HWND hwnd = nullptr;
    HWND parent = nullptr;
    std::string className;
    std::string text;
    int id = 0;
    LONG style = 0;
    bool visible = false;
    bool enabled = false;
    int checked = -1;               // BM_GETCHECK for buttons, -1 for every other class
    RECT rect{};                    // screen coordinates
    std::vector<std::string> parts; // status bars only
};

struct MenuEntry {
    std::vector<std::string> path; // item texts from the menu bar down
    UINT id = 0;
    bool separator = false;
    bool popup = false;
    bool checked = false;
    bool enabled = true;
};

struct ErrorBox {
    HWND hwnd = nullptr;
    HWND owner = nullptr;
    std::vector<std::string> texts; // texts of its STATIC children, in order
};

struct Snapshot {
    bool found = false;
    HWND hwnd = nullptr;
    DWORD pid = 0;
    std::string caption;
    bool visible = false;
    RECT rect{};
    std::vector<std::string> status; // parts of the first status bar
    std::vector<ChildInfo> children;
    std::vector<MenuEntry> menu;
    HMENU menuHandle = nullptr; // Wine hands out the handle but not the items of another process
    bool menuReadable = false;
    std::vector<ErrorBox> errorBoxes;
};

// Text of any window (WM_GETTEXT is marshalled across processes).
std::string WindowText(HWND hwnd);
std::string ClassOf(HWND hwnd);

// Parts of a status bar of another process, read through a buffer in that
// process (SB_GETTEXTA writes into the caller's address space only locally).
std::vector<std::string> StatusBarParts(HWND statusBar);
// Every cell of a list view in report mode, row by row.
std::vector<std::vector<std::string>> ListViewRows(HWND listView);

std::vector<MenuEntry> MenuEntries(HMENU menu);

// Top-level "#32770" windows captioned "Error" that belong to process pid.
std::vector<ErrorBox> ErrorBoxes(DWORD pid);

Snapshot TakeSnapshot(HWND main);

// The first top-level window of the class, or null.
HWND FindMain(const char* className);

// The command id of the menu item whose text, with '&' removed and anything
// after a tab dropped, equals label (also with '&' removed); 0 if none.
UINT FindMenuCommand(const std::vector<MenuEntry>& menu, const std::string& label);

} // namespace pg::e2e
