#include "tests/e2e/driver/remote_menu.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "ui/handle.h"

namespace pg::e2e {
namespace {

using Kernel = ui::Handle<HANDLE, ui::KernelTraits>;

// Keeps empty pieces, so n separators give n + 1 strings. An item without text thus still comes
// back with a path of one empty segment.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return out;
        start = at + 1;
    }
}

} // namespace

std::string RemoteMenuName(DWORD pid, const char* what) {
    return "Local\\PgE2eMenu_" + std::string(what) + "_" + std::to_string(pid);
}

std::string MenuLines(const std::vector<MenuEntry>& menu) {
    std::string out;
    for (const MenuEntry& e : menu) {
        for (size_t i = 0; i < e.path.size(); ++i) {
            if (i)
                out += '\x1e';
            out += e.path[i];
        }
        char flags[64];
        std::snprintf(flags, sizeof flags, "\x1f%u,%d,%d,%d,%d\n", e.id, e.separator, e.popup,
                      e.checked, e.enabled);
        out += flags;
    }
    return out;
}

std::vector<MenuEntry> ParseMenuLines(const std::string& text) {
    std::vector<MenuEntry> out;
    for (const std::string& line : Split(text, '\n')) {
        // The flags hold no '\x1f', so the last one marks where they begin. The empty piece after
        // the final newline has none and is skipped.
        const size_t sep = line.rfind('\x1f');
        if (sep == std::string::npos)
            continue;
        MenuEntry e;
        e.path = Split(line.substr(0, sep), '\x1e');
        unsigned id = 0;
        int separator = 0, popup = 0, checked = 0, enabled = 1;
        // A line cut off at the end of the block, such as "12,0,0,1,", yields fewer than five
        // numbers and is dropped.
        if (std::sscanf(line.c_str() + sep + 1, "%u,%d,%d,%d,%d", &id, &separator, &popup, &checked,
                        &enabled) != 5)
            continue;
        e.id = id;
        e.separator = separator != 0;
        e.popup = popup != 0;
        e.checked = checked != 0;
        e.enabled = enabled != 0;
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<MenuEntry> RemoteMenuEntries(HWND main, const std::string& dllPath, bool& ok) {
    ok = false;
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    if (!pid)
        return {};
    Kernel mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      kRemoteMenuSize, RemoteMenuName(pid, "Block").c_str()));
    Kernel ask(CreateEventA(nullptr, FALSE, FALSE, RemoteMenuName(pid, "Ask").c_str()));
    Kernel done(CreateEventA(nullptr, FALSE, FALSE, RemoteMenuName(pid, "Done").c_str()));
    if (!mapping || !ask || !done)
        return {};
    auto* block = static_cast<RemoteMenuBlock*>(
        MapViewOfFile(mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, kRemoteMenuSize));
    if (!block)
        return {};
    block->hwnd = reinterpret_cast<UINT64>(main);
    block->length = 0;

    // Load the helper there (a no-op after the first time: its reader thread
    // then already waits for requests).
    Kernel process(OpenProcess(PROCESS_CREATE_THREAD | PROCESS_VM_OPERATION | PROCESS_VM_WRITE |
                                   PROCESS_VM_READ | PROCESS_QUERY_INFORMATION | SYNCHRONIZE,
                               FALSE, pid));
    bool loaded = false;
    if (process) {
        void* remote = VirtualAllocEx(process.Get(), nullptr, dllPath.size() + 1,
                                      MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (remote) {
            SIZE_T written = 0;
            auto* load = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(
                GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryA")));
            if (WriteProcessMemory(process.Get(), remote, dllPath.c_str(), dllPath.size() + 1,
                                   &written)) {
                Kernel thread(
                    CreateRemoteThread(process.Get(), nullptr, 0, load, remote, 0, nullptr));
                DWORD module = 0;
                loaded = thread && WaitForSingleObject(thread.Get(), 10000) == WAIT_OBJECT_0 &&
                         GetExitCodeThread(thread.Get(), &module) && module != 0;
            }
            VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
        }
    }
    std::vector<MenuEntry> out;
    if (loaded) {
        // An answer to an earlier caller that gave up waiting may still be
        // signalled; it would be taken for this one's, with nothing written.
        ResetEvent(done.Get());
        SetEvent(ask.Get());
        if (WaitForSingleObject(done.Get(), 10000) == WAIT_OBJECT_0) {
            const DWORD room = kRemoteMenuSize - offsetof(RemoteMenuBlock, text);
            out = ParseMenuLines(std::string(block->text, std::min(block->length, room)));
            ok = true;
        }
    }
    UnmapViewOfFile(block);
    return out;
}

} // namespace pg::e2e
