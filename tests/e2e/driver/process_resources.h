#pragma once
// What a process holds, read from outside it: no thread, library or buffer
// of ours goes into the process, so that a long run measures the program and
// not its reader.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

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

// Every kernel handle of the process, its type and name as the system gives
// them (each one copied into the reader's process for the asking; a handle
// that cannot be copied has neither).
struct HeldHandle {
    int value = 0;
    std::string type;
    std::string name;
};
std::vector<HeldHandle> ListProcessHandles(DWORD pid);
// [{"value":..,"type":"Key","name":"\\REGISTRY\\.."},..]
void WriteProcessHandles(JsonWriter& w, const std::vector<HeldHandle>& handles);

// {"pid":..,"handles":..,"gui_gdi":..,"gui_user":..,"gdi":..,"gdi_types":{"0x01":..},"windows":..}
void WriteProcessResources(JsonWriter& w, DWORD pid, const ProcessResources& r);

} // namespace pg::e2e
