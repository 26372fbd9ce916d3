// What must hold however events interleave: a rebuild arriving during a
// build, error boxes while ticks keep coming, closing while minimized, what
// a restart finds, other screen resolutions, and no handle lost per cycle.
#include "main_fixture.h"

#include "handle_headroom.h"
#include "ui/app.h"
#include "ui/error_box.h"
#include "ui/monitor.h"

#include <algorithm>

namespace pg::maintest {
namespace {

TEST_F(MainWindowTest, RebuildArrivingDuringABuildMakesEachPanelOnce) {
    AddAdapter({.index = 1, .description = "One"});
    AddAdapter({.index = 2, .description = "Two"});
    Build();
    // The build lets pending messages through once: a queued rebuild runs
    // in the middle of the one sent now.
    for (int i = 0; i < 3; ++i)
        PostMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
    SendMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
    Pump();
    auto panels = Panels();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(WindowText(panels[0]), "One");
    EXPECT_EQ(WindowText(panels[1]), "Two");
    EXPECT_EQ(Radios().size(), 4u);
    EXPECT_EQ(Status(1), "2 network adapter(s) found");
    // The same for a refresh with a rebuild queued.
    PostMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
    Key(VK_F5, false);
    EXPECT_EQ(Panels().size(), 2u);
    EXPECT_EQ(Radios().size(), 4u);
}

TEST_F(MainWindowTest, OneTickErrorBoxAtATimeWhileTicksGoOn) {
    AddAdapter({.index = 6, .description = "Flaky"});
    Build();
    int open = 0, mostOpen = 0, nested = 0;
    pg::ui::SetErrorPresenter([&](HWND owner, const std::string& text) {
        errors.push_back({owner, text});
        mostOpen = std::max(mostOpen, ++open);
        // While the box is up the timer keeps firing: a failing read, then
        // reads with traffic.
        if (open == 1 && nested == 0) {
            nested = 1;
            ip.FailNext(21);
            Tick();
            for (int i = 0; i < 2; ++i) {
                ip.Count(6, 3072, 1024);
                Tick();
            }
        }
        --open;
    });
    ip.FailNext(21);
    Tick();
    pg::ui::SetErrorPresenter(pg::test::RecordErrorsIn(errors));
    EXPECT_EQ(mostOpen, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, pg::ui::SystemErrorText(21));
    EXPECT_EQ(errors[0].owner, Main());
    EXPECT_EQ(LabelStarting(PanelOf("Flaky"), "Data received").text,
              "Data received last second: 3.00 KB")
        << "ticks during the box still measure";
    // Once it is closed, the next failure shows again.
    ip.FailNext(21);
    Tick();
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(MainWindowTest, ClosingWhileMinimizedStoresTheRestoredPosition) {
    AddAdapter({});
    Build();
    RECT r{};
    GetWindowRect(Main(), &r);
    SetWindowPos(Main(), nullptr, 130, 140, 520, r.bottom - r.top, SWP_NOZORDER);
    ShowWindow(Main(), SW_MINIMIZE);
    Pump();
    ASSERT_TRUE(IsIconic(Main()));
    Destroy();
    struct Want {
        const char* name;
        uint32_t value;
    } wants[] = {{"Simple view top", 140}, {"Simple view left", 130}, {"Simple view width", 520}};
    for (const Want& w : wants) {
        uint32_t v = 0;
        ASSERT_TRUE(ReadStoredDword(w.name, v)) << w.name;
        EXPECT_EQ(v, w.value) << w.name;
    }
    uint32_t v = 0;
    ASSERT_TRUE(ReadStoredDword("Detailed view top", v));
    EXPECT_EQ(static_cast<int32_t>(v), -1) << "the other view keeps what it had";
}

// Log-off and shutdown end the process without WM_DESTROY. A session end
// that is called off saves nothing; a real one saves what closing would.
TEST_F(MainWindowTest, EndOfTheSessionSavesWhatClosingWould) {
    AddAdapter({.index = 1, .description = "One"});
    AddAdapter({.index = 2, .description = "Two"});
    Build();
    ClickHide(PanelOf("One"));
    Pump();
    RECT r{};
    GetWindowRect(Main(), &r);
    SetWindowPos(Main(), nullptr, 222, 111, 520, r.bottom - r.top, SWP_NOZORDER);
    EXPECT_EQ(SendMessageA(Main(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);

    SendMessageA(Main(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    uint32_t v = 0;
    EXPECT_FALSE(ReadStoredDword("Simple view left", v)) << "a called-off end saves nothing";

    SendMessageA(Main(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    struct Want {
        const char* name;
        uint32_t value;
    } wants[] = {{"Simple view left", 222},
                 {"Simple view top", 111},
                 {"Simple view width", 520},
                 {"Number of adapters", 2}};
    for (const Want& w : wants) {
        ASSERT_TRUE(ReadStoredDword(w.name, v)) << w.name;
        EXPECT_EQ(v, w.value) << w.name;
    }
    EXPECT_TRUE(errors.empty());

    // The process ends here under Windows; a new start finds the session's changes.
    form.reset();
    Build();
    EXPECT_EQ(Status(1), "2 network adapter(s) found (1 hidden)");
    GetWindowRect(Main(), &r);
    EXPECT_EQ(r.left, 222);
    EXPECT_EQ(r.top, 111);
}

TEST_F(MainWindowTest, RestartFindsPositionsHiddenAdaptersAndIconGraphChoice) {
    AddAdapter({.index = 1, .description = "One"});
    AddAdapter({.index = 2, .description = "Two"});
    StoreDword("Show graphs in taskbar icon", 1);
    Build();
    ClickHide(PanelOf("One"));
    Pump();
    SendMessageA(Radios()[1], BM_CLICK, 0, 0); // Two's sent data
    Pump();
    Key('D', true);
    RECT r{};
    GetWindowRect(Main(), &r);
    SetWindowPos(Main(), nullptr, 25, 35, 950, r.bottom - r.top, SWP_NOZORDER);
    Destroy();

    // The view toggle was a session choice: the restart is in the simple
    // view, and the detailed position waits for the next toggle.
    Build();
    EXPECT_EQ(Status(0), "Simple view");
    EXPECT_EQ(Status(1), "2 network adapter(s) found (1 hidden)");
    ASSERT_EQ(Panels().size(), 1u);
    EXPECT_EQ(WindowText(Panels()[0]), "Two");
    auto radios = Radios();
    ASSERT_EQ(radios.size(), 2u);
    EXPECT_EQ(SendMessageA(radios[1], BM_GETCHECK, 0, 0), BST_CHECKED);
    Key('D', true);
    GetWindowRect(Main(), &r);
    EXPECT_EQ(r.left, 25);
    EXPECT_EQ(r.top, 35);
    EXPECT_EQ(r.right - r.left, 950);
}

// The main window on a screen of more pixels per inch.
class DpiMainWindow : public TfMain_Pulsegauge {
  public:
    DpiMainWindow(MainWindowDeps deps, int ppi) : TfMain_Pulsegauge(deps) { SetDpi(ppi); }
};

struct DpiCase {
    int ppi;
    int margin, simpleMinWidth, detailedMinWidth;
    int fontHeight, tipWidth;       // of the panels' font, of the hints' line breaks
    int hideButton;                 // the hide button's side
    int graphSimple, graphDetailed; // the graphs' heights, stored as 50 and 100 at 96 dpi
};

class DpiTest : public MainWindowTest, public ::testing::WithParamInterface<DpiCase> {
  protected:
    std::unique_ptr<TfMain_Pulsegauge> MakeForm(MainWindowDeps deps) override {
        return std::make_unique<DpiMainWindow>(deps, startPpi_ ? startPpi_ : GetParam().ppi);
    }
    // The lengths, fonts and hint width of the layout at the case's resolution.
    void ExpectLayoutOf(const DpiCase& c, bool detailed = false) {
        RECT w{};
        GetWindowRect(Main(), &w);
        // Wider than a window may grow on this screen: the system caps it.
        const int width = detailed ? c.detailedMinWidth : c.simpleMinWidth;
        if (width <= GetSystemMetrics(SM_CXMAXTRACK)) {
            EXPECT_EQ(w.right - w.left, width);
        }
        HWND panel = Panels().at(0);
        RECT pr = RectInParent(panel);
        EXPECT_EQ(pr.left, c.margin / 2);
        EXPECT_EQ(pr.top, c.margin / 2);
        auto labels = Labels(panel);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels[0].rect.left, c.margin);
        EXPECT_EQ(labels[0].rect.top, 2 * c.margin);
        EXPECT_EQ(labels[0].text.rfind("Current IP: ", 0), 0u);
        // The hide button and the graph follow the same resolution.
        const RECT hide = RectInParent(HideButton(panel));
        EXPECT_EQ(hide.right - hide.left, c.hideButton);
        EXPECT_EQ(hide.bottom - hide.top, c.hideButton);
        EXPECT_EQ(hide.right, (pr.right - pr.left) - c.margin / 2);
        const RECT graph = RectInParent(GraphImage(panel));
        EXPECT_EQ(graph.bottom - graph.top, detailed ? c.graphDetailed : c.graphSimple);
        // Fonts and hints follow the same resolution as the lengths.
        HWND tips = form->ToolTipWindow();
        ASSERT_NE(tips, nullptr);
        // The hide button's Marlett cross is 8 points high, as Tahoma 8.
        for (HFONT f : {form->Font(), FontOf(panel), FontOf(labels[0].hwnd), FontOf(tips),
                        FontOf(HideButton(panel))}) {
            LOGFONTA lf{};
            ASSERT_TRUE(GetObjectA(f, sizeof lf, &lf));
            EXPECT_EQ(lf.lfHeight, c.fontHeight) << lf.lfFaceName;
        }
        // The adapter's name, the panel's caption, stays bold at every resolution.
        LOGFONTA caption{};
        ASSERT_TRUE(GetObjectA(FontOf(panel), sizeof caption, &caption));
        EXPECT_EQ(caption.lfWeight, FW_BOLD);
        EXPECT_EQ(SendMessageA(tips, TTM_GETMAXTIPWIDTH, 0, 0), c.tipWidth);
    }
    static HFONT FontOf(HWND h) {
        return reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0));
    }
    std::vector<std::string> Snapshot() const { return WindowsSnapshot(Main()); }
    int startPpi_ = 0; // 0: build at the case's resolution
};

TEST_P(DpiTest, LengthsScaleWithTheScreen) {
    const DpiCase& c = GetParam();
    AddAdapter({.index = 1, .description = "Scaled"});
    Build();
    ExpectLayoutOf(c);
    Key('D', true);
    ExpectLayoutOf(c, true);
}

// A panel is as tall as its tallest column: every line, of an adapter with a
// row in the interface table or without one (whose left column in the simple
// view has one line beside two rates), ends a margin above the graph.
TEST_P(DpiTest, EveryLineOfAPanelStandsAboveItsGraph) {
    const DpiCase& c = GetParam();
    AddAdapter({.index = 1, .description = "With a row"});
    AddAdapter({.index = 9, .description = "Without a row", .withoutRow = true});
    Build();
    for (const bool detailed : {false, true}) {
        SCOPED_TRACE(detailed ? "detailed view" : "simple view");
        if (detailed)
            Key('D', true);
        for (const char* name : {"With a row", "Without a row"}) {
            SCOPED_TRACE(name);
            HWND panel = PanelOf(name);
            ASSERT_NE(panel, nullptr);
            const RECT graph = RectInParent(GraphImage(panel));
            const auto labels = Labels(panel);
            ASSERT_GE(labels.size(), detailed ? 12u : 3u);
            int lowest = 0;
            for (const ChildInfo& l : labels)
                lowest = std::max<int>(lowest, l.rect.bottom);
            EXPECT_EQ(graph.top, lowest + c.margin);
        }
    }
}

// Moved from a 96-dpi screen to one of the case's resolution (WM_DPICHANGED
// with the system's suggested rectangle), the window is what it would have
// been had it started there, in that rectangle, in either view: every
// window's place, size and font, the tool bar's images and buttons, and
// every pixel of it on the screen (texts, pictures, the graphs' labels).
TEST_P(DpiTest, MovedToAScreenOfThisResolutionItIsLaidOutForIt) {
    const DpiCase& c = GetParam();
    AddAdapter({.index = 1, .description = "Scaled"});
    AddAdapter({.index = 2, .description = "Second"});
    for (const bool detailed : {false, true}) {
        SCOPED_TRACE(detailed ? "detailed view" : "simple view");
        const auto start = [&](int ppi) {
            RegDeleteTreeA(scratch_, kSettingsKey);
            StoreDword("Show details", detailed);
            startPpi_ = ppi;
            Build();
        };
        start(c.ppi);
        // Near the top left corner, inside the work area where it fits (a
        // rebuild keeps the window inside).
        RECT there{};
        GetWindowRect(Main(), &there);
        const RECT work = ui::MonitorInfoOf(Main()).rcWork;
        const int left =
            std::max<int>(work.left, std::min<int>(30, work.right - there.right + there.left));
        const int top =
            std::max<int>(work.top, std::min<int>(40, work.bottom - there.bottom + there.top));
        OffsetRect(&there, left - there.left, top - there.top);
        SetWindowPos(Main(), nullptr, there.left, there.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        const std::vector<std::string> native = Snapshot();
        const ScreenShot nativeShot = CaptureClient(Main());
        Destroy();

        start(96);
        ASSERT_EQ(form->Dpi(), 96);
        SendMessageA(Main(), WM_DPICHANGED, MAKEWPARAM(c.ppi, c.ppi),
                     reinterpret_cast<LPARAM>(&there));
        Pump();
        EXPECT_EQ(form->Dpi(), c.ppi);
        ExpectLayoutOf(c, detailed);
        EXPECT_EQ(Snapshot(), native);
        const ScreenShot movedShot = CaptureClient(Main());
        EXPECT_EQ(movedShot.width, nativeShot.width);
        EXPECT_EQ(movedShot.height, nativeShot.height);
        EXPECT_TRUE(movedShot.pixels == nativeShot.pixels) << "the screen shows another picture";
        EXPECT_TRUE(errors.empty());
        Destroy();
    }
}

// Each part of the status bar holds its whole text at the window's
// resolution: the view, the adapter count with the hidden ones, the day's
// usage at its widest figure and the data cap's period.
TEST_P(DpiTest, StatusBarPartsHoldTheirTexts) {
    StoreDword("Show details", 1);
    StoreDword("Data cap on", 1);
    StoreDword("Data cap GB", 99999);
    AddAdapter({.index = 1, .description = "One"});
    AddAdapter({.index = 2, .description = "Two", .name = "{TWO}"});
    Build();
    ClickHide(PanelOf("One"));
    Pump();
    // The widest day before the figure turns to GB: 1023.99 MB, rounded or cut.
    constexpr uint64_t kMB = 1024 * 1024;
    ip.Count(2, 1023 * kMB + 992 * kMB / 1000, 0);
    Tick();
    ASSERT_EQ(Status(2), "Today: 1023.99 MB");
    HWND bar = StatusBar();
    const int parts = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 0, 0));
    ASSERT_EQ(parts, 4);
    HDC dc = GetDC(bar);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(bar, WM_GETFONT, 0, 0)));
    for (int i = 0; i < parts; ++i) {
        const std::string text = Status(i);
        SCOPED_TRACE(text);
        ASSERT_FALSE(text.empty()) << "part " << i;
        RECT r{};
        SendMessageA(bar, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        // The bar draws its texts a few pixels in from the part's edges.
        EXPECT_LE(size.cx + 6, r.right - r.left) << "part " << i;
    }
    SelectObject(dc, old);
    ReleaseDC(bar, dc);
}

// More panels than the screen holds: the window grows by the scroll bar's
// width at its own resolution, not the primary screen's, and every panel
// stays left of the bar.
TEST_P(DpiTest, MorePanelsThanFitWidenTheWindowByThisResolutionsScrollBar) {
    const DpiCase& c = GetParam();
    for (uint32_t i = 1; i <= 16; ++i)
        AddAdapter({.index = i, .description = "Adapter " + std::to_string(i)});
    Build();
    ASSERT_EQ(Panels().size(), 16u);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    ASSERT_TRUE(GetScrollInfo(ScrollBox(), SB_VERT, &si));
    ASSERT_GT(si.nMax + 1, static_cast<int>(si.nPage)) << "the last panels lie below the view";
    const RECT w = WindowRect(Main());
    const int bar = MulDiv(GetSystemMetrics(SM_CXVSCROLL), c.ppi, ui::ScreenDpi());
    EXPECT_NEAR(w.right - w.left, c.simpleMinWidth + bar, 1);
    RECT view{};
    GetClientRect(ScrollBox(), &view);
    for (HWND p : Panels())
        EXPECT_LE(RectInParent(p).right, view.right) << WindowText(p);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, DpiTest,
                         ::testing::Values(DpiCase{96, 10, 450, 900, -11, 400, 18, 50, 100},
                                           DpiCase{120, 12, 562, 1124, -13, 500, 22, 62, 125},
                                           DpiCase{144, 15, 675, 1350, -16, 600, 27, 75, 150}),
                         [](const auto& info) { return std::to_string(info.param.ppi); });

// With both handle tables filled up to a small margin, a rebuild, a redraw
// or an icon-graph update that lost one handle per cycle would run out of
// handles before the loop ends.
TEST_F(MainWindowTest, RebuildsRedrawsAndIconGraphLoseNoHandle) {
    StoreDword("Show details", 1);
    StoreDword("Show graphs in taskbar icon", 1);
    AddAdapter({.index = 1, .description = "One"});
    AddAdapter({.index = 2, .description = "Two"});
    Build();
    Tick(2); // everything the window keeps is made by now
    const size_t margin = 60;
    pg::test::HandleHeadroom headroom(margin);
    ASSERT_GT(headroom.GdiHeld(), 1000u);
    ASSERT_GT(headroom.UserHeld(), 1000u);
    for (int cycle = 0; cycle < 80; ++cycle) {
        ip.Count(1, 1000 + cycle, 500);
        ip.Count(2, 300, 700 + cycle);
        Tick(); // statistics, panel graphs and the icon graph, each redrawn
        PostMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
        Pump();
        if (cycle % 20 == 0)
            Key('D', true);
        ASSERT_EQ(Panels().size(), 2u) << "cycle " << cycle;
        ASSERT_NE(LastIconCall(), nullptr) << "cycle " << cycle;
        RecordedShellCall keep = *LastIconCall();
        shellCalls.assign(1, keep);
    }
    EXPECT_TRUE(errors.empty());
    // The margin is still there.
    std::vector<HBITMAP> probe;
    for (size_t i = 0; i < margin / 2; ++i)
        if (HBITMAP b = CreateBitmap(1, 1, 1, 1, nullptr))
            probe.push_back(b);
    std::vector<HMENU> menus;
    for (size_t i = 0; i < margin / 2; ++i)
        if (HMENU m = CreateMenu())
            menus.push_back(m);
    EXPECT_EQ(probe.size(), margin / 2) << "GDI handles lost";
    EXPECT_EQ(menus.size(), margin / 2) << "USER handles lost";
    for (HBITMAP b : probe)
        DeleteObject(b);
    for (HMENU m : menus)
        DestroyMenu(m);
}

// Every move to a screen of another resolution makes the tool bar's and
// menus' images again at its size (the image list keeps its handle and takes
// copies of the new icons): with both handle tables filled up to a small
// margin, an icon lost per image and move would run out within a few moves.
TEST_F(MainWindowTest, ResolutionRoundTripsLoseNoHandle) {
    AddAdapter({.index = 1, .description = "One"});
    Build();
    const auto moveTo = [&](int ppi) {
        RECT r = WindowRect(Main());
        SendMessageA(Main(), WM_DPICHANGED, MAKEWPARAM(ppi, ppi), reinterpret_cast<LPARAM>(&r));
        Pump();
    };
    const auto images = [&] {
        HIMAGELIST list = reinterpret_cast<HIMAGELIST>(
            SendMessageA(Children(Children(Main(), REBARCLASSNAMEA).at(0), TOOLBARCLASSNAMEA).at(0),
                         TB_GETIMAGELIST, 0, 0));
        int cx = 0, cy = 0;
        ImageList_GetIconSize(list, &cx, &cy);
        return std::to_string(ImageList_GetImageCount(list)) + " of " + std::to_string(cx);
    };
    // One round trip first: everything a move keeps is made by now.
    moveTo(144);
    moveTo(96);
    const std::string designed = images();
    const size_t margin = 60;
    pg::test::HandleHeadroom headroom(margin);
    ASSERT_GT(headroom.GdiHeld(), 1000u);
    ASSERT_GT(headroom.UserHeld(), 1000u);
    for (int trip = 0; trip < 12; ++trip) {
        moveTo(trip % 2 ? 120 : 144);
        moveTo(96);
        ASSERT_EQ(images(), designed) << "trip " << trip;
    }
    EXPECT_TRUE(errors.empty());
    // Icons are USER and GDI handles at once (the icon and its two bitmaps).
    static const BYTE andBits[4] = {0xFF, 0xFF, 0, 0}, xorBits[4] = {};
    std::vector<HICON> probe;
    for (size_t i = 0; i < margin / 2; ++i)
        if (HICON icon = CreateIcon(nullptr, 1, 1, 1, 1, andBits, xorBits))
            probe.push_back(icon);
    EXPECT_EQ(probe.size(), margin / 2) << "icons lost";
    for (HICON icon : probe)
        DestroyIcon(icon);
}

} // namespace
} // namespace pg::maintest
