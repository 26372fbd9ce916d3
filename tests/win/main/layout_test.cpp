// What the adapter-list build puts into the main window: panels, their lines
// in both views, the icon-graph selectors, the caption, the status bar, the
// width rules and the paths without adapters.
#include "main_fixture.h"

#include "ui/error_box.h"
#include "ui/monitor.h"

#include <string>
#include <tuple>

namespace pg::maintest {
namespace {

constexpr int kHorz = 10, kVert = 10, kSpacing = 5;

// At the designed widths (450 and 900 pixels outside, at 96 pixels per
// inch): the client width and the left edges of the four text columns.
constexpr int kSimpleClientWidth = 442, kDetailedClientWidth = 892;
constexpr int kSimpleColumns[] = {10, 70, 166, 341};
constexpr int kDetailedColumns[] = {10, 183, 406, 679};

int ColumnLeft(int col, bool detailed) {
    return (detailed ? kDetailedColumns : kSimpleColumns)[col - 1];
}

struct Cell {
    const char* text; // the label's text starts with it; "" means the label is empty
    int col, row;
};

struct LayoutCase {
    bool detailed, withRow, graphs;
};

std::string Name(const LayoutCase& c) {
    return std::string(c.detailed ? "Detailed" : "Simple") + (c.withRow ? "WithRow" : "NoRow") +
           (c.graphs ? "Graphs" : "NoGraphs");
}

std::vector<Cell> ExpectedCells(const LayoutCase& c) {
    if (c.detailed && c.withRow)
        return {{"Current IP: 10.0.4.2", 1, 1},
                {"Status: Connected", 2, 1},
                {"Data received last second: ", 3, 1},
                {"Total data received: ", 4, 1},
                {"Subnet mask: 255.255.255.0", 1, 2},
                {"Adapter speed: 100 Mb/s (12.50 MB/s)", 2, 2},
                {"Data sent last second: ", 3, 2},
                {"Total data sent: ", 4, 2},
                {"Default gateway: 10.0.4.1", 1, 3},
                {"Type: Ethernet", 2, 3},
                {"Avg. input transfer: ", 3, 3},
                {"DHCP server: ", 1, 4},
                {"MAC address: 00:11:22:AA:BB:04", 2, 4},
                {"Avg. output transfer: ", 3, 4}};
    if (c.detailed) // no interface row: no status or speed, type from the adapter list, lower
        return {{"Current IP: 10.0.4.2", 1, 1},
                {"", 3, 1},
                {"", 4, 1},
                {"Subnet mask: 255.255.255.0", 1, 2},
                {"", 3, 2},
                {"", 4, 2},
                {"Default gateway: 10.0.4.1", 1, 3},
                {"", 3, 3},
                {"DHCP server: ", 1, 4},
                {"", 3, 4},
                {"Type: Ethernet", 2, 5},
                {"MAC address: 00:11:22:AA:BB:04", 2, 6}};
    if (c.withRow)
        return {{"Current IP: 10.0.4.2", 1, 1},
                {"Data received last second: ", 3, 1},
                {"Status: Connected", 1, 2},
                {"Data sent last second: ", 3, 2}};
    return {{"Current IP: 10.0.4.2", 1, 1}, {"", 3, 1}, {"", 3, 2}};
}

class PanelLayoutTest : public MainWindowTest,
                        public ::testing::WithParamInterface<std::tuple<bool, bool, bool>> {
  protected:
    LayoutCase Case() const {
        return {std::get<0>(GetParam()), std::get<1>(GetParam()), std::get<2>(GetParam())};
    }
};

TEST_P(PanelLayoutTest, LinesStandInTheirColumnsAndRows) {
    const LayoutCase c = Case();
    StoreDword("Show details", c.detailed);
    StoreDword("Show history graphs", c.graphs);
    StoreDword("Graph height", 70);
    StoreDword("Graph height - detailed", 90);
    AdapterSpec a;
    a.index = 4;
    a.description = "  Test adapter four  ";
    a.withoutRow = !c.withRow;
    AddAdapter(a);
    if (!c.withRow)
        ip.Add(9); // the table has a row, just not this adapter's
    Build();

    EXPECT_EQ(Status(0), c.detailed ? "Detailed view" : "Simple view");
    EXPECT_EQ(Status(1), "1 network adapter(s) found");
    auto panels = Panels();
    ASSERT_EQ(panels.size(), 1u);
    HWND panel = panels[0];
    EXPECT_EQ(WindowText(panel), "Test adapter four") << "the trimmed description";
    RECT client{};
    GetClientRect(Main(), &client);
    const int cw = client.right;
    ASSERT_EQ(cw, c.detailed ? kDetailedClientWidth : kSimpleClientWidth);
    RECT pr = RectInParent(panel);
    EXPECT_EQ(pr.left, kHorz / 2);
    EXPECT_EQ(pr.top, kVert / 2);
    EXPECT_EQ(pr.right - pr.left, cw - kHorz);

    auto labels = Labels(panel);
    auto expected = ExpectedCells(c);
    ASSERT_FALSE(labels.empty());
    const int lineHeight = labels[0].rect.bottom - labels[0].rect.top;
    ASSERT_GT(lineHeight, 0);
    auto rowTop = [&](int row) { return 2 * kVert + (row - 1) * (lineHeight + kSpacing); };
    for (const Cell& e : expected) {
        const ChildInfo* found = nullptr;
        for (const auto& l : labels)
            if (l.rect.left == ColumnLeft(e.col, c.detailed) && l.rect.top == rowTop(e.row))
                found = &l;
        if (!found) {
            ADD_FAILURE() << "no label at column " << e.col << ", row " << e.row << " for \""
                          << e.text << "\"";
            continue;
        }
        if (*e.text) {
            EXPECT_EQ(found->text.rfind(e.text, 0), 0u) << found->text;
        } else {
            EXPECT_EQ(found->text, "") << "column " << e.col << ", row " << e.row;
        }
    }
    EXPECT_EQ(labels.size(), expected.size()) << "no other lines";
    for (const auto& l : labels)
        EXPECT_EQ(l.rect.bottom - l.rect.top, lineHeight) << l.text;

    // The panel ends one margin below the bottom line of its tallest column
    // (without a row, the simple view's rates), or below its graph.
    int bottomRow = c.detailed ? (c.withRow ? 4 : 6) : 2;
    int bottomLineEnd = rowTop(bottomRow) + lineHeight;
    HWND image = GraphImage(panel);
    if (c.graphs) {
        ASSERT_NE(image, nullptr);
        RECT ir = RectInParent(image);
        EXPECT_EQ(ir.left, kHorz);
        EXPECT_EQ(ir.top, bottomLineEnd + kVert);
        EXPECT_EQ(ir.right - ir.left, (pr.right - pr.left) - 2 * kHorz);
        EXPECT_EQ(ir.bottom - ir.top, c.detailed ? 90 : 70);
        EXPECT_EQ(pr.bottom - pr.top, ir.bottom + kVert);
    } else {
        EXPECT_EQ(image, nullptr);
        EXPECT_EQ(pr.bottom - pr.top, bottomLineEnd + kVert);
    }

    // The hide button in the panel's top right corner.
    HWND hide = HideButton(panel);
    ASSERT_NE(hide, nullptr);
    RECT hr = RectInParent(hide);
    EXPECT_EQ(hr.right - hr.left, 18);
    EXPECT_EQ(hr.bottom - hr.top, 18);
    EXPECT_EQ(hr.left, (pr.right - pr.left) - 18 - kHorz / 2);
    EXPECT_EQ(hr.top, kVert + 2);
    EXPECT_EQ(Hint(hide), "Hide this adapter (use the refresh option to show it again)");

    // Two selectors in the scroll box beside the two rate lines, greyed while
    // the icon graph is off; the only adapter's received one is picked.
    auto radios = Radios();
    ASSERT_EQ(radios.size(), 2u);
    const char* hints[] = {"Show Test adapter four's received data in the notification icon",
                           "Show Test adapter four's sent data in the notification icon"};
    for (int i = 0; i < 2; ++i) {
        RECT rr = RectInParent(radios[i]);
        EXPECT_EQ(rr.top, pr.top + rowTop(i + 1) - 2) << i;
        // The designed gap of 190 after the rate line as built, empty: one
        // blank wide in the panels' font.
        HWND rate = nullptr;
        for (const auto& l : Labels(panel))
            if (l.rect.left == ColumnLeft(3, c.detailed) && l.rect.top == rowTop(i + 1))
                rate = l.hwnd;
        ASSERT_NE(rate, nullptr);
        HDC dc = GetDC(rate);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(rate, WM_GETFONT, 0, 0)));
        SIZE blank{};
        GetTextExtentPoint32A(dc, " ", 1, &blank);
        SelectObject(dc, old);
        ReleaseDC(rate, dc);
        EXPECT_EQ(rr.left, ColumnLeft(3, c.detailed) + blank.cx + 190) << i;
        EXPECT_EQ(WindowText(radios[i]), "<<<");
        EXPECT_FALSE(IsWindowEnabled(radios[i]));
        EXPECT_EQ(Hint(radios[i]), hints[i]);
    }
    EXPECT_EQ(SendMessageA(radios[0], BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(radios[1], BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Views, PanelLayoutTest,
    ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool()),
    [](const auto& info) {
        return Name({std::get<0>(info.param), std::get<1>(info.param), std::get<2>(info.param)});
    });

// The icon-graph selectors say what they do where the user looks, with the
// real pointer resting on them: greyed while the icon graph is off, and on.
TEST_F(MainWindowTest, SelectorHintsShowUnderThePointerGreyedOrNot) {
    AddAdapter({.index = 1, .description = "pga0"});
    Build();
    HWND tips = form->ToolTipWindow();
    ASSERT_NE(tips, nullptr);
    // Up to 10 s on a busy machine for `done`, the window's messages pumped.
    const auto waitFor = [](const auto& done) {
        for (int i = 0; i < 1000; ++i) {
            Pump();
            if (done())
                return true;
            Sleep(10);
        }
        return false;
    };
    const auto shownOn = [&](HWND w) -> std::string {
        // From no hint up, as a user comes to a control: the hint of the
        // selector before opens 20 px below the pointer, over most of the
        // next selector, and stays up while the pointer moves on.
        SetCursorPos(5, 5);
        if (!waitFor([&] { return !IsWindowVisible(tips); }))
            return "<the hint before stays up>";
        // The pointer rests on the selector with a hand's small stir every
        // two seconds (well over the tip's initial delay, which a move restarts), placed from where
        // the selector is now: on a busy machine the one mouse move of a warp can come before the
        // window is at its place or be lost, and the tip then never starts its delay. Each stir is
        // a fresh move over the same control, so only working hint code shows the hint.
        int step = 0;
        const bool shown = waitFor([&] {
            if (step++ % 200 == 0) {
                RECT r{};
                GetWindowRect(w, &r);
                const int stir = (step / 200) % 2;
                SetCursorPos(r.left + 5 + stir, r.top + 5 + stir);
            }
            TOOLINFOA ti{};
            ti.cbSize = sizeof ti;
            return IsWindowVisible(tips) &&
                   SendMessageA(tips, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&ti)) &&
                   reinterpret_cast<HWND>(ti.uId) == w;
        });
        if (shown)
            return Hint(w);
        POINT at{};
        GetCursorPos(&at);
        char under[64] = "";
        GetClassNameA(WindowFromPoint(at), under, sizeof under);
        RECT r{};
        GetWindowRect(w, &r);
        return "<no hint shown; pointer at " + std::to_string(at.x) + "," + std::to_string(at.y) +
               " over " + under + (PtInRect(&r, at) ? ", inside" : ", outside") +
               " the selector at " + std::to_string(r.left) + "," + std::to_string(r.top) + ">";
    };
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "icon graph on" : "icon graph off");
        if (on)
            Command("Graph in taskbar &icon ");
        const std::vector<HWND> radios = Radios();
        ASSERT_EQ(radios.size(), 2u);
        EXPECT_EQ(IsWindowEnabled(radios[0]) != FALSE, on);
        EXPECT_EQ(shownOn(radios[0]), "Show pga0's received data in the notification icon");
        EXPECT_EQ(shownOn(radios[1]), "Show pga0's sent data in the notification icon");
        SetCursorPos(5, 5);
        Pump();
    }
}

