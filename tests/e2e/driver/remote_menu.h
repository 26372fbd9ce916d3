#pragma once
// Reading another process's menu bar. Wine hands out the menu handle of a
// window of another process but not its items, so a small helper library
// (pg_e2e_menu.dll) is loaded into that process; it reads the menu there and
// passes the items back through shared memory. Nothing in the process is
// changed.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/window_reader.h"

namespace pg::e2e {

// Names of the shared objects for target process pid.
std::string RemoteMenuName(DWORD pid, const char* what);

// Items as lines: path segments joined by '\x1e', then '\x1f' and
// "id,separator,popup,checked,enabled". The inverse of ParseMenuLines.
std::string MenuLines(const std::vector<MenuEntry>& menu);
std::vector<MenuEntry> ParseMenuLines(const std::string& text);

constexpr DWORD kRemoteMenuSize = 256 * 1024;
struct RemoteMenuBlock {
    UINT64 hwnd;  // the window whose menu bar to read
    DWORD length; // bytes of text written by the helper
    char text[1]; // kRemoteMenuSize - header
};

// The menu bar of main (in another process) read through the helper library
// at dllPath; ok is false when the helper could not be loaded or answered not.
std::vector<MenuEntry> RemoteMenuEntries(HWND main, const std::string& dllPath, bool& ok);

} // namespace pg::e2e
