/*
 * Tells what another process holds by looking at it from outside: kernel handles, GDI objects by
 * type, and windows. The handle list and the window counts need only the process id, while the GDI
 * count reads the target's memory through a handle opened once for the whole reading. Listing
 * single handles goes further and copies each one into the calling process, where its type and
 * name can be asked. The ntdll queries are looked up at run time. Results go back as plain values,
 * which the two writers turn into JSON, and nothing is kept between calls.
 */
#include "tests/e2e/driver/process_resources.h"

#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/handle.h"

namespace pg::e2e {
namespace {

// One entry of the GDI handle table that the process's PEB points to. Wine
// keeps its own objects there too (ntgdi.h), each process in its own table;
// a free entry has type 0.
struct GdiEntry {
    std::uint64_t object;
    std::uint16_t ownerPid;
    std::uint16_t ownerCount;
    std::uint8_t extType; // low 7 bits: the full type (pens and brushes share a base type)
    std::uint8_t generation;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t user;
};
// Entries are copied raw from the target's memory and the size is also the stride through the
// table, so no padding may creep in: 8 + 2 + 2 + 4 * 1 + 8 = 24.
static_assert(sizeof(GdiEntry) == 24);

constexpr std::size_t kGdiEntries = 0x10000;
// Must divide kGdiEntries, or the last read would run past the table: 65536 / 4096 gives at most
// 16 reads of 98304 bytes.
constexpr std::size_t kChunk = 4096;
#ifdef _WIN64
constexpr std::size_t kPebGdiTable = 0xf8;
#else
constexpr std::size_t kPebGdiTable = 0x94;
#endif

// The system's handle list (SystemHandleInformation): GetProcessHandleCount
// answers 0 under Wine 8, but the server lists every handle with its owner.
struct HandleEntry {
    ULONG ownerPid;
    BYTE type;
    BYTE flags;
    USHORT value;
    PVOID object;
    ULONG access;
};
struct HandleList {
    ULONG count;
    // Stands for a run of `count` entries that goes on past the declared array, so the list is
    // only usable inside the buffer the query filled.
    HandleEntry entries[1];
};
constexpr ULONG kSystemHandleInformation = 16;
constexpr NTSTATUS kLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);
using QuerySystem = NTSTATUS(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

// The entries of the system's handle list that `pid` owns; false when unreadable.
bool HandlesOf(DWORD pid, std::vector<HandleEntry>& out) {
    auto query = reinterpret_cast<QuerySystem>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query)
        return false;
    std::vector<unsigned char> buf(1 << 16);
    for (;;) {
        ULONG need = 0;
        const NTSTATUS st =
            query(kSystemHandleInformation, buf.data(), static_cast<ULONG>(buf.size()), &need);
        if (st == kLengthMismatch) {
            // The list can grow between two calls, hence the loop and the 4096 spare bytes.
            // Doubling ensures progress even if `need` comes back as 0. With 65536 bytes tried and
            // 200000 needed, the next size is max(131072, 204096) = 204096.
            buf.resize(std::max<std::size_t>(buf.size() * 2, need + 4096));
            continue;
        }
        if (st != 0)
            return false;
        const auto* list = reinterpret_cast<const HandleList*>(buf.data());
        out.clear();
        for (ULONG i = 0; i < list->count; ++i)
            if (list->entries[i].ownerPid == pid)
                out.push_back(list->entries[i]);
        return true;
    }
}

int CountHandles(DWORD pid) {
    std::vector<HandleEntry> held;
    // -1 keeps an unreadable list apart from a process that owns no handles.
    return HandlesOf(pid, held) ? static_cast<int>(held.size()) : -1;
}

std::string Narrow(const UNICODE_STRING& u) {
    std::string s;
    // Length counts bytes, not characters, and the text need not end in a null. An empty string
    // never touches Buffer, which may then be null.
    for (USHORT i = 0; i < u.Length / 2; ++i)
        s += u.Buffer[i] < 0x80 ? static_cast<char>(u.Buffer[i]) : '?';
    return s;
}

using QueryProcess = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

std::uintptr_t GdiTableOf(HANDLE process) {
    auto query = reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION info{};
    if (!query || query(process, ProcessBasicInformation, &info, sizeof info, nullptr) != 0)
        return 0;
    std::uintptr_t table = 0;
    SIZE_T got = 0;
    // An address in the target's space: it may be used for arithmetic and ReadProcessMemory, but
    // never dereferenced here. The char type makes the offset count bytes.
    const auto* at = static_cast<const char*>(static_cast<const void*>(info.PebBaseAddress));
    if (!at || !ReadProcessMemory(process, at + kPebGdiTable, &table, sizeof table, &got))
        return 0;
    return table;
}

void CountGdi(HANDLE process, DWORD pid, ProcessResources& r) {
    const std::uintptr_t table = GdiTableOf(process);
    if (!table)
        return;
    // Totals stay in locals until the scan ends, so a read that fails halfway leaves no partial
    // counts in `r`.
    int live = 0;
    std::array<int, 32> byType{};
    std::vector<GdiEntry> chunk(kChunk);
    // Entries are handed out from the start; the first chunk with nothing in
    // it ends the used part. A read that fails leaves the count unknown.
    for (std::size_t first = 0; first < kGdiEntries; first += kChunk) {
        SIZE_T got = 0;
        const auto* at = reinterpret_cast<const void*>(table + first * sizeof(GdiEntry));
        if (!ReadProcessMemory(process, at, chunk.data(), kChunk * sizeof(GdiEntry), &got))
            return;
        bool any = false;
        for (const GdiEntry& e : chunk) {
            // Tested before the owner filter: a chunk full of other processes' entries still
            // counts as used and does not end the scan.
            any = any || e.object != 0 || e.type != 0;
            // Windows shares one table among all processes; stock objects are nobody's.
            const bool stock = (e.extType & 0x80) != 0;
            // The owner field has 16 bits, so it is compared with the low bits of the pid and of
            // the pid divided by 4. For pid 70000 it may be 4464 or 17500. Owner 0 is counted too.
            const bool others = e.ownerPid != 0 && e.ownerPid != (pid & 0xffff) &&
                                e.ownerPid != ((pid >> 2) & 0xffff);
            if (e.type == 0 || stock || others)
                continue;
            ++live;
            // The mask keeps the index inside the 32 slots; types that agree in their low five
            // bits share a slot.
            ++byType[e.type & 0x1f];
        }
        if (!any)
            break;
    }
    r.gdiTable = live;
    r.gdiByType = byType;
}

struct WindowCount {
    DWORD pid;
    int count;
};

BOOL CALLBACK CountChild(HWND, LPARAM lp) {
    ++reinterpret_cast<WindowCount*>(lp)->count;
    return TRUE;
}

void CountTree(HWND top, WindowCount& c) {
    DWORD owner = 0;
    GetWindowThreadProcessId(top, &owner);
    // Only the top window's owner is checked; everything below it is counted along, whichever
    // process made it.
    if (owner != c.pid)
        return;
    ++c.count;
    // EnumChildWindows also visits the children of children, so CountChild must not recurse or it
    // would count them twice.
    EnumChildWindows(top, CountChild, reinterpret_cast<LPARAM>(&c));
}

int CountWindows(DWORD pid) {
    WindowCount c{pid, 0};
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            CountTree(h, *reinterpret_cast<WindowCount*>(lp));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&c));
    // EnumWindows leaves out message-only windows, so they are walked separately, each search
    // going on after the window found last.
    for (HWND h = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); h;
         h = FindWindowExA(HWND_MESSAGE, h, nullptr, nullptr))
        CountTree(h, c);
    return c.count;
}

} // namespace

