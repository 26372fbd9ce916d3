#pragma once
// Long use without growth. Wine's handle tables are finite, so a handle
// lost per cycle would fail a creation after tens of thousands of cycles;
// with both tables filled up to a small margin first (HandleHeadroom) it
// fails within `margin` cycles, so a loop somewhat longer than its margin
// stands for the tens of thousands. Private memory, the count of heap blocks
// and the kernel handles are taken after the warm-up (the cycles in which
// caches fill) and at the end, and must not have grown.
#include "handle_headroom.h"

#include <windows.h>
// after windows.h, which they need
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace pg::test {

// Heap pages come and go in steps of some pages; a loss of 1 KB a cycle
// outgrows this over the shortest loop measured.
inline constexpr long long kLeakGrowthAllowance = 96 * 1024;

struct LoopSize {
    size_t margin; // handles of each table left free
    int warmUp;    // cycles before the first figures
    int cycles;    // cycles after them
};

// Busy blocks in every heap of the process (the C runtime's among them).
// Memory comes and goes in pages, but a block lost per cycle counts exactly.
inline size_t HeapBlocks() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 8);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    size_t blocks = 0;
    for (HANDLE h : heaps) {
        if (!HeapLock(h))
            continue;
        PROCESS_HEAP_ENTRY e{};
        while (HeapWalk(h, &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                ++blocks;
        HeapUnlock(h);
    }
    return blocks;
}

inline size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX c{};
    c.cb = sizeof c;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&c),
                         sizeof c);
    // Wine leaves PrivateUsage at 0 and reports the process's anonymous
    // resident memory as PagefileUsage; Windows gives both alike.
    return std::max<size_t>(c.PrivateUsage, c.PagefileUsage);
}

// The kernel handles this process holds, from the system's handle list:
// GetProcessHandleCount answers 0 under Wine 8, but the server lists every
// handle with its owner (SystemHandleInformation). -1 when unreadable.
inline int KernelHandles() {
    struct Entry {
        ULONG ownerPid;
        BYTE type;
        BYTE flags;
        USHORT value;
        PVOID object;
        ULONG access;
    };
    using Query = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    constexpr ULONG kSystemHandleInformation = 16;
    constexpr LONG kLengthMismatch = static_cast<LONG>(0xC0000004L);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query)
        return -1;
    std::vector<unsigned char> buf(1 << 16);
    for (;;) {
        ULONG need = 0;
        const LONG st =
            query(kSystemHandleInformation, buf.data(), static_cast<ULONG>(buf.size()), &need);
        if (st == kLengthMismatch) {
            buf.resize(std::max<size_t>(buf.size() * 2, need + 4096));
            continue;
        }
        if (st != 0)
            return -1;
        ULONG count = 0;
        std::copy_n(buf.data(), sizeof count, reinterpret_cast<unsigned char*>(&count));
        const auto* entries = reinterpret_cast<const Entry*>(buf.data() + sizeof(void*));
        const DWORD pid = GetCurrentProcessId();
        int n = 0;
        for (ULONG i = 0; i < count; ++i)
            n += entries[i].ownerPid == pid;
        return n;
    }
}

// Runs `cycle` size.warmUp + size.cycles times inside the headroom; fails at the
// first cycle that reports a failed creation, when memory grew after the
// warm-up by more than the allowance and `kept()` (bytes the program must keep
// more by then, asked after the warm-up and at the end), when heap blocks or
// kernel handles grew by half a cycle's worth, or when the margin is no
// longer free at the end.
inline ::testing::AssertionResult
LeakLoop(const char* what, LoopSize size,
         const std::function<::testing::AssertionResult(int)>& cycle,
         const std::function<size_t()>& kept = {}) {
    const size_t margin = size.margin;
    const int warmUp = size.warmUp, cycles = size.cycles;
    HandleHeadroom headroom(margin);
    if (headroom.GdiHeld() < 1000 || headroom.UserHeld() < 1000)
        return ::testing::AssertionFailure() << "the handle tables could not be filled";
    size_t afterWarmUp = 0, blocksAfterWarmUp = 0, keptAfterWarmUp = 0;
    int handlesAfterWarmUp = 0;
    const ULONGLONG started = GetTickCount64();
    for (int i = 0; i < warmUp + cycles; ++i) {
        if (i == warmUp) {
            afterWarmUp = PrivateBytes();
            blocksAfterWarmUp = HeapBlocks();
            handlesAfterWarmUp = KernelHandles();
            keptAfterWarmUp = kept ? kept() : 0;
        }
        ::testing::AssertionResult r = cycle(i);
        if (!r)
            return ::testing::AssertionFailure() << what << ", cycle " << i << ": " << r.message();
    }
    const size_t atEnd = PrivateBytes();
    const long long growth = static_cast<long long>(atEnd) - static_cast<long long>(afterWarmUp);
    const long long keptGrowth =
        kept ? static_cast<long long>(kept()) - static_cast<long long>(keptAfterWarmUp) : 0;
    const long long blockGrowth =
        static_cast<long long>(HeapBlocks()) - static_cast<long long>(blocksAfterWarmUp);
    const int handlesAtEnd = KernelHandles();
    std::printf("%s: %d cycles in %.0f s, private memory %zu KB after %d, %zu KB at the end "
                "(%+lld KB, %+lld KB of it kept by right), %+lld heap blocks, kernel handles "
                "%d -> %d\n",
                what, warmUp + cycles, (GetTickCount64() - started) / 1000.0, afterWarmUp / 1024,
                warmUp, atEnd / 1024, growth / 1024, keptGrowth / 1024, blockGrowth,
                handlesAfterWarmUp, handlesAtEnd);
    if (afterWarmUp == 0)
        return ::testing::AssertionFailure() << "no private memory figure";
    if (handlesAfterWarmUp <= 0 || handlesAtEnd <= 0)
        return ::testing::AssertionFailure() << "no kernel handle figure";
    if (growth - keptGrowth > kLeakGrowthAllowance)
        return ::testing::AssertionFailure()
               << what << ": private memory grew by " << growth / 1024 << " KB ("
               << keptGrowth / 1024 << " KB kept by right) over " << cycles
               << " cycles after the first " << warmUp;
    if (blockGrowth * 2 > cycles)
        return ::testing::AssertionFailure()
               << what << ": " << blockGrowth << " more heap blocks after " << cycles
               << " cycles than after the first " << warmUp;
    if ((handlesAtEnd - handlesAfterWarmUp) * 2 > cycles)
        return ::testing::AssertionFailure()
               << what << ": " << handlesAtEnd - handlesAfterWarmUp << " more kernel handles after "
               << cycles << " cycles than after the first " << warmUp;
    // The margin is still there: nothing was lost slower than one per cycle either.
    std::vector<ui::UniqueBitmap> bitmaps;
    std::vector<HMENU> menus;
    for (size_t i = 0; i < margin / 2; ++i) {
        bitmaps.emplace_back(CreateBitmap(1, 1, 1, 1, nullptr));
        menus.push_back(CreateMenu());
    }
    const bool free = std::all_of(bitmaps.begin(), bitmaps.end(),
                                  [](const auto& b) { return static_cast<bool>(b); }) &&
                      std::all_of(menus.begin(), menus.end(), [](HMENU m) { return m; });
    for (HMENU m : menus)
        if (m)
            DestroyMenu(m);
    if (!free)
        return ::testing::AssertionFailure() << what << ": the margin of handles is gone";
    return ::testing::AssertionSuccess();
}

} // namespace pg::test
