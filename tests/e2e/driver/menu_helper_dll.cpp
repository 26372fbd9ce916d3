// pg_e2e_menu.dll: loaded into the program's process by the driver. A reader
// thread waits for requests, reads the menu bar of the window named in the
// shared block (menus can be read by any thread of the owning process) and
// writes the items back. It changes nothing in the process.
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "tests/e2e/driver/remote_menu.h"
#include "tests/e2e/driver/window_reader.h"
#include "ui/handle.h"

namespace {

using Kernel = pg::ui::Handle<HANDLE, pg::ui::KernelTraits>;

DWORD WINAPI Reader(void*) {
    const DWORD pid = GetCurrentProcessId();
    Kernel mapping(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE,
                                    pg::e2e::RemoteMenuName(pid, "Block").c_str()));
    Kernel ask(OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE,
                          pg::e2e::RemoteMenuName(pid, "Ask").c_str()));
    Kernel done(
        OpenEventA(EVENT_MODIFY_STATE, FALSE, pg::e2e::RemoteMenuName(pid, "Done").c_str()));
    void* view =
        mapping ? MapViewOfFile(mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, pg::e2e::kRemoteMenuSize)
                : nullptr;
    // Serves for the life of the process; every wait returns at once when
    // the driver has asked.
    while (view && ask && done && WaitForSingleObject(ask.Get(), INFINITE) == WAIT_OBJECT_0) {
        auto* block = static_cast<pg::e2e::RemoteMenuBlock*>(view);
        HWND hwnd = reinterpret_cast<HWND>(block->hwnd);
        const std::string text = pg::e2e::MenuLines(pg::e2e::MenuEntries(GetMenu(hwnd)));
        const DWORD room = pg::e2e::kRemoteMenuSize - offsetof(pg::e2e::RemoteMenuBlock, text);
        const DWORD n = static_cast<DWORD>(text.size() < room ? text.size() : room);
        std::memcpy(block->text, text.data(), n);
        block->length = n;
        SetEvent(done.Get());
    }
    return 0;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE inst, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(inst);
        // The reader runs for the life of the process; its handle is not needed.
        Kernel thread(CreateThread(nullptr, 0, Reader, nullptr, 0, nullptr));
    }
    return TRUE;
}