ProcessResources ReadProcessResources(DWORD pid) {
    ProcessResources r;
    ui::UniqueKernel process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
    if (!process)
        return r;
    // Set as soon as the process opens, so it does not promise that the readings below worked:
    // each of them reports its own failure.
    r.opened = true;
    DWORD counted = 0;
    GetProcessHandleCount(process.Get(), &counted);
    r.handleCount = counted;
    r.handles = CountHandles(pid);
    r.guiGdi = GetGuiResources(process.Get(), GR_GDIOBJECTS);
    r.guiUser = GetGuiResources(process.Get(), GR_USEROBJECTS);
    CountGdi(process.Get(), pid, r);
    r.windows = CountWindows(pid);
    return r;
}

std::vector<HeldHandle> ListProcessHandles(DWORD pid) {
    std::vector<HeldHandle> out;
    std::vector<HandleEntry> held;
    ui::UniqueKernel process(OpenProcess(PROCESS_DUP_HANDLE, FALSE, pid));
    using QueryObject = NTSTATUS(WINAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryObject>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryObject")));
    // An empty result can mean a failure as well as a process without handles.
    if (!process || !query || !HandlesOf(pid, held))
        return out;
    for (const HandleEntry& e : held) {
        // A handle that cannot be copied, perhaps closed since the list was taken, still gets an
        // entry with its value; type and name stay empty.
        HeldHandle h;
        h.value = e.value;
        HANDLE copy = nullptr;
        const HANDLE theirs = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(e.value));
        if (DuplicateHandle(process.Get(), theirs, GetCurrentProcess(), &copy, 0, FALSE,
                            DUPLICATE_SAME_ACCESS)) {
            ui::UniqueKernel mine(copy);
            // Both queries put a UNICODE_STRING at the start, with its characters behind it in the
            // same buffer. Narrow therefore has to copy the type before the name query overwrites
            // it. An answer too big for the buffer leaves its field empty.
            alignas(8) unsigned char info[4096];
            constexpr ULONG kNameInformation = 1, kTypeInformation = 2;
            if (query(mine.Get(), kTypeInformation, info, sizeof info, nullptr) == 0)
                h.type = Narrow(*reinterpret_cast<const UNICODE_STRING*>(info));
            if (query(mine.Get(), kNameInformation, info, sizeof info, nullptr) == 0)
                h.name = Narrow(*reinterpret_cast<const UNICODE_STRING*>(info));
        }
        out.push_back(std::move(h));
    }
    return out;
}