TEST_F(MainWindowTest, PanelsStackInListOrderAndOnlyListedAdaptersGetOne) {
    StoreDword("Show details", 1);
    AddAdapter({.index = 30, .description = "Second in index order"});
    AddAdapter({.index = 12, .description = "First in index order"});
    ip.Add(1); // a loopback row without an adapter entry: no panel
    Build();
    auto panels = Panels();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(WindowText(panels[0]), "Second in index order") << "the adapter list's order";
    EXPECT_EQ(WindowText(panels[1]), "First in index order");
    RECT a = RectInParent(panels[0]), b = RectInParent(panels[1]);
    EXPECT_EQ(b.top, a.bottom + kVert / 2);
    EXPECT_EQ(Status(1), "2 network adapter(s) found");

    // The window fits its panels: the client area ends a margin below the
    // last one plus the status bar (and the tool bar above them).
    RECT client{}, sb{};
    GetClientRect(Main(), &client);
    GetWindowRect(StatusBar(), &sb);
    RECT box{};
    GetWindowRect(ScrollBox(), &box);
    MapWindowPoints(HWND_DESKTOP, Main(), reinterpret_cast<POINT*>(&box), 2);
    EXPECT_EQ(client.bottom, box.top + b.bottom + (sb.bottom - sb.top) + kVert);
    // ...and can only be resized horizontally.
    RECT w{};
    GetWindowRect(Main(), &w);
    SetWindowPos(Main(), nullptr, 0, 0, w.right - w.left, (w.bottom - w.top) + 80,
                 SWP_NOMOVE | SWP_NOZORDER);
    RECT after{};
    GetWindowRect(Main(), &after);
    EXPECT_EQ(after.bottom - after.top, w.bottom - w.top);
    // Widening it widens the panels and their graphs at once.
    SetWindowPos(Main(), nullptr, 0, 0, (w.right - w.left) + 80, w.bottom - w.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(RectInParent(Panels()[0]).right - RectInParent(Panels()[0]).left,
              (a.right - a.left) + 80);
    for (HWND p : Panels()) {
        HWND image = GraphImage(p);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(RectInParent(image).right - RectInParent(image).left,
                  (RectInParent(p).right - RectInParent(p).left) - 2 * kHorz);
    }
}

TEST_F(MainWindowTest, MorePanelsThanFitScrollAndWidenTheWindowByTheScrollBar) {
    StoreDword("Show details", 1);
    for (uint32_t i = 1; i <= 12; ++i)
        AddAdapter({.index = i, .description = "Adapter " + std::to_string(i)});
    Build();
    ASSERT_EQ(Panels().size(), 12u);
    RECT w{};
    GetWindowRect(Main(), &w);
    const MONITORINFO mi = ui::MonitorInfoOf(Main());
    EXPECT_LE(w.bottom - w.top, mi.rcMonitor.bottom - mi.rcMonitor.top) << "height capped";
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    ASSERT_TRUE(GetScrollInfo(ScrollBox(), SB_VERT, &si));
    EXPECT_GT(si.nMax + 1, static_cast<int>(si.nPage)) << "the last panels lie below the view";
    EXPECT_GE(si.nMax + 1, RectInParent(Panels().back()).bottom);
    EXPECT_EQ(w.right - w.left, 900 + GetSystemMetrics(SM_CXVSCROLL));
    // All as wide as the first and left of the scroll bar, the panel whose
    // coming made the bar appear too.
    RECT view{};
    GetClientRect(ScrollBox(), &view);
    const LONG width = RectInParent(Panels()[0]).right - RectInParent(Panels()[0]).left;
    for (HWND p : Panels()) {
        const RECT r = RectInParent(p);
        EXPECT_EQ(r.right - r.left, width) << WindowText(p);
        EXPECT_LE(r.right, view.right) << WindowText(p);
    }
}

// Resizing redraws every graph at its new width at once, newest column at
// the right edge, and each hide button keeps its place in the panel's
// corner, in both views, wider and narrower.
TEST_F(MainWindowTest, ResizingRedrawsTheGraphsAndKeepsTheHideButtonsInTheCorner) {
    struct Case {
        const char* name;
        bool detailed;
        int wider, narrower; // window widths, one after the other
    } cases[] = {{"simple view", false, 640, 470}, {"detailed view", true, 1000, 910}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        StoreDword("Show details", c.detailed);
        StoreDword("Graph minimun range", 1024); // 8 KB/s at the top of the graph
        AddAdapter({.index = 1, .description = "One"});
        AddAdapter({.index = 2, .description = "Two"});
        Build();
        // Quiet for long, busy for the last three seconds only: the newest
        // columns, and only they, stand high.
        Tick(30);
        for (int t = 0; t < 3; ++t) {
            ip.Count(1, 8192, 8192);
            ip.Count(2, 8192, 8192);
            Tick();
        }
        const uint32_t face = ScreenColour(GetSysColor(COLOR_BTNFACE));
        for (int width : {c.wider, c.narrower}) {
            SCOPED_TRACE(width);
            MoveTo(Main(), 20, 20, width);
            Pump();
            ASSERT_EQ(WindowRect(Main()).right - WindowRect(Main()).left, width);
            const ScreenShot shot = CaptureClient(Main());
            for (HWND panel : Panels()) {
                SCOPED_TRACE(WindowText(panel));
                const RECT pr = RectInParent(panel);
                const RECT hr = RectInParent(HideButton(panel));
                EXPECT_EQ(hr.left, (pr.right - pr.left) - 18 - kHorz / 2);
                EXPECT_EQ(hr.top, kVert + 2);
                const RECT g = RectIn(GraphImage(panel), Main());
                EXPECT_EQ(g.right - g.left, (pr.right - pr.left) - 2 * kHorz);
                EXPECT_EQ(shot.Count(g, [face](uint32_t p) { return p == face; }), 0)
                    << "the whole image is graph";
                // The three busy columns: 15 pixels at the right edge, high up.
                const RECT newest{g.right - 12, g.top, g.right, g.top + (g.bottom - g.top) / 2};
                EXPECT_GT(shot.Count(newest, [](uint32_t p) { return p == 0x00FF00u; }), 0)
                    << "the newest columns at the right edge";
                const RECT older{g.right - 60, g.top, g.right - 20, g.top + (g.bottom - g.top) / 2};
                EXPECT_EQ(shot.Count(older, [](uint32_t p) { return p == 0x00FF00u; }), 0)
                    << "quiet columns before them";
            }
        }
    }
}

TEST_F(MainWindowTest, AdaptersBeyondTheStoredListAreSafeToShow) {
    StoreDword("Number of adapters", 1);
    StoreBinary("Visible adapters", std::vector<uint8_t>(32, 1)); // only the first counts
    AddAdapter({.index = 1, .description = "Known"});
    AddAdapter({.index = 2, .description = "New one"});
    AddAdapter({.index = 3, .description = "Newer one"});
    Build();
    EXPECT_NE(PanelOf("Known"), nullptr);
    EXPECT_EQ(Status(1).rfind("3 network adapter(s) found", 0), 0u) << Status(1);
    Tick(2);
    PostMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
    Pump();
    EXPECT_NE(PanelOf("Known"), nullptr);
    EXPECT_TRUE(errors.empty());
}

struct CaptionCase {
    const char* name;
    uint32_t result;
    const char* host;
    const char* domain;
    const char* caption;
};

class CaptionTest : public MainWindowTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionTest, TitleHostAndDomain) {
    AddAdapter({});
    ip.paramsResult = GetParam().result;
    ip.params.HostName = GetParam().host;
    ip.params.DomainName = GetParam().domain;
    Build();
    EXPECT_EQ(WindowText(Main()), GetParam().caption);
    EXPECT_TRUE(errors.empty()) << "a failed network-parameter read is not reported";
}

