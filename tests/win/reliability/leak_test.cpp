// Long use without growth. Wine's handle tables are finite, so a handle
// lost per cycle would fail a creation after tens of thousands of cycles;
// with both tables filled up to a small margin first (HandleHeadroom) it
// fails within `margin` cycles, so a loop somewhat longer than its margin
// stands for the tens of thousands. Private memory is measured after the
// warm-up (the first thousand cycles where a cycle is cheap; fewer for a
// rebuild or a dialog, which take a tenth to half a second each under Wine)
// and at the end, and must not have grown; so must the count of heap blocks.
#include "reliability_fixture.h"

#include "handle_headroom.h"

#include <psapi.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace pg::reliability {
namespace {

// Heap pages come and go in steps of some pages; a loss of 1 KB a cycle
// outgrows this over the shortest loop measured.
constexpr long long kGrowthAllowance = 96 * 1024;

struct LoopSize {
    size_t margin; // handles of each table left free
    int warmUp;    // cycles before the first memory figure
    int cycles;    // cycles after it
};

// Busy blocks in every heap of the process (the C runtime's among them).
// Memory comes and goes in pages, but a block lost per cycle counts exactly.
size_t HeapBlocks() {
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

size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX c{};
    c.cb = sizeof c;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&c),
                         sizeof c);
    // Wine leaves PrivateUsage at 0 and reports the process's anonymous
    // resident memory as PagefileUsage; Windows gives both alike.
    return std::max<size_t>(c.PrivateUsage, c.PagefileUsage);
}