void WriteProcessHandles(JsonWriter& w, const std::vector<HeldHandle>& handles) {
    w.BeginArray();
    for (const HeldHandle& h : handles)
        w.BeginObject()
            .Key("value")
            .Int(h.value)
            .Key("type")
            .String(h.type)
            .Key("name")
            .String(h.name)
            .EndObject();
    w.EndArray();
}

void WriteProcessResources(JsonWriter& w, DWORD pid, const ProcessResources& r) {
    w.BeginObject().Key("pid").Int(pid).Key("opened").Bool(r.opened);
    // Two separate counts: "handles" comes from filtering the system's list and may be -1,
    // "handle_count" from GetProcessHandleCount.
    w.Key("handles")
        .Int(r.handles)
        .Key("handle_count")
        .Int(r.handleCount)
        .Key("gui_gdi")
        .Int(r.guiGdi)
        .Key("gui_user")
        .Int(r.guiUser);
    w.Key("gdi").Int(r.gdiTable).Key("gdi_types").BeginObject();
    for (std::size_t t = 0; t < r.gdiByType.size(); ++t) {
        // Types without objects are left out, so a reader must take a missing key as zero. Slot 10
        // is written as "0x0a".
        if (r.gdiByType[t] == 0)
            continue;
        char key[8];
        std::snprintf(key, sizeof key, "0x%02x", static_cast<unsigned>(t));
        w.Key(key).Int(r.gdiByType[t]);
    }
    w.EndObject().Key("windows").Int(r.windows).EndObject();
}

} // namespace pg::e2e
