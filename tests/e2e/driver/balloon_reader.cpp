/*
 * Finds the visible balloon tool tips of other processes and reads their title and text. The tool
 * tip messages used here carry pointers that must be valid in the process owning the window. A
 * block is therefore allocated there, its address is sent with the messages, and the filled block
 * is copied back.
 */
#include "tests/e2e/driver/balloon_reader.h"

#include <commctrl.h>

#include "ui/handle.h"

#include <cstddef>

namespace pg::e2e {
namespace {

using Process = ui::Handle<HANDLE, ui::KernelTraits>;
constexpr UINT kTimeoutMs = 3000;

// Returns 0 when the window hangs or the time runs out, which callers cannot tell from a real
// answer of 0.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(hwnd, msg, wp, lp, SMTO_ABORTIFHUNG, kTimeoutMs, &result))
        return 0;
    return static_cast<LRESULT>(result);
}

// The block in the other process: the records the tool tip fills, and the
// text buffers they point to.
struct Remote {
    // The structure is copied byte for byte between the processes, so both must agree on its
    // layout, pointer size included.
    TTTOOLINFOA tool;
    TTGETTITLE title;
    WCHAR titleText[128];
    char text[1024];
};

std::string Narrow(const WCHAR* w) {
    // The buffer starts zeroed and its last byte is never offered for writing, so the result is
    // terminated even if the conversion fails.
    char out[512] = {};
    WideCharToMultiByte(CP_ACP, 0, w, -1, out, sizeof out - 1, nullptr, nullptr);
    return out;
}

// If a step fails, the title and text simply stay empty; the balloon is still reported.
void ReadBalloon(Balloon& b) {
    Process process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE |
                                    PROCESS_QUERY_INFORMATION,
                                FALSE, b.pid));
    if (!process)
        return;
    auto* remote = static_cast<Remote*>(VirtualAllocEx(process.Get(), nullptr, sizeof(Remote),
                                                       MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!remote)
        return;
    Remote local{};
    // This size leaves out the last reserved field, so older common controls accept the record
    // too.
    local.tool.cbSize = TTTOOLINFOA_V2_SIZE;
    local.title.dwSize = sizeof local.title;
    local.title.cch = static_cast<UINT>(std::size(local.titleText));
    // An address in the other process: it is only computed here and must not be read through
    // directly.
    local.title.pszTitle = remote->titleText;
    SIZE_T done = 0;
    if (WriteProcessMemory(process.Get(), remote, &local, sizeof local, &done)) {
        Send(b.hwnd, TTM_GETTITLE, 0, reinterpret_cast<LPARAM>(&remote->title));
        // A tracking tip (the shell's balloon) has no current tool: take its only one.
        if (Send(b.hwnd, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&remote->tool))) {
            // The tool names itself; its text goes into the buffer.
            TTTOOLINFOA tool{};
            ReadProcessMemory(process.Get(), &remote->tool, &tool, sizeof tool, &done);
            // Set after the enumeration, which fills in the whole record and could replace a
            // pointer set earlier.
            tool.lpszText = remote->text;
            WriteProcessMemory(process.Get(), &remote->tool, &tool, sizeof tool, &done);
            Send(b.hwnd, TTM_GETTEXTA, sizeof local.text, reinterpret_cast<LPARAM>(&remote->tool));
        }
        if (ReadProcessMemory(process.Get(), remote, &local, sizeof local, &done)) {
            // Forces an end on both texts, since what came back was written by another process.
            local.titleText[std::size(local.titleText) - 1] = 0;
            local.text[sizeof local.text - 1] = 0;
            b.title = Narrow(local.titleText);
            b.text = local.text;
        }
    }
    VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
}

} // namespace

std::vector<Balloon> ShownBalloons() {
    std::vector<Balloon> found;
    // The lambda captures nothing, so it can serve as the callback; the vector travels through the
    // LPARAM. Returning TRUE keeps the enumeration going.
    EnumWindows(
        [](HWND h, LPARAM p) {
            char cls[64] = {};
            GetClassNameA(h, cls, sizeof cls);
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0 && IsWindowVisible(h) &&
                (GetWindowLongPtrA(h, GWL_STYLE) & TTS_BALLOON) && pid != GetCurrentProcessId())
                reinterpret_cast<std::vector<Balloon>*>(p)->push_back({h, pid, {}, {}});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    for (Balloon& b : found)
        ReadBalloon(b);
    return found;
}

} // namespace pg::e2e
