// The notification icon as the shell receives it: the live graph of the
// picked adapter and direction with its tool tip, the selectors that pick
// it, and the designed icon back when the graph is switched off.
#include "main_fixture.h"

namespace pg::maintest {
namespace {

class TrayGraphTest : public MainWindowTest {
  protected:
    void BuildTwo(int graphIndex, bool graphOn = true) {
        StoreDword("Show graphs in taskbar icon", graphOn);
        StoreDword("Taskbar graph index", static_cast<uint32_t>(graphIndex));
        StoreDword("Graph minimun range", 1024); // 1 KB/s: the bars reach the top
        AddAdapter({.index = 2, .description = "First NIC"});
        AddAdapter({.index = 5, .description = "  Second NIC\t "});
        Build();
        ASSERT_FALSE(shellCalls.empty());
        ASSERT_EQ(shellCalls.front().message, static_cast<DWORD>(NIM_ADD));
        plain = shellCalls.front().iconPixels;
        ASSERT_FALSE(plain.empty());
    }
    // Steady traffic: 2 KB/s in and 1 KB/s out on the first, 4 KB/s / 3 KB/s on the second.
    void Traffic(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            ip.Count(2, 2048, 1024);
            ip.Count(5, 4096, 3072);
            Tick();
        }
    }
    std::string Tip() const {
        const RecordedShellCall* c = LastTipCall();
        return c ? c->data.szTip : "<no tool tip>";
    }
    bool ShowsPlainIcon() const {
        const RecordedShellCall* c = LastIconCall();
        return c && c->iconPixels == plain;
    }
    // Whether the newest column (the icon's right edge) has a pixel of this colour family.
    bool RightEdgeHas(bool green) const {
        const RecordedShellCall* c = LastIconCall();
        if (!c || c->iconPixels.size() != 256)
            return false;
        for (int y = 0; y < 16; ++y) {
            uint32_t p = c->iconPixels[static_cast<size_t>(y) * 16 + 15];
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (green ? (g > 128 && r < 64 && b < 64) : (r > 128 && g < 64 && b < 64))
                return true;
        }
        return false;
    }
    std::vector<uint32_t> plain;
};

TEST_F(TrayGraphTest, IconShowsThePickedSeriesAndNamesItInTheToolTip) {
    struct Pick {
        int index;
        const char* tip;
        bool green;
    } picks[] = {
        {1, "Orvel Pulsegauge\rSecond NIC\rMax. input value: 4.00 KB/s", true},
        {101, "Orvel Pulsegauge\rSecond NIC\rMax. output value: 3.00 KB/s", false},
        {100, "Orvel Pulsegauge\rFirst NIC\rMax. output value: 1.00 KB/s", false},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.index);
        BuildTwo(p.index);
        Traffic(3);
        EXPECT_EQ(Tip(), p.tip);
        EXPECT_FALSE(ShowsPlainIcon());
        EXPECT_TRUE(RightEdgeHas(p.green));
        EXPECT_FALSE(RightEdgeHas(!p.green));
        // Every redraw gives the shell one icon: an opaque 16 x 16 picture.
        const RecordedShellCall* icon = LastIconCall();
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(icon->iconPixels.size(), 256u);
        for (uint32_t px : icon->iconPixels)
            ASSERT_EQ(px >> 24, 0xFFu) << "no transparent pixel";
        Destroy();
        shellCalls.clear();
    }
}

TEST_F(TrayGraphTest, SwitchingOffPutsTheDesignedIconBackAndGreysTheSelectors) {
    BuildTwo(1);
    Traffic(2);
    ASSERT_FALSE(ShowsPlainIcon());
    for (HWND r : Radios())
        EXPECT_TRUE(IsWindowEnabled(r));

    Command("Graph in taskbar &icon ");
    EXPECT_FALSE(MenuChecked("Graph in taskbar &icon "));
    EXPECT_TRUE(ShowsPlainIcon());
    for (HWND r : Radios())
        EXPECT_FALSE(IsWindowEnabled(r));
    size_t calls = shellCalls.size();
    Traffic(2);
    EXPECT_TRUE(ShowsPlainIcon()) << "no graph while the view is off";
    for (size_t i = calls; i < shellCalls.size(); ++i)
        EXPECT_TRUE(shellCalls[i].iconPixels.empty() || shellCalls[i].iconPixels == plain);

    // On again: the graph at once, without waiting for a tick.
    Command("Graph in taskbar &icon ");
    EXPECT_FALSE(ShowsPlainIcon());
    EXPECT_EQ(Tip(), "Orvel Pulsegauge\rSecond NIC\rMax. input value: 4.00 KB/s");
    for (HWND r : Radios())
        EXPECT_TRUE(IsWindowEnabled(r));
}