// Runs `cycle` size.warmUp + size.cycles times inside the headroom; fails at the
// first cycle that reports a failed creation, when memory grew after the
// warm-up, or when the margin is no longer free at the end.
::testing::AssertionResult LeakLoop(const char* what, LoopSize size,
                                    const std::function<::testing::AssertionResult(int)>& cycle) {
    const size_t margin = size.margin;
    const int warmUp = size.warmUp, cycles = size.cycles;
    pg::test::HandleHeadroom headroom(margin);
    if (headroom.GdiHeld() < 1000 || headroom.UserHeld() < 1000)
        return ::testing::AssertionFailure() << "the handle tables could not be filled";
    size_t afterWarmUp = 0, blocksAfterWarmUp = 0;
    const ULONGLONG started = GetTickCount64();
    for (int i = 0; i < warmUp + cycles; ++i) {
        if (i == warmUp) {
            afterWarmUp = PrivateBytes();
            blocksAfterWarmUp = HeapBlocks();
        }
        ::testing::AssertionResult r = cycle(i);
        if (!r)
            return ::testing::AssertionFailure() << what << ", cycle " << i << ": " << r.message();
    }
    const size_t atEnd = PrivateBytes();
    const long long growth = static_cast<long long>(atEnd) - static_cast<long long>(afterWarmUp);
    const long long blockGrowth =
        static_cast<long long>(HeapBlocks()) - static_cast<long long>(blocksAfterWarmUp);
    std::printf("%s: %d cycles in %.0f s, private memory %zu KB after %d, %zu KB at the end "
                "(%+lld KB), %+lld heap blocks\n",
                what, warmUp + cycles, (GetTickCount64() - started) / 1000.0, afterWarmUp / 1024,
                warmUp, atEnd / 1024, growth / 1024, blockGrowth);
    if (afterWarmUp == 0)
        return ::testing::AssertionFailure() << "no private memory figure";
    if (growth > kGrowthAllowance)
        return ::testing::AssertionFailure()
               << what << ": private memory grew by " << growth / 1024 << " KB over " << cycles
               << " cycles after the first " << warmUp;
    if (blockGrowth * 2 > cycles)
        return ::testing::AssertionFailure()
               << what << ": " << blockGrowth << " more heap blocks after " << cycles
               << " cycles than after the first " << warmUp;
    // The margin is still there: nothing was lost slower than one per cycle either.
    std::vector<pg::ui::UniqueBitmap> bitmaps;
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

class LeakTest : public ReliabilityTest {
  protected:
    void BuildBusyWindow() {
        StoreDword("Show details", 1);
        StoreDword("Show graphs in taskbar icon", 1);
        StoreDword("Taskbar graph index", 101); // sent data of the second adapter
        AddAdapter(3, "Alpha", 1024, 0);
        AddAdapter(7, "Beta", 1024, 1024);
        Build();
        Tick(2); // everything the window keeps is made by now
        ASSERT_EQ(Panels().size(), 2u);
    }
    int iconUpdates() const {
        return static_cast<int>(std::count_if(shell.begin(), shell.end(), [](const ShellRecord& r) {
            return r.message == NIM_MODIFY && r.icon;
        }));
    }
};

TEST_F(LeakTest, IconGraphAndStatisticsRedrawsLoseNothing) {
    BuildBusyWindow();
    EXPECT_TRUE(LeakLoop("tick with redraw and icon graph", {300, 1000, 1000}, [this](int i) {
        shell.clear();
        ip.Count(3, 1000 + i % 7 * 300, 100);
        ip.Count(7, 20, 5000 + i % 11 * 900);
        Tick();
        // One call with the new icon and the whole tip: the sent data moves
        // the icon's bars at every tick, so every cycle hands an icon over.
        if (iconUpdates() != 1)
            return ::testing::AssertionFailure() << iconUpdates() << " icon updates";
        return ::testing::AssertionSuccess();
    }));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(BoxTexts());
}

TEST_F(LeakTest, FullAdapterListRebuildsLoseNothing) {
    BuildBusyWindow();
    EXPECT_TRUE(LeakLoop("refresh adapters list", {100, 60, 150}, [this](int i) {
        shell.clear();
        ip.Count(3, 1000 + i, 100);
        form->RefreshListCommand().Execute();
        Pump();
        if (Panels().size() != 2)
            return ::testing::AssertionFailure() << Panels().size() << " panels";
        if (Label(PanelOf("Beta"), "Total data sent: ") == "<none>")
            return ::testing::AssertionFailure() << "no statistics labels";
        return ::testing::AssertionSuccess();
    }));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(BoxTexts());
}

TEST_F(LeakTest, OptionsDialogComingAndGoingLosesNothing) {
    BuildBusyWindow();
    // Accepted every other time: applying, saving and the rebuild run too.
    DialogAnswerer answer("TfOptions", "&OK");
    EXPECT_TRUE(LeakLoop("options dialog", {100, 60, 150}, [&](int i) {
        shell.clear();
        const int before = answer.answered;
        answer.button = i % 2 ? "&Cancel" : "&OK";
        form->OptionsCommand().Execute();
        Pump();
        if (answer.answered != before + 1)
            return ::testing::AssertionFailure() << "the dialog did not open";
        if (Panels().size() != 2)
            return ::testing::AssertionFailure() << Panels().size() << " panels";
        return ::testing::AssertionSuccess();
    }));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(BoxTexts());
}

TEST_F(LeakTest, AboutDialogComingAndGoingLosesNothing) {
    BuildBusyWindow();
    DialogAnswerer ok("TfAbout", "&OK");
    EXPECT_TRUE(LeakLoop("About dialog", {100, 200, 300}, [&](int) {
        const int before = ok.answered;
        SendMessageA(Main(), WM_COMMAND, MAKEWPARAM(form->AboutCommandId(), 0), 0);
        Pump();
        if (ok.answered != before + 1)
            return ::testing::AssertionFailure() << "the dialog did not open";
        return ::testing::AssertionSuccess();
    }));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(BoxTexts());
}

// The loop itself catches what it is for: a handle lost per cycle, and
// memory lost per cycle without any handle, down to a block too small for
// the private-memory figure to see.
TEST(LeakLoopCatches, OneHandleOrSomeMemoryLostPerCycle) {
    std::vector<HBITMAP> lost;
    auto handleLost = LeakLoop("losing a bitmap", {100, 100, 100}, [&](int) {
        HBITMAP b = CreateBitmap(16, 16, 1, 32, nullptr);
        if (!b)
            return ::testing::AssertionFailure() << "CreateBitmap failed";
        lost.push_back(b);
        return ::testing::AssertionSuccess();
    });
    EXPECT_FALSE(handleLost);
    EXPECT_LE(lost.size(), 101u);
    for (HBITMAP b : lost)
        DeleteObject(b);

    std::vector<std::unique_ptr<char[]>> kept;
    auto memoryLost = LeakLoop("losing 1 KB", {100, 100, 400}, [&](int) {
        kept.emplace_back(new char[1024]());
        return ::testing::AssertionSuccess();
    });
    EXPECT_FALSE(memoryLost);

    // 32 bytes a cycle: about 13 KB over the loop, far inside the allowance.
    std::vector<std::unique_ptr<char[]>> small;
    small.reserve(500);
    auto blockLost = LeakLoop("losing 32 bytes", {100, 100, 400}, [&](int) {
        small.emplace_back(new char[32]());
        return ::testing::AssertionSuccess();
    });
    EXPECT_FALSE(blockLost);
    EXPECT_THAT(blockLost.message(), ::testing::HasSubstr("heap blocks"));
}

} // namespace
} // namespace pg::reliability
