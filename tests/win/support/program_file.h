#pragma once
// pulsegauge.exe itself, loaded for its resources only. The test target
// defines PG_PROGRAM_FILE as the program's path on the build machine.
#include "ui/handle.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace pg::test {

struct ModuleTraits {
    static HMODULE Invalid() { return nullptr; }
    static void Close(HMODULE m) { FreeLibrary(m); }
};
using UniqueModule = pg::ui::Handle<HMODULE, ModuleTraits>;

// CMake gives the build machine's path; Wine sees that file system as Z:.
inline std::string ProgramFile() {
    std::string p = PG_PROGRAM_FILE;
    if (!p.empty() && p[0] == '/')
        p = "Z:" + p;
    std::replace(p.begin(), p.end(), '/', '\\');
    return p;
}

inline UniqueModule LoadProgramResources() {
    return UniqueModule(LoadLibraryExA(ProgramFile().c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

} // namespace pg::test