TEST_F(TrayGraphTest, ClickingASelectorPicksItsSeriesAndTheChoiceIsStored) {
    BuildTwo(-1);
    auto radios = Radios(); // first panel: received, sent; second panel: received, sent
    ASSERT_EQ(radios.size(), 4u);
    EXPECT_EQ(SendMessageA(radios[0], BM_GETCHECK, 0, 0), BST_CHECKED)
        << "nothing picked: the first adapter's received data";
    Traffic(2);
    EXPECT_EQ(Tip(), "Orvel Pulsegauge\rFirst NIC\rMax. input value: 2.00 KB/s");

    SendMessageA(radios[3], BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(SendMessageA(radios[3], BM_GETCHECK, 0, 0), BST_CHECKED);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SendMessageA(radios[i], BM_GETCHECK, 0, 0), BST_UNCHECKED) << i;
    EXPECT_EQ(Tip(), "Orvel Pulsegauge\rSecond NIC\rMax. output value: 3.00 KB/s")
        << "redrawn at once";
    EXPECT_TRUE(RightEdgeHas(false));

    Destroy();
    uint32_t stored = 0;
    ASSERT_TRUE(ReadStoredDword("Taskbar graph index", stored));
    EXPECT_EQ(stored, 101u);
}

TEST_F(TrayGraphTest, SlowerSpeedsSayTheColumnsAreAverages) {
    StoreDword("Update speed", 1);
    BuildTwo(1);
    Traffic(8);
    EXPECT_EQ(Tip().rfind("Orvel Pulsegauge\rSecond NIC\rMax. input value (avg.): ", 0), 0u)
        << Tip();
}

// Picks that name no sampled row: beyond the table, the sent tag of a
// panel without a row, far beyond the store. Nothing may be drawn from the
// store for them; the program goes on.
TEST_F(TrayGraphTest, PicksWithoutASampledRowAreSafe) {
    for (int pick : {57, 99, 137, 231}) {
        SCOPED_TRACE(pick);
        BuildTwo(pick);
        Traffic(2);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(Tip().find("First NIC"), std::string::npos) << Tip();
        EXPECT_EQ(Tip().find("Second NIC"), std::string::npos) << Tip();
        Command("Graph in taskbar &icon ");
        EXPECT_TRUE(ShowsPlainIcon());
        Destroy();
        shellCalls.clear();
    }
}

// A panel without an interface row has the selector tags -1 and 99. Both
// can be picked while the icon graph is on: -1 leaves the icon as it is, 99
// (no row at that slot) draws no series.
TEST_F(TrayGraphTest, SelectorsOfAPanelWithoutARowPickNothingToDraw) {
    AddAdapter({.index = 9, .description = "Rowless NIC", .withoutRow = true});
    BuildTwo(1);
    auto radios = Radios(); // rowless: tags -1, 99; then First NIC and Second NIC
    ASSERT_EQ(radios.size(), 6u);
    for (HWND r : radios)
        EXPECT_TRUE(IsWindowEnabled(r));
    EXPECT_EQ(SendMessageA(radios[4], BM_GETCHECK, 0, 0), BST_CHECKED);
    Traffic(2);
    ASSERT_TRUE(RightEdgeHas(true));
    const std::vector<uint32_t> secondNic = LastIconCall()->iconPixels;

    SendMessageA(radios[0], BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(SendMessageA(radios[0], BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(radios[4], BM_GETCHECK, 0, 0), BST_UNCHECKED);
    const size_t calls = shellCalls.size();
    Traffic(2);
    for (size_t i = calls; i < shellCalls.size(); ++i)
        EXPECT_TRUE(shellCalls[i].iconPixels.empty()) << "no icon while nothing is picked";
    EXPECT_EQ(LastIconCall()->iconPixels, secondNic);
    EXPECT_EQ(Tip(), "Orvel Pulsegauge\rSecond NIC\rMax. input value: 4.00 KB/s");

    SendMessageA(radios[1], BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(SendMessageA(radios[1], BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(ShowsPlainIcon()) << "a graph, redrawn at once";
    EXPECT_FALSE(RightEdgeHas(true));
    EXPECT_FALSE(RightEdgeHas(false));
    EXPECT_EQ(Tip().find("NIC"), std::string::npos) << Tip();
    Traffic(2);
    EXPECT_FALSE(RightEdgeHas(true));
    EXPECT_FALSE(RightEdgeHas(false));
    EXPECT_TRUE(errors.empty());

    Destroy();
    uint32_t stored = 0;
    ASSERT_TRUE(ReadStoredDword("Taskbar graph index", stored));
    EXPECT_EQ(stored, 99u);
}

TEST_F(TrayGraphTest, GraphOffLeavesTheIconAndTheAdapterCountTip) {
    BuildTwo(1, false);
    Traffic(3);
    EXPECT_TRUE(ShowsPlainIcon());
    EXPECT_EQ(Tip(), "Orvel Pulsegauge\r2 network adapter(s) found");
}

} // namespace
} // namespace pg::maintest