INSTANTIATE_TEST_SUITE_P(
    Names, CaptionTest,
    ::testing::Values(
        CaptionCase{"Domain", 0, "pc7", "lab.example", "Orvel Pulsegauge - pc7.lab.example"},
        CaptionCase{"BlankDomain", 0, "pc7", "", "Orvel Pulsegauge - pc7"},
        CaptionCase{"BlanksAndControlsOnly", 0, "pc7", " \t \r", "Orvel Pulsegauge - pc7"},
        CaptionCase{"DomainKeptAsStored", 0, "pc7", " lab ", "Orvel Pulsegauge - pc7. lab "},
        CaptionCase{"ReadFails", 1, "pc7", "lab", "Orvel Pulsegauge"}),
    [](const auto& info) { return std::string(info.param.name); });

// Bold width of a text in the main window's font, as the build measures it.
int BoldTextWidth(HWND window, const std::string& text) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    LOGFONTA lf{};
    GetObjectA(font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT), sizeof lf,
               &lf);
    lf.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectA(&lf);
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, bold);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    DeleteObject(bold);
    return size.cx;
}

struct WidthCase {
    const char* name;
    bool detailed;
    int descriptionLength; // of "W"s
    int windowWidth;       // expected window width; 0: client = 4 margins + bold text width
};

