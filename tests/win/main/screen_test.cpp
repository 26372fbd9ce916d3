// What the screen shows of the main window, read back from the display by
// region: no remnant of a longer old figure beside a statistics line, the
// no-adapter message itself, and each panel's graph drawing its own adapter.
#include "main_fixture.h"

#include <algorithm>
#include <functional>
#include <map>

namespace pg::maintest {
namespace {

const char* const kStatistics[] = {"Data received", "Data sent",           "Avg. input",
                                   "Avg. output",   "Total data received", "Total data sent"};

struct StripCase {
    uint32_t speed; // stored update speed: 0 High ... 3 Very low
    int seconds;    // per refresh
    bool detailed;
};

class StripTest : public MainWindowTest, public ::testing::WithParamInterface<StripCase> {
  protected:
    // The statistics labels of the panel by their line, with their places.
    std::map<std::string, ChildInfo> Lines(HWND panel) const {
        std::map<std::string, ChildInfo> out;
        for (const char* line : kStatistics)
            if (ChildInfo l = LabelStarting(panel, line); l.hwnd)
                out[line] = l;
        return out;
    }
    // One refresh period of traffic.
    void Period(uint32_t in, uint32_t out) {
        for (int t = 0; t < GetParam().seconds; ++t) {
            ip.Count(1, in, out);
            Tick();
        }
    }
    // Every line that got narrower since `before` leaves only the panel's
    // background where its longer text stood.
    void ExpectNoRemnants(HWND panel, const std::map<std::string, ChildInfo>& before,
                          const char* step, int& shrunk) {
        const ScreenShot shot = CaptureClient(Main());
        ASSERT_GT(shot.width, 0);
        const uint32_t face = ScreenColour(GetSysColor(COLOR_BTNFACE));
        for (const auto& [line, now] : Lines(panel)) {
            const auto old = before.find(line);
            if (old == before.end() || now.rect.right >= old->second.rect.right)
                continue;
            ++shrunk;
            RECT strip{now.rect.right, now.rect.top, old->second.rect.right, now.rect.bottom};
            MapWindowPoints(panel, Main(), reinterpret_cast<POINT*>(&strip), 2);
            // Up to the icon-graph selector beside the line, if one stands there.
            for (HWND radio : Radios()) {
                const RECT r = RectIn(radio, Main());
                RECT common{};
                if (IntersectRect(&common, &r, &strip))
                    strip.right = std::min(strip.right, r.left);
            }
            EXPECT_TRUE(shot.AllOf(strip, face))
                << step << ": beside \"" << now.text << "\" (was \"" << old->second.text << "\")";
        }
    }
};

TEST_P(StripTest, ShrinkingFiguresLeaveOnlyBackgroundBesideTheirLines) {
    StoreDword("Show details", GetParam().detailed);
    StoreDword("Update speed", GetParam().speed);
    // Just below 1 GB received, so that the total gets shorter as it passes it.
    AddAdapter({.index = 1, .description = "Bursty", .in = 1073000000, .out = 1073000000});
    Build();
    HWND panel = PanelOf("Bursty");
    ASSERT_NE(panel, nullptr);
    int shrunk = 0;
    Period(0, 0);
    auto before = Lines(panel);
    Period(3 << 20, 3 << 20); // a burst: 3 MB/s; the totals become 1.00 GB
    ExpectNoRemnants(panel, before, "burst", shrunk);
    before = Lines(panel);
    Period(0, 0); // quiet again: the rates fall to 0 B
    ExpectNoRemnants(panel, before, "quiet", shrunk);
    before = Lines(panel);
    Command("Clear &history"); // the averages start again at 0 B
    ExpectNoRemnants(panel, before, "cleared", shrunk);
    EXPECT_GE(shrunk, GetParam().detailed ? 6 : 2) << "lines that got narrower";
}

INSTANTIATE_TEST_SUITE_P(EverySpeedAndView, StripTest,
                         ::testing::Values(StripCase{0, 1, false}, StripCase{0, 1, true},
                                           StripCase{1, 4, true}, StripCase{2, 12, false},
                                           StripCase{3, 40, true}),
                         [](const auto& info) {
                             return "Speed" + std::to_string(info.param.speed) +
                                    (info.param.detailed ? "Detailed" : "Simple");
                         });

// Dark pixels: the strokes of a black text on the face colour.
int TextPixels(const ScreenShot& shot, const RECT& r) {
    return shot.Count(
        r, [](uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 96; });
}

TEST_F(MainWindowTest, NoAdapterMessageIsOnTheScreen) {
    ip.adaptersResult = kErrorNoData;
    ip.Add(1);
    Build();
    struct Step {
        const char* name;
        std::function<void()> run;
    } steps[] = {
        {"at start", [] {}},
        {"tool bar off", [&] { Key('T', true); }},
        {"tool bar on again", [&] { Key('T', true); }},
        {"refreshed", [&] { Key(VK_F5, false); }},
        {"history cleared", [&] { Command("Clear &history"); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        const ChildInfo label = LabelStarting(Main(), "(No network adapters found)");
        ASSERT_NE(label.hwnd, nullptr);
        ASSERT_TRUE(IsWindowVisible(label.hwnd));
        const ScreenShot shot = CaptureClient(Main());
        // "(No network adapters found)" in 8-point Tahoma: well over a hundred.
        EXPECT_GT(TextPixels(shot, RectIn(label.hwnd, Main())), 100);
    }
}

// Traffic on the second adapter only: the second panel's graph shows green
// line pixels above its baseline and the first panel's none, and each
// graph's hint gives its own adapter's maximum, at every speed.
TEST_F(MainWindowTest, EachPanelGraphDrawsItsOwnAdapter) {
    const struct {
        uint32_t speed;
        int seconds;
        const char* avg;
    } speeds[] = {{0, 1, ""}, {1, 4, " (avg.)"}, {3, 40, " (avg.)"}};
    for (const auto& sp : speeds) {
        SCOPED_TRACE("speed " + std::to_string(sp.speed));
        StoreDword("Update speed", sp.speed);
        StoreDword("Graph minimun range", 1024); // 8 KB/s reaches well up the graph
        AddAdapter({.index = 3, .description = "Quiet one"});
        AddAdapter({.index = 8, .description = "Busy one"});
        Build();
        for (int t = 0; t < 3 * sp.seconds; ++t) {
            ip.Count(8, 8192, 0);
            Tick();
        }
        const ScreenShot shot = CaptureClient(Main());
        const auto greenAboveBaseline = [&](HWND panel) {
            RECT r = RectIn(GraphImage(panel), Main());
            r.bottom -= 3; // the zero line and the row below it
            return shot.Count(r, [](uint32_t p) { return p == 0x00FF00u; });
        };
        EXPECT_EQ(greenAboveBaseline(PanelOf("Quiet one")), 0);
        EXPECT_GT(greenAboveBaseline(PanelOf("Busy one")), 10);
        EXPECT_EQ(Hint(GraphImage(PanelOf("Quiet one")))
                      .rfind(std::string("Max. input value") + sp.avg + ": 0 B/s", 0),
                  0u)
            << Hint(GraphImage(PanelOf("Quiet one")));
        EXPECT_EQ(Hint(GraphImage(PanelOf("Busy one")))
                      .rfind(std::string("Max. input value") + sp.avg + ": 8.00 KB/s", 0),
                  0u)
            << Hint(GraphImage(PanelOf("Busy one")));
        Destroy();
        ip.rows.clear();
        ip.adapters.clear();
        RegDeleteTreeA(scratch_, kSettingsKey);
    }
}

// The dotted grid of a panel graph on the screen: the middle line in either
// view, the two quarter lines only in the detailed view, at every speed.
TEST_F(MainWindowTest, PanelGraphsDrawTheQuarterLinesOnlyInTheDetailedView) {
    const struct {
        bool detailed;
        uint32_t speed;
    } cases[] = {{false, 0}, {true, 0}, {false, 2}, {true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.detailed ? "detailed" : "simple") + " view, speed " +
                     std::to_string(c.speed));
        StartAfresh();
        StoreDword("Show details", c.detailed);
        StoreDword("Update speed", c.speed);
        AddAdapter({.index = 3, .description = "Quiet"});
        Build();
        const ScreenShot shot = CaptureClient(Main());
        const RECT g = RectIn(GraphImage(PanelOf("Quiet")), Main());
        const int h = g.bottom - g.top;
        // Grey pixels of one row, right of the scale labels.
        const auto greyInRow = [&](int y) {
            const RECT row{g.left + 60, g.top + y, g.right, g.top + y + 1};
            return shot.Count(row, [](uint32_t p) { return p == 0x404040u; });
        };
        const int dotted = (g.right - g.left - 60) / 4; // a dotted line has far more
        EXPECT_GT(greyInRow(h / 2 - 1), dotted) << "middle line";
        for (int y : {h / 4 - 1, h / 4 + h / 2 - 1}) {
            if (c.detailed) {
                EXPECT_GT(greyInRow(y), dotted) << "quarter line at row " << y;
            } else {
                EXPECT_LT(greyInRow(y), dotted) << "no quarter line at row " << y;
            }
        }
    }
}

} // namespace
} // namespace pg::maintest
