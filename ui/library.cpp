#include "ui/library.h"

#include <string>
#include <utility>
#include <vector>

namespace pg::ui {

namespace {

UniqueModule LoadFromSystemFolder(const char* name) {
    UniqueModule module(LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (module || GetLastError() != ERROR_INVALID_PARAMETER)
        return module;
    // Windows without the search flags: the full path names the system folder.
    char folder[MAX_PATH];
    const UINT n = GetSystemDirectoryA(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return module;
    return UniqueModule(LoadLibraryA((std::string(folder, n) + '\\' + name).c_str()));
}

} // namespace

HMODULE SystemLibrary(const char* name) {
    // Only the user's own commands load libraries: the window procedure's thread.
    static std::vector<std::pair<std::string, UniqueModule>> loaded;
    for (const auto& [n, module] : loaded)
        if (lstrcmpiA(n.c_str(), name) == 0)
            return module.Get();
    UniqueModule module = LoadFromSystemFolder(name);
    if (!module)
        return nullptr;
    loaded.emplace_back(name, std::move(module));
    return loaded.back().second.Get();
}

} // namespace pg::ui
