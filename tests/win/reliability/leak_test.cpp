// Long use of the main window without growth (see leak_loop.h): redraws,
// rebuilds and the dialogs coming and going; and the loop itself, shown
// catching what it is for.
#include "reliability_fixture.h"

#include "leak_loop.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace pg::reliability {
namespace {

using pg::test::LeakLoop;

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

// The loop itself catches what it is for: a GDI or kernel handle lost per
// cycle, and memory lost per cycle without any handle, down to a block too small for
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

    // A kernel handle has no table to fill: it is counted.
    std::vector<pg::ui::UniqueKernel> events;
    events.reserve(200);
    auto eventLost = LeakLoop("losing an event", {100, 100, 100}, [&](int) {
        events.emplace_back(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        return ::testing::AssertionSuccess();
    });
    EXPECT_FALSE(eventLost);
    EXPECT_THAT(eventLost.message(), ::testing::HasSubstr("kernel handles"));
    events.clear();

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
