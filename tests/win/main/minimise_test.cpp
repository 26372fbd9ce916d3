// Minimised and restored, the main window comes back as it was: every child
// window's place and size and every pixel, in both views, at 96, 120 and 144
// dpi and every update speed, whichever way it went down and came back; and
// the keyboard works at once.
#include "main_fixture.h"

#include <string>
#include <vector>

namespace pg::maintest {
namespace {

// The main window on a screen of `ppi` pixels per inch.
class ResolutionWindow : public TfMain_Pulsegauge {
  public:
    ResolutionWindow(MainWindowDeps deps, int ppi) : TfMain_Pulsegauge(deps) { SetDpi(ppi); }
};

// The ways a user sends the window down and brings it back.
struct Round {
    const char* name;
    void (*minimise)(HWND);
    void (*restore)(HWND);
};

// The title-bar button and Alt+Space, N send the system command, and so may
// what brings it back; the taskbar button (and Alt+Tab) activates the window
// while it is still minimised and then restores it. Win+D minimises every
// window without activating any, and shows them again the same way.
const Round kRounds[] = {
    {"title-bar button, restore command",
     [](HWND w) { SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0); },
     [](HWND w) { SendMessageA(w, WM_SYSCOMMAND, SC_RESTORE, 0); }},
    {"title-bar button, taskbar button",
     [](HWND w) { SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0); },
     [](HWND w) {
         SetForegroundWindow(w);
         ShowWindow(w, SW_RESTORE);
     }},
    {"Win+D twice", [](HWND w) { ShowWindow(w, SW_SHOWMINNOACTIVE); },
     [](HWND w) {
         ShowWindow(w, SW_RESTORE);
         SetForegroundWindow(w);
     }},
};

class MinimiseTest : public MainWindowTest, public ::testing::WithParamInterface<int> {
  protected:
    std::unique_ptr<TfMain_Pulsegauge> MakeForm(MainWindowDeps deps) override {
        return std::make_unique<ResolutionWindow>(deps, GetParam());
    }
    void ThreeAdapters() {
        AddAdapter({.index = 1, .description = "Local Area Connection"});
        AddAdapter({.index = 2, .description = "Wireless"});
        AddAdapter({.index = 3, .description = "Tunnel"});
    }
    // A few seconds of traffic, so that the graphs and figures show something.
    void Traffic() {
        for (int t = 0; t < 4; ++t) {
            ip.Count(1, 40000 + 9000 * t, 3000);
            ip.Count(2, 1200, 25000 * t);
            Tick();
        }
    }
    // The user picks the icon graph's series, which leaves the focus in the
    // window (on the status bar) rather than on the window itself.
    void PickSeries() {
        const std::vector<HWND> radios = Radios();
        ASSERT_FALSE(radios.empty());
        SendMessageA(radios.front(), BM_CLICK, 0, 0);
        Pump();
    }
    struct Look {
        std::vector<std::string> windows;
        ScreenShot shot;
    };
    // A full repaint first: at 96 dpi one repaints two pixels under the sent
    // selector differently from the first paint (face colour, then white),
    // minimised or not; the restore's repaint is compared with a full one.
    Look LookNow() {
        RedrawWindow(Main(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Look l;
        l.windows = WindowsSnapshot(Main());
        l.shot = CaptureClient(Main());
        return l;
    }
    static void ExpectSame(const Look& before, const Look& after) {
        EXPECT_EQ(after.windows, before.windows);
        ASSERT_EQ(after.shot.width, before.shot.width);
        ASSERT_EQ(after.shot.height, before.shot.height);
        int differing = 0;
        std::string first;
        for (int y = 0; y < before.shot.height; ++y)
            for (int x = 0; x < before.shot.width; ++x)
                if (before.shot.At(x, y) != after.shot.At(x, y) && differing++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y);
        EXPECT_EQ(differing, 0) << "pixels that differ from before, the first at " << first;
    }
    void Apply(const std::string& change) {
        if (change == "adapter hidden") {
            form->Settings().VisibleAdapters.at(1) = false;
            PostMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
        } else if (change == "tool bar off") {
            Command("&Toolbar");
        } else if (change == "other view") {
            Key('D', true);
        } else {
            Key(VK_F5, false);
        }
        Pump();
    }
    // Just restored: the focus is back where it was (taken before the screen
    // shot, which brings the window to the front)...
    void ExpectFocusBack(HWND before) const {
        ASSERT_TRUE(before && IsChild(Main(), before)) << ClassOf(before);
        HWND focus = GetFocus();
        EXPECT_EQ(focus, before) << (focus ? ClassOf(focus) : std::string("no focus"));
    }
    // ...and a shortcut pressed there works at once (it builds the window
    // anew, so it comes after the comparison).
    void ExpectShortcutWorks() {
        const std::string view = Status(0);
        Key('D', true);
        EXPECT_NE(Status(0), view) << "Ctrl+D did nothing";
        Key('D', true);
        EXPECT_EQ(Status(0), view);
    }
};

TEST_P(MinimiseTest, RestoredWindowIsAsBeforeInEveryViewAndSpeed) {
    ThreeAdapters();
    for (const bool detailed : {false, true}) {
        SCOPED_TRACE(detailed ? "detailed view" : "simple view");
        StoreDword("Show details", detailed);
        Build();
        Traffic();
        for (const char* speed : {"&High", "&Medium", "&Low", "&Very low"}) {
            SCOPED_TRACE(speed);
            Command(speed);
            Pump();
            for (const Round& round : kRounds) {
                SCOPED_TRACE(round.name);
                PickSeries();
                const Look before = LookNow();
                HWND focus = GetFocus();
                round.minimise(Main());
                Pump();
                ASSERT_TRUE(IsIconic(Main()));
                round.restore(Main());
                Pump();
                ASSERT_FALSE(IsIconic(Main()));
                ExpectFocusBack(focus);
                ExpectSame(before, LookNow());
                ExpectShortcutWorks();
            }
        }
        EXPECT_TRUE(errors.empty());
        Destroy();
    }
}

// What changes while the window is down is laid out as it would have been
// with the window up: adapters hidden or shown again through the settings, the
// tool bar switched off or on, the other view.
TEST_P(MinimiseTest, ChangesWhileMinimisedShowAsIfMadeWhileShown) {
    const char* changes[] = {"adapter hidden", "tool bar off", "other view", "list refreshed"};
    for (const std::string change : changes) {
        SCOPED_TRACE(change);
        for (const Round& round : kRounds) {
            SCOPED_TRACE(round.name);
            // Made while shown: what the user must see.
            StartAfresh();
            ThreeAdapters();
            Build();
            SetWindowPos(Main(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            PickSeries();
            Apply(change);
            Pump();
            const Look expected = LookNow();

            StartAfresh();
            ThreeAdapters();
            Build();
            SetWindowPos(Main(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            PickSeries();
            HWND focus = GetFocus();
            round.minimise(Main());
            Pump();
            Apply(change);
            Pump();
            ASSERT_TRUE(IsIconic(Main()));
            round.restore(Main());
            Pump();
            ExpectFocusBack(focus);
            ExpectSame(expected, LookNow());
            ExpectShortcutWorks();
        }
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().text);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, MinimiseTest, ::testing::Values(96, 120, 144),
                         [](const auto& info) { return std::to_string(info.param); });

} // namespace
} // namespace pg::maintest
