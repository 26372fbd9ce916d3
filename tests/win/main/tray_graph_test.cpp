// The notification icon as the shell receives it: the live graph of the
// picked adapter and direction with its tool tip, the selectors that pick
// it, and the designed icon back when the graph is switched off.
#include "main_fixture.h"

#include "core/common/dpi.h"

#include <cstdlib>
#include <functional>

namespace pg::maintest {
namespace {

class TrayGraphTest : public MainWindowTest {
  protected:
    void BuildTwo(int graphIndex, bool graphOn = true, bool show = true) {
        StoreDword("Show graphs in taskbar icon", graphOn);
        StoreDword("Taskbar graph index", static_cast<uint32_t>(graphIndex));
        StoreDword("Graph minimun range", 1024); // 1 KB/s: the bars reach the top
        AddAdapter({.index = 2, .description = "First NIC"});
        AddAdapter({.index = 5, .description = "  Second NIC\t "});
        Build(show);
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
    // The tip of the designed icon: the rates summed over the adapters shown and Today.
    static std::string PlainTip(const std::string& rates, const std::string& today) {
        return "Orvel Pulsegauge\rReceived: " + rates + "\rToday: " + today;
    }
    std::string Tip() const {
        const RecordedShellCall* c = LastTipCall();
        return c ? c->data.szTip : "<no tool tip>";
    }
    bool ShowsPlainIcon() const {
        const RecordedShellCall* c = LastIconCall();
        return c && c->iconPixels == plain;
    }
    // The side of the last icon the shell got (0 when none).
    int IconSide() const {
        const RecordedShellCall* c = LastIconCall();
        int side = 0;
        while (c && static_cast<size_t>(side + 1) * (side + 1) <= c->iconPixels.size())
            ++side;
        return side;
    }
    // Whether the newest column (the icon's right edge) has a pixel of this colour family.
    bool RightEdgeHas(bool green) const { return ColumnHas(IconSide() - 1, green); }
    bool ColumnHas(int x, bool green) const { return !BarRows(x, green).empty(); }
    // The rows of column x of the last icon with a pixel of this colour family.
    std::vector<int> BarRows(int x, bool green) const {
        std::vector<int> rows;
        const RecordedShellCall* c = LastIconCall();
        const int side = IconSide();
        if (!c || x < 0 || x >= side)
            return rows;
        for (int y = 0; y < side; ++y) {
            uint32_t p = c->iconPixels[static_cast<size_t>(y) * side + static_cast<size_t>(x)];
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (green ? (g > 128 && r < 64 && b < 64) : (r > 128 && g < 64 && b < 64))
                rows.push_back(y);
        }
        return rows;
    }
    // Builds again for the next case of a table.
    void Rebuild(int graphIndex, bool show, uint32_t speed = 0) {
        if (form)
            Destroy(); // stores its settings: the new ones go in after
        ip = {};
        shellCalls.clear();
        StoreDword("Update speed", speed);
        BuildTwo(graphIndex, true, show);
    }
    // Ticks as long as they make shell calls (a graph filling up), for at
    // most `limit` ticks; true when one redraw period passed without a call.
    bool SettleWithin(int limit, int period, uint32_t in) {
        int quiet = 0;
        for (int t = 0; t < limit && quiet <= period; ++t) {
            const size_t calls = shellCalls.size();
            ip.Count(5, in, 0);
            Tick();
            quiet = shellCalls.size() == calls ? quiet + 1 : 0;
        }
        return quiet > period;
    }
    std::vector<uint32_t> plain;
};

// Every update speed as stored, with the seconds from one redraw to the
// next, shown or started hidden.
struct Start {
    const char* name;
    uint32_t speed;
    int seconds;
    bool shown;
};
constexpr Start kStarts[] = {
    {"High, shown", 0, 1, true},      {"High, hidden", 0, 1, false},
    {"Medium, shown", 1, 4, true},    {"Medium, hidden", 1, 4, false},
    {"Low, shown", 2, 12, true},      {"Low, hidden", 2, 12, false},
    {"Very low, shown", 3, 40, true}, {"Very low, hidden", 3, 40, false},
};
constexpr const char* kSecondNicTip = "Orvel Pulsegauge\rSecond NIC\rMax. input value";

// At every speed, shown or started hidden, a tick makes one modify that
// carries the icon and the whole tip, or no call at all: the picture changes
// once a period, the tip's rates line follows every tick in between, and
// every call changes the picture or the tip.
TEST_F(TrayGraphTest, EveryRedrawReachesTheShellAsOneModifyWithIconAndWholeTip) {
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        Rebuild(1, start.shown, start.speed);
        int redraws = 0, calls = 0;
        std::vector<uint32_t> pictureBefore = LastIconCall()->iconPixels;
        std::string tipBefore = Tip();
        for (int t = 1; t <= 3 * start.seconds; ++t) {
            // More every second: every period's column and maximum grow, and every rate.
            ip.Count(5, 1024u * static_cast<uint32_t>(t), 512);
            shellCalls.clear();
            Tick();
            ASSERT_EQ(shellCalls.size(), 1u) << "tick " << t;
            ++calls;
            const RecordedShellCall& c = shellCalls[0];
            EXPECT_EQ(c.message, static_cast<DWORD>(NIM_MODIFY));
            EXPECT_EQ(c.data.uFlags, static_cast<UINT>(NIF_ICON | NIF_TIP));
            const std::string tip = c.data.szTip;
            EXPECT_EQ(tip.rfind(kSecondNicTip, 0), 0u) << tip;
            if (start.seconds == 1) {
                const std::string rates =
                    "\rReceived: " + std::to_string(t) + ".00 KB/s, sent: 512 B/s";
                EXPECT_EQ(tip.substr(tip.rfind('\r')), rates);
            }
            ASSERT_EQ(c.iconPixels.size(), 256u);
            EXPECT_NE(c.iconPixels, plain);
            EXPECT_TRUE(c.iconPixels != pictureBefore || tip != tipBefore)
                << "a call that changes nothing, tick " << t;
            if (c.iconPixels != pictureBefore)
                ++redraws;
            pictureBefore = c.iconPixels;
            tipBefore = tip;
        }
        EXPECT_EQ(redraws, 3) << "a new picture once a period";
        EXPECT_EQ(calls, 3 * start.seconds) << "the tip every tick";
    }
}

// No traffic, or the same traffic once the graph is full: the picture and
// the tip stay as they are, and the shell is not called at all.
TEST_F(TrayGraphTest, ARedrawThatChangesNothingMakesNoShellCall) {
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        Rebuild(1, start.shown, start.speed);
        ASSERT_NE(LastIconCall()->iconPixels, plain) << "the graph at start";
        const size_t atStart = shellCalls.size();
        Tick(3 * start.seconds);
        EXPECT_EQ(shellCalls.size(), atStart) << "no traffic";

        // Steady traffic fills the 16 columns, then nothing moves.
        ASSERT_TRUE(SettleWithin(20 * start.seconds, start.seconds, 2048));
        EXPECT_TRUE(RightEdgeHas(true));
        EXPECT_TRUE(ColumnHas(0, true)) << "handed over as the bars moved, the tip alike";
        EXPECT_EQ(Tip(), "Orvel Pulsegauge\rSecond NIC\rMax. input value" +
                             std::string(start.seconds > 1 ? " (avg.)" : "") +
                             ": 2.00 KB/s\rReceived: 2.00 KB/s, sent: 0 B/s");
        const size_t settled = shellCalls.size();
        for (int t = 0; t < 2 * start.seconds; ++t) {
            ip.Count(5, 2048, 0);
            Tick();
        }
        EXPECT_EQ(shellCalls.size(), settled) << "steady traffic";
    }
}

// The notification icon got another icon or tip in between, or the same
// picture now means something else: the redraw hands the graph over again.
TEST_F(TrayGraphTest, ARedrawAfterAnotherIconOrTipHandsTheGraphOverAgain) {
    const std::string steady = "Orvel Pulsegauge\rSecond NIC\rMax. input value: 2.00 KB/s\r"
                               "Received: 2.00 KB/s, sent: 0 B/s";
    struct Step {
        const char* what;
        std::function<void()> run;
        bool atOnce;         // redrawn by the step itself, not only at the next tick
        std::string tipThen; // the graph's tip after the step
    } steps[] = {
        {"a rebuild sets the adapter count as tip", [this] { Command("History graphs"); }, false,
         steady},
        {"the graph off and on again",
         [this] {
             Command("Graph in taskbar &icon ");
             Command("Graph in taskbar &icon ");
         },
         true, steady},
        {"a slower speed: the same columns, now averages", [this] { Command("&Medium"); }, true,
         "Orvel Pulsegauge\rSecond NIC\rMax. input value (avg.): 2.00 KB/s\r"
         "Received: 2.00 KB/s, sent: 0 B/s"},
        {"another icon alone, the tip as it was",
         [this] { form->NotifyIcon.SetIcon(LoadIconA(nullptr, IDI_APPLICATION)); }, false, steady},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Rebuild(1, true);
        // Long enough for the slower speed's 16 columns of 4 s.
        for (int t = 0; t < 80; ++t) {
            ip.Count(5, 2048, 0);
            Tick();
        }
        const size_t settled = shellCalls.size();
        ip.Count(5, 2048, 0);
        Tick();
        ASSERT_EQ(shellCalls.size(), settled) << "settled";
        const std::vector<uint32_t> graph = LastIconCall()->iconPixels;
        ASSERT_EQ(Tip(), steady);
        s.run();
        if (!s.atOnce) {
            ip.Count(5, 2048, 0);
            Tick();
        }
        EXPECT_EQ(shellCalls.back().message, static_cast<DWORD>(NIM_MODIFY));
        EXPECT_EQ(shellCalls.back().iconPixels, graph) << "the last call is the graph's";
        EXPECT_EQ(Tip(), s.tipThen);
        const size_t calls = shellCalls.size();
        ip.Count(5, 2048, 0);
        Tick();
        EXPECT_EQ(shellCalls.size(), calls) << "and then nothing more";
    }
}

// An interface that comes up while the program runs, at a position no panel
// had: the icon graph picked for that position shows its traffic from its
// first ticks, and the rebuild that gives it a panel shows its total at once.
TEST_F(TrayGraphTest, AnAdapterThatComesUpIsGraphedAndTotalledAtOnce) {
    StoreDword("Show details", 1);
    StoreDword("Show graphs in taskbar icon", 1);
    StoreDword("Taskbar graph index", 2); // received data of position 2
    StoreDword("Graph minimun range", 1024);
    AddAdapter({.index = 2, .description = "First NIC"});
    AddAdapter({.index = 3, .description = "Second NIC"});
    Build();
    AddAdapter({.index = 5, .description = "Late NIC", .in = 2960000, .out = 1000});
    for (int i = 0; i < 6; ++i) {
        ip.Count(5, 8192, 0);
        Tick();
    }
    EXPECT_EQ(Tip(), "Orvel Pulsegauge\rLate NIC\rMax. input value: 8.00 KB/s\rReceived: 8.00 "
                     "KB/s, sent: 0 B/s");
    EXPECT_TRUE(RightEdgeHas(true));

    ClickHide(PanelOf("Second NIC")); // rebuilds the adapter list
    Pump();
    const HWND late = PanelOf("Late NIC");
    ASSERT_NE(late, nullptr);
    // 2960000 + 6 x 8192 bytes
    EXPECT_EQ(LabelStarting(late, "Total data received").text, "Total data received: 2.87 MB");
}

TEST_F(TrayGraphTest, IconShowsThePickedSeriesAndNamesItInTheToolTip) {
    struct Pick {
        int index;
        const char* tip;
        bool green;
        bool bits; // rates in bits per second
    } picks[] = {
        {1,
         "Orvel Pulsegauge\rSecond NIC\rMax. input value: 4.00 KB/s\r"
         "Received: 4.00 KB/s, sent: 3.00 KB/s",
         true, false},
        {101,
         "Orvel Pulsegauge\rSecond NIC\rMax. output value: 3.00 KB/s\r"
         "Received: 4.00 KB/s, sent: 3.00 KB/s",
         false, false},
        {100,
         "Orvel Pulsegauge\rFirst NIC\rMax. output value: 1.00 KB/s\r"
         "Received: 2.00 KB/s, sent: 1.00 KB/s",
         false, false},
        {1,
         "Orvel Pulsegauge\rSecond NIC\rMax. input value: 32.77 kb/s\r"
         "Received: 32.77 kb/s, sent: 24.58 kb/s",
         true, true},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(std::to_string(p.index) + (p.bits ? " in bits" : ""));
        StoreDword("Show rates in bits per second", p.bits);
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

// A description as long as Windows gives many adapters: the shell's 127
// characters end with the whole figure and rates, the description cut with "...".
TEST_F(TrayGraphTest, LongDescriptionIsShortenedSoTheFigureStaysWhole) {
    const std::string description =
        "Intel(R) Dual Band Wireless-AC 8265 802.11ac Wi-Fi Adapter - Virtual Filter Driver #3";
    struct Case {
        uint32_t speed;
        int ticks;
        const char* hint;
    } cases[] = {
        {0, 3, "Max. input value: 2.00 KB/s"},
        {1, 8, "Max. input value (avg.): 2.00 KB/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        StoreDword("Update speed", c.speed);
        StoreDword("Show graphs in taskbar icon", 1);
        StoreDword("Taskbar graph index", 0);
        ip.adapters.clear();
        ip.rows.clear();
        AddAdapter({.index = 2, .description = description});
        Build();
        for (int i = 0; i < c.ticks; ++i) {
            ip.Count(2, 2048, 1024);
            Tick();
        }
        const std::string end = std::string(c.hint) + "\rReceived: 2.00 KB/s, sent: 1.00 KB/s";
        const std::size_t room = 127 - std::string("Orvel Pulsegauge\r\r").size() - end.size();
        ASSERT_LT(room, description.size());
        EXPECT_EQ(Tip(), "Orvel Pulsegauge\r" + description.substr(0, room - 3) + "...\r" + end);
        Destroy();
        shellCalls.clear();
    }
}

// The icon is drawn at the notification area's small-icon size, 16, 20 or
// 24 pixels at 96, 120 or 144 dpi (tests/win/main/real_dpi.sh runs this in
// sessions at each), so the shell does not stretch it: one history column per
// pixel column, the top row free, the grid at the middle and the quarters.
TEST_F(TrayGraphTest, RealScreenResolutionDrawsTheIconAtTheSmallIconSize) {
    HDC dc = GetDC(nullptr);
    const int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    if (const char* env = std::getenv("PG_REAL_PPI")) {
        ASSERT_EQ(ppi, std::atoi(env)) << "the session does not run at that resolution";
    }
    const int side = GetSystemMetrics(SM_CXSMICON);
    ASSERT_EQ(side, ScaleByDpi(16, ppi));
    BuildTwo(1);
    Traffic(3); // three columns at the maximum, the reset's flat history before them
    ASSERT_EQ(IconSide(), side);
    std::vector<int> full;
    for (int y = 1; y < side; ++y)
        full.push_back(y);
    for (int x = 0; x < side; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(BarRows(x, true), x >= side - 3 ? full : std::vector<int>{});
        EXPECT_FALSE(ColumnHas(x, false));
    }
    const std::vector<uint32_t>& px = LastIconCall()->iconPixels;
    for (int y : {side / 4 - 1, side / 2 - 1, side / 4 + side / 2 - 1})
        EXPECT_EQ(px[static_cast<size_t>(y) * side] & 0xFFFFFF, 0x404040u) << "grid row " << y;
    EXPECT_EQ(px[static_cast<size_t>(side / 2) * side] & 0xFFFFFF, 0u)
        << "no grid below the middle";
}

// The icon's side is the small-icon size at the window's own resolution:
// moved to a screen of another one, or told the settings changed while its
// resolution is another, the icon of the new size reaches the shell at once,
// shown or hidden, and stays so.
TEST_F(TrayGraphTest, TheIconTakesTheSmallIconSizeOfTheWindowsResolutionAtOnce) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        Rebuild(1, shown);
        Traffic(3);
        ASSERT_EQ(IconSide(), 16);
        for (const int ppi : {144, 120, 96}) {
            SCOPED_TRACE(ppi);
            RECT r = WindowRect(Main());
            shellCalls.clear();
            SendMessageA(Main(), WM_DPICHANGED, MAKEWPARAM(ppi, ppi), reinterpret_cast<LPARAM>(&r));
            Pump();
            ASSERT_EQ(form->Dpi(), ppi);
            EXPECT_EQ(IconSide(), ScaleByDpi(16, ppi)) << "at once";
            Traffic(2);
            EXPECT_EQ(IconSide(), ScaleByDpi(16, ppi));
            EXPECT_TRUE(RightEdgeHas(true));
        }
        // The resolution moved without a WM_DPICHANGED; the settings broadcast follows.
        form->SetDpi(144);
        shellCalls.clear();
        SendMessageA(Main(), WM_SETTINGCHANGE, 0, 0);
        EXPECT_EQ(IconSide(), 24) << "at once";
        Traffic(2);
        EXPECT_EQ(IconSide(), 24);
        shellCalls.clear();
        SendMessageA(Main(), WM_SETTINGCHANGE, 0, 0);
        EXPECT_TRUE(shellCalls.empty()) << "nothing changed, nothing to hand over";
    }
}

// The bars of the icon handed to the shell, column by column from the right
// edge: known traffic gives known heights in the series' own colour, at
// every update speed, and also while the main window is hidden.
TEST_F(TrayGraphTest, IconBarsFollowKnownTrafficAtEverySpeedShownOrHidden) {
    struct Case {
        uint32_t speed; // stored update speed: 0 High ... 3 Very low
        int seconds;    // per column
        bool shown;
        int pick;
    } cases[] = {{0, 1, true, 1},
                 {0, 1, false, 101},
                 {1, 4, false, 1},
                 {2, 12, true, 101},
                 {3, 40, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + (c.shown ? " shown" : " hidden") +
                     " pick " + std::to_string(c.pick));
        StoreDword("Show graphs in taskbar icon", 1);
        StoreDword("Taskbar graph index", static_cast<uint32_t>(c.pick));
        StoreDword("Graph minimun range", 1024);
        StoreDword("Update speed", c.speed);
        ip.rows.clear();
        ip.adapters.clear();
        AddAdapter({.index = 2, .description = "First NIC"});
        AddAdapter({.index = 5, .description = "Second NIC"});
        Build(c.shown);
        // A reset counts as the first second of a period, so redraws come at
        // ticks b - 1, 2b - 1, ... (b seconds per column). The second adapter,
        // in the picked direction: quiet until the first redraw, 4 KB/s for
        // three columns, then 1 KB/s for two; the first adapter busier, never
        // drawn.
        const bool in = c.pick < 100;
        const int b = c.seconds;
        for (int t = 1; t < 6 * b; ++t) {
            const uint32_t rate = t < b ? 0 : t < 4 * b ? 4096 : 1024;
            ip.Count(5, in ? rate : 0, in ? 0 : rate);
            ip.Count(2, 65536, 65536);
            Tick();
        }
        const RecordedShellCall* icon = LastIconCall();
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(icon->iconPixels.size(), 256u) << "16 x 16 at the session's 96 dpi";
        // Scale top 4 KB/s: 15 rows; 1 KB/s: 3.75, so 4 rows; before: none.
        // The top row stays free.
        const int heights[16] = {4, 4, 15, 15, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const uint32_t bar = in ? 0x00FF00u : 0xFF0000u, other = in ? 0xFF0000u : 0x00FF00u;
        for (int i = 0; i < 16; ++i) {
            const int x = 15 - i;
            for (int y = 0; y < 16; ++y) {
                const uint32_t px = icon->iconPixels[static_cast<size_t>(y) * 16 + x] & 0xFFFFFF;
                EXPECT_EQ(px == bar, y >= 16 - heights[i])
                    << "column " << i << " row " << y << " pixel " << std::hex << px;
                EXPECT_NE(px, other) << "column " << i << " row " << y;
            }
        }
        EXPECT_EQ(Tip(), std::string("Orvel Pulsegauge\rSecond NIC\rMax. ") +
                             (in ? "input" : "output") + " value" +
                             (c.seconds > 1 ? " (avg.)" : "") + ": 4.00 KB/s\rReceived: " +
                             (in ? "1.00 KB/s, sent: 0 B/s" : "0 B/s, sent: 1.00 KB/s"));
        Destroy();
        shellCalls.clear();
        RegDeleteTreeA(scratch_, kSettingsKey);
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
    EXPECT_EQ(Tip(), PlainTip("6.00 KB/s, sent: 4.00 KB/s", "20.00 KB"))
        << "the graph's tip went too";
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
    EXPECT_EQ(Tip(), "Orvel Pulsegauge\rSecond NIC\rMax. input value: 4.00 KB/s\r"
                     "Received: 4.00 KB/s, sent: 3.00 KB/s");
    for (HWND r : Radios())
        EXPECT_TRUE(IsWindowEnabled(r));
}

// Clear history empties the icon graph at once, at every speed and also
// while the window is hidden, not at the next redraw up to 40 s away.
TEST_F(TrayGraphTest, ClearHistoryEmptiesTheIconGraphAtOnce) {
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        Rebuild(1, start.shown, start.speed);
        for (int t = 0; t < 3 * start.seconds; ++t) {
            ip.Count(5, 4096, 0);
            Tick();
        }
        ASSERT_TRUE(RightEdgeHas(true));
        Command("Clear &history");
        for (int x = 0; x < IconSide(); ++x)
            EXPECT_FALSE(ColumnHas(x, true)) << "column " << x;
        // The rates are what the panels show after the reset.
        const std::string tip = Tip();
        EXPECT_EQ(tip.rfind(std::string("Orvel Pulsegauge\rSecond NIC\rMax. input value") +
                                (start.seconds > 1 ? " (avg.)" : "") + ": 0 B/s\rReceived: ",
                            0),
                  0u)
            << tip;
    }
}

// Accepting the options with the icon graph no longer a default switches it
// off as its command does: the designed icon and the adapter-count tip at
// once, greyed selectors, and no graph at the next redraws.
TEST_F(TrayGraphTest, OptionsThatSwitchTheGraphOffPutTheDesignedIconBack) {
    BuildTwo(1);
    Traffic(2);
    ASSERT_FALSE(ShowsPlainIcon());
    bool ran = WithDialog(
        "TfOptions", [&] { Command("Options..."); },
        [&](HWND dlg) {
            ClickInDialog(dlg, "Show graphs in taskbar icon");
            ClickInDialog(dlg, "&OK");
        });
    ASSERT_TRUE(ran) << "no options dialog";
    EXPECT_FALSE(MenuChecked("Graph in taskbar &icon "));
    EXPECT_TRUE(ShowsPlainIcon());
    EXPECT_EQ(Tip(), PlainTip("6.00 KB/s, sent: 4.00 KB/s", "20.00 KB"));
    for (HWND r : Radios())
        EXPECT_FALSE(IsWindowEnabled(r));
    Traffic(3);
    EXPECT_TRUE(ShowsPlainIcon());
    EXPECT_EQ(Tip(), PlainTip("6.00 KB/s, sent: 4.00 KB/s", "50.00 KB"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(TrayGraphTest, ClickingASelectorPicksItsSeriesAndTheChoiceIsStored) {
    BuildTwo(-1);
    auto radios = Radios(); // first panel: received, sent; second panel: received, sent
    ASSERT_EQ(radios.size(), 4u);
    EXPECT_EQ(SendMessageA(radios[0], BM_GETCHECK, 0, 0), BST_CHECKED)
        << "nothing picked: the first adapter's received data";
    Traffic(2);
    EXPECT_EQ(Tip(), "Orvel Pulsegauge\rFirst NIC\rMax. input value: 2.00 KB/s\r"
                     "Received: 2.00 KB/s, sent: 1.00 KB/s");

    SendMessageA(radios[3], BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(SendMessageA(radios[3], BM_GETCHECK, 0, 0), BST_CHECKED);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SendMessageA(radios[i], BM_GETCHECK, 0, 0), BST_UNCHECKED) << i;
    EXPECT_EQ(Tip(), "Orvel Pulsegauge\rSecond NIC\rMax. output value: 3.00 KB/s\r"
                     "Received: 4.00 KB/s, sent: 3.00 KB/s")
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
        EXPECT_TRUE(shellCalls[i].iconPixels.empty() || shellCalls[i].iconPixels == secondNic)
            << "no new icon while nothing is picked";
    EXPECT_EQ(LastIconCall()->iconPixels, secondNic);
    // No graph picked: the icon stays, the tip tells the adapters shown.
    EXPECT_EQ(Tip(), PlainTip("6.00 KB/s, sent: 4.00 KB/s", "40.00 KB"));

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

TEST_F(TrayGraphTest, GraphOffLeavesTheIconAndShowsTheRatesTip) {
    BuildTwo(1, false);
    Traffic(3);
    EXPECT_TRUE(ShowsPlainIcon());
    EXPECT_EQ(Tip(), PlainTip("6.00 KB/s, sent: 4.00 KB/s", "30.00 KB"));
}

} // namespace
} // namespace pg::maintest
