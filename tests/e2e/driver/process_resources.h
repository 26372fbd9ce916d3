#pragma once
// What a process holds, read from outside it: no thread, library or buffer
// of ours goes into the process, so that a long run measures the program and
// not its reader.
#include <windows.h>

#include <array>

#include "tests/e2e/driver/json_writer.h"

namespace pg::e2e {

struct ProcessResources {
    bool opened = false;
    int handles = -1;      // kernel handles in the system's handle list, -1 unreadable
    DWORD handleCount = 0; // GetProcessHandleCount (0 under Wine 8)
    DWORD guiGdi = 0;      // GetGuiResources (0 under Wine 8: a stub there)
    DWORD guiUser = 0;
    int gdiTable = -1; // live GDI objects in the process's own handle table, -1 unreadable
    std::array<int, 32> gdiByType{}; // live GDI objects by the table's base type (below)
    int windows = 0; // windows of the process: top-level, message-only and their children
};

// Base types of the GDI handle table as Wine 8 numbers them (a pen counts
// as a brush there; 5 is the window surfaces' and cached DCs' kind).
enum GdiType : int {
    kGdiDc = 0x01,
    kGdiRegion = 0x04,
    kGdiBitmap = 0x09,
    kGdiFont = 0x0a,
    kGdiBrush = 0x10
};

ProcessResources ReadProcessResources(DWORD pid);

// {"pid":..,"handles":..,"gui_gdi":..,"gui_user":..,"gdi":..,"gdi_types":{"0x01":..},"windows":..}
void WriteProcessResources(JsonWriter& w, DWORD pid, const ProcessResources& r);

} // namespace pg::e2e