class WidthTest : public MainWindowTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(WidthTest, WindowTakesTheViewsMinimumOrTheWidestDescription) {
    StoreDword("Show details", GetParam().detailed);
    std::string longest(static_cast<size_t>(GetParam().descriptionLength), 'W');
    AddAdapter({.index = 1, .description = "Short"});
    AddAdapter({.index = 2, .description = longest});
    Build();
    RECT w{}, c{};
    GetWindowRect(Main(), &w);
    GetClientRect(Main(), &c);
    if (GetParam().windowWidth) {
        EXPECT_EQ(w.right - w.left, GetParam().windowWidth);
    } else {
        EXPECT_EQ(c.right, 4 * kHorz + BoldTextWidth(Main(), longest));
    }
    // Panels span the client area whatever decided its width.
    for (HWND p : Panels()) {
        RECT r = RectInParent(p);
        EXPECT_EQ(r.right - r.left, c.right - kHorz);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, WidthTest,
                         ::testing::Values(WidthCase{"SimpleMinimum", false, 8, 450},
                                           WidthCase{"DetailedMinimum", true, 30, 900},
                                           WidthCase{"SimpleLongDescription", false, 60, 0},
                                           WidthCase{"DetailedLongDescription", true, 80, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The paths without panels: an empty adapter list, a failing adapter list, a
// failing interface table. The message label stands on the main window itself.
struct NoAdapterCase {
    const char* name;
    uint32_t adaptersResult;
    bool failIfTable;
    bool box;          // one error box with the code's text, shown as the label too
    const char* label; // else: the label's text
};

class NoAdapterTest : public MainWindowTest, public ::testing::WithParamInterface<NoAdapterCase> {};

TEST_P(NoAdapterTest, MessageLabelCountZeroAndAtMostOneBox) {
    const auto& p = GetParam();
    AddAdapter({.index = 3, .description = "Present"});
    Build();
    ASSERT_EQ(Panels().size(), 1u);
    errors.clear();

    ip.adaptersResult = p.adaptersResult;
    if (p.adaptersResult != kErrorSuccess)
        ip.adapters.clear();
    const uint32_t ifError = 31; // "A device attached to the system is not functioning."
    if (p.failIfTable)
        ip.FailNext(ifError);
    PostMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
    Pump();

    EXPECT_TRUE(Panels().empty());
    EXPECT_EQ(Status(1), "0 network adapter(s) found");
    std::string want = p.label;
    if (p.box) {
        uint32_t code = p.failIfTable ? ifError : p.adaptersResult;
        want = pg::ui::SystemErrorText(code);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, want);
        EXPECT_EQ(errors[0].owner, Main());
    } else {
        EXPECT_TRUE(errors.empty());
    }
    // In the first line's place, below the tool bar (not hidden behind it).
    int barHeight = 0;
    for (HWND bar : Children(Main(), REBARCLASSNAMEA))
        if (IsWindowVisible(bar))
            barHeight = RectInParent(bar).bottom;
    bool found = false;
    for (const auto& l : Labels(Main()))
        if (l.text == want) {
            found = true;
            EXPECT_EQ(l.rect.left, kHorz);
            EXPECT_EQ(l.rect.top, barHeight + 2 * kVert);
            EXPECT_TRUE(IsWindowVisible(l.hwnd));
        }
    EXPECT_TRUE(found) << "no label \"" << want << "\" on the main window";

    // Ticks go on without adapters and without further boxes.
    Tick(2);
    EXPECT_EQ(errors.size(), p.box ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Paths, NoAdapterTest,
                         ::testing::Values(NoAdapterCase{"NoData", kErrorNoData, false, false,
                                                         "(No network adapters found)"},
                                           NoAdapterCase{"NotSupported", kErrorNotSupported, false,
                                                         false, "(No network adapters found)"},
                                           NoAdapterCase{"OtherAdapterError", 5, false, true, ""},
                                           NoAdapterCase{"InterfaceTableFails", kErrorSuccess, true,
                                                         true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, FirstStartWithoutAdaptersSaysSoWithoutABox) {
    ip.adaptersResult = kErrorNoData;
    ip.Add(1);
    Build();
    EXPECT_EQ(LabelStarting(Main(), "(No network adapters found)").text,
              "(No network adapters found)");
    EXPECT_EQ(Status(1), "0 network adapter(s) found");
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(Panels().empty());
}

// Every listed adapter hidden: the only one left shown was unplugged since
// (a third flag, set, for an adapter no longer listed). No panel, the
// window just the bars at the view's minimum width, the count with the
// hidden ones in the status bar and without them in the tip.
TEST_F(MainWindowTest, EveryAdapterHiddenLeavesTheBarsAndTheCount) {
    struct Case {
        const char* name;
        bool detailed, toolBar;
        int width;
    } cases[] = {{"simple view, tool bar", false, true, 450},
                 {"detailed view, no tool bar", true, false, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        StoreDword("Show details", c.detailed);
        StoreDword("Show toolbar", c.toolBar);
        std::vector<uint8_t> flags(32, 0);
        flags[2] = 1;
        StoreDword("Number of adapters", 3);
        StoreBinary("Visible adapters", flags);
        AddAdapter({.index = 1, .description = "One"});
        AddAdapter({.index = 2, .description = "Two"});
        Build();
        EXPECT_TRUE(Panels().empty());
        EXPECT_TRUE(Radios().empty());
        EXPECT_EQ(Status(0), c.detailed ? "Detailed view" : "Simple view");
        EXPECT_EQ(Status(1), "2 network adapter(s) found (2 hidden)");
        const RecordedShellCall* tip = LastTipCall();
        ASSERT_NE(tip, nullptr);
        EXPECT_STREQ(tip->data.szTip, "Orvel Pulsegauge\r2 network adapter(s) found");
        int bar = 0;
        for (HWND b : Children(Main(), REBARCLASSNAMEA))
            if (IsWindowVisible(b))
                bar = RectInParent(b).bottom - RectInParent(b).top;
        EXPECT_EQ(bar > 0, c.toolBar);
        RECT client{};
        GetClientRect(Main(), &client);
        const RECT sb = WindowRect(StatusBar());
        EXPECT_EQ(client.bottom, bar + (sb.bottom - sb.top));
        EXPECT_EQ(WindowRect(Main()).right - WindowRect(Main()).left, c.width);
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(MainWindowTest, FirstStartUsesTheSimpleViewCentredAtHighSpeed) {
    AddAdapter({});
    Build();
    EXPECT_EQ(Status(0), "Simple view");
    EXPECT_TRUE(MenuChecked("&High"));
    EXPECT_TRUE(MenuChecked("&Toolbar"));
    EXPECT_TRUE(MenuChecked("History graphs"));
    EXPECT_FALSE(MenuChecked("Adapter &details"));
    EXPECT_FALSE(MenuChecked("Graph in taskbar &icon "));
    EXPECT_FALSE(MenuChecked("&Always on top"));
    LONG_PTR style = GetWindowLongPtrA(Main(), GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "no maximise button";
    RECT w{};
    GetWindowRect(Main(), &w);
    const MONITORINFO mi = ui::MonitorInfoOf(Main());
    const RECT& work = mi.rcWork; // the monitor less the taskbar
    EXPECT_EQ(w.left, work.left + (work.right - work.left - (w.right - w.left)) / 2);
    EXPECT_EQ(w.top, work.top + (work.bottom - work.top - (w.bottom - w.top)) / 2);
}

// Hand-edited values no options dialog stores: graphs no higher than the
// heights' three-digit boxes allow, and a speed that names no command runs
// High with its menu item checked.
TEST_F(MainWindowTest, HandEditedSettingsAreBoundedOnLoading) {
    struct Case {
        const char* name;
        uint32_t stored;
        bool detailed;
        int graphHeight;
        const char* speedItem;
    } cases[] = {
        {"Graph height", 100000, false, 999, "&High"},
        {"Graph height", 998, false, 998, "&High"},
        {"Graph height - detailed", 100000, true, 999, "&High"},
        {"Update speed", 7, false, 50, "&High"},
        {"Update speed", 0xFFFFFFFF, false, 50, "&High"},
        {"Update speed", 2, false, 50, "&Low"},
    };
    const char* speeds[] = {"&High", "&Medium", "&Low", "&Very low"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
        form.reset(); // saves: each case starts from an empty key again
        RegDeleteTreeA(scratch_, kSettingsKey);
        ip.adapters.clear();
        ip.rows.clear();
        AddAdapter({.index = 3, .description = "Only"});
        StoreDword(c.name, c.stored);
        StoreDword("Show details", c.detailed ? 1 : 0);
        Build();
        RECT g{};
        GetWindowRect(GraphImage(PanelOf("Only")), &g);
        EXPECT_EQ(g.bottom - g.top, c.graphHeight);
        for (const char* item : speeds)
            EXPECT_EQ(MenuChecked(item), std::string(item) == c.speedItem) << item;
        const bool high = std::string(c.speedItem) == "&High";
        EXPECT_EQ(Hint(LabelStarting(PanelOf("Only"), "Data received").hwnd) ==
                      "Data received in the last second",
                  high);
    }
}

TEST_F(MainWindowTest, StoredPositionOutsideTheWorkAreaIsMovedInside) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    StoreDword("Simple view top", static_cast<uint32_t>(work.bottom - 20));
    StoreDword("Simple view left", static_cast<uint32_t>(work.right - 30));
    StoreDword("Simple view width", 500);
    // Adapters already decided on: the first build does not re-centre.
    StoreDword("Number of adapters", 1);
    StoreBinary("Visible adapters", std::vector<uint8_t>(32, 1));
    AddAdapter({});
    Build();
    RECT w{};
    GetWindowRect(Main(), &w);
    EXPECT_EQ(w.bottom, work.bottom);
    EXPECT_EQ(w.right, work.right);
    EXPECT_EQ(w.right - w.left, 500);
}

} // namespace
} // namespace pg::maintest
