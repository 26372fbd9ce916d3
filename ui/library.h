#pragma once
// System libraries the program needs only now and then (the Save As dialog),
// loaded at their first use instead of at start: a library linked in is
// mapped, with all it pulls in, for the whole life of a program that mostly
// sits in the notification area.
#include "ui/handle.h"

namespace pg::ui {

struct ModuleTraits {
    static HMODULE Invalid() { return nullptr; }
    static void Close(HMODULE h) { FreeLibrary(h); }
};
using UniqueModule = Handle<HMODULE, ModuleTraits>;

// Loaded from the system folder only (never the current or program folder),
// once, and kept until the program ends; nullptr when it cannot be loaded.
HMODULE SystemLibrary(const char* name);

// The entry `proc` of the system library `library`, or nullptr.
template <typename Fn> Fn SystemProc(const char* library, const char* proc) {
    HMODULE module = SystemLibrary(library);
    FARPROC p = module ? GetProcAddress(module, proc) : nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(p));
}

} // namespace pg::ui
