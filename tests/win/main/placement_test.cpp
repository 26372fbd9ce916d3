// Where the main window stands: a rebuild leaves it where the user put it;
// the start, the refresh command and a view switch place it; and it always
// stays inside the work area of its monitor.
#include "main_fixture.h"

#include "ui/monitor.h"

#include <cstdlib>

namespace pg::maintest {
namespace {

enum class Rebuild { HistoryGraphs, ToolBar, HideAdapter, OptionsAccepted, OptionsShowAll };

struct RebuildCase {
    const char* name;
    Rebuild rebuild;
};

class RebuildPlaceTest : public MainWindowTest, public ::testing::WithParamInterface<RebuildCase> {
  protected:
    void Run(Rebuild rebuild) {
        auto acceptOptions = [&](const char* tick) {
            bool ran = WithDialog(
                "TfOptions", [&] { Command("Options..."); },
                [&](HWND dlg) {
                    if (tick)
                        ClickInDialog(dlg, tick);
                    ClickInDialog(dlg, "&OK");
                });
            ASSERT_TRUE(ran) << "no options dialog";
        };
        switch (rebuild) {
        case Rebuild::HistoryGraphs:
            Command("History graphs");
            break;
        case Rebuild::ToolBar:
            Key('T', true);
            break;
        case Rebuild::HideAdapter:
            ClickHide(PanelOf("Two"));
            Pump();
            break;
        case Rebuild::OptionsAccepted:
            acceptOptions(nullptr);
            break;
        case Rebuild::OptionsShowAll:
            // A hidden panel comes back.
            ClickHide(PanelOf("Two"));
            Pump();
            ASSERT_EQ(Panels().size(), 1u);
            acceptOptions("Show all adapters");
            EXPECT_EQ(Panels().size(), 2u);
            EXPECT_NE(PanelOf("Two"), nullptr);
            break;
        }
    }
};

TEST_P(RebuildPlaceTest, KeepsTheWindowWhereTheUserPutIt) {
    // The settings placed the window elsewhere at start.
    StoreDword("Simple view left", 100);
    StoreDword("Simple view top", 50);
    StoreDword("Simple view width", 500);
    StoreDword("Number of adapters", 2);
    StoreBinary("Visible adapters", std::vector<uint8_t>(32, 1));
    AddAdapter({.index = 1, .description = "One"});
    AddAdapter({.index = 2, .description = "Two"});
    Build();
    RECT r = WindowRect(Main());
    ASSERT_EQ(r.left, 100);
    ASSERT_EQ(r.top, 50);
    ASSERT_EQ(r.right - r.left, 500);

    MoveTo(Main(), 300, 200, 600);
    Run(GetParam().rebuild);
    r = WindowRect(Main());
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(Status(0), "Simple view");
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryRebuild, RebuildPlaceTest,
    ::testing::Values(RebuildCase{"HistoryGraphsToggled", Rebuild::HistoryGraphs},
                      RebuildCase{"ToolBarToggled", Rebuild::ToolBar},
                      RebuildCase{"AdapterHidden", Rebuild::HideAdapter},
                      RebuildCase{"OptionsAccepted", Rebuild::OptionsAccepted},
                      RebuildCase{"OptionsAcceptedShowingAllAdapters", Rebuild::OptionsShowAll}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, RebuildKeepsNoLessThanTheViewsMinimumWidth) {
    StoreDword("Show details", 1);
    AddAdapter({.index = 1, .description = "One"});
    Build();
    MoveTo(Main(), 60, 40, 960);
    Command("History graphs");
    EXPECT_EQ(WindowRect(Main()).right - WindowRect(Main()).left, 960) << "the user's width";
    // Narrower than the detailed view allows: the view's minimum.
    MoveTo(Main(), 60, 40, 700);
    Command("History graphs");
    EXPECT_EQ(WindowRect(Main()).right - WindowRect(Main()).left, 900);
    EXPECT_EQ(WindowRect(Main()).left, 60);
}

TEST_F(MainWindowTest, ViewSwitchStoresThePlaceOfTheViewLeftAlsoFromTheOptions) {
    AddAdapter({});
    Build();
    MoveTo(Main(), 210, 120, 560);
    // Accepting the options with the detailed view as default switches the
    // view as Ctrl+D does.
    bool ran = WithDialog(
        "TfOptions", [&] { Command("Options..."); },
        [&](HWND dlg) {
            ClickInDialog(dlg, "Show adapter details");
            ClickInDialog(dlg, "&OK");
        });
    ASSERT_TRUE(ran) << "no options dialog";
    ASSERT_EQ(Status(0), "Detailed view");
    Key('D', true);
    ASSERT_EQ(Status(0), "Simple view");
    const RECT r = WindowRect(Main());
    EXPECT_EQ(r.left, 210);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.right - r.left, 560);
}

// The other view's stored place lies partly off the work area (left there
// from a larger screen): switching to it brings the window inside.
TEST_F(MainWindowTest, ViewSwitchKeepsTheOtherViewsStoredPlaceInsideTheWorkArea) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        const char* name;
        LONG left, top;
    } cases[] = {{"beyond the right and bottom", work.right - 100, work.bottom - 30},
                 {"above and left of it", work.left - 300, work.top - 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        StoreDword("Detailed view left", static_cast<uint32_t>(c.left));
        StoreDword("Detailed view top", static_cast<uint32_t>(c.top));
        StoreDword("Detailed view width", 900);
        StoreDword("Number of adapters", 1);
        StoreBinary("Visible adapters", std::vector<uint8_t>(32, 1));
        AddAdapter({});
        Build();
        ASSERT_EQ(Status(0), "Simple view");
        Key('D', true);
        ASSERT_EQ(Status(0), "Detailed view");
        const RECT r = WindowRect(Main());
        EXPECT_GE(r.left, work.left);
        EXPECT_GE(r.top, work.top);
        EXPECT_LE(r.right, work.right);
        EXPECT_LE(r.bottom, work.bottom);
        EXPECT_EQ(r.right - r.left, 900);
    }
}

void ExpectCentredInWorkArea(HWND w) {
    const RECT work = ui::MonitorInfoOf(w).rcWork;
    const RECT r = WindowRect(w);
    EXPECT_EQ(r.left, work.left + (work.right - work.left - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, work.top + (work.bottom - work.top - (r.bottom - r.top)) / 2);
    EXPECT_LE(r.bottom, work.bottom);
    EXPECT_GE(r.top, work.top);
}

TEST_F(MainWindowTest, RefreshCentresInTheWorkAreaAgain) {
    AddAdapter({.index = 1, .description = "One"});
    AddAdapter({.index = 2, .description = "Two"});
    Build();
    MoveTo(Main(), 5, 7, 520);
    Key(VK_F5, false);
    ExpectCentredInWorkArea(Main());
    EXPECT_EQ(WindowRect(Main()).right - WindowRect(Main()).left, 450) << "the view's minimum";
}

// In a session whose taskbar stood before this process started (a running
// process keeps the work area it began with under Wine): run by
// tests/win/main/real_dpi.sh, skipped elsewhere.
TEST_F(MainWindowTest, RealTaskbarKeepsTheWindowInTheWorkArea) {
    if (!std::getenv("PG_REAL_TASKBAR"))
        GTEST_SKIP() << "run by tests/win/main/real_dpi.sh";
    // A short window, centred apart from the taskbar's strip; and one with
    // enough panels for the height cap, as tall as the work area (in the
    // simple view both are narrower than it at every resolution).
    for (uint32_t count : {2u, 12u}) {
        SCOPED_TRACE(std::to_string(count) + " adapters");
        ip.rows.clear();
        ip.adapters.clear();
        for (uint32_t i = 1; i <= count; ++i)
            AddAdapter({.index = i, .description = "Adapter " + std::to_string(i)});
        Build();
        const MONITORINFO mi = ui::MonitorInfoOf(Main());
        ASSERT_LT(mi.rcWork.bottom, mi.rcMonitor.bottom) << "no taskbar in the work area";
        {
            SCOPED_TRACE("first start");
            ExpectCentredInWorkArea(Main());
        }
        const int width = WindowRect(Main()).right - WindowRect(Main()).left;
        MoveTo(Main(), 40, 0, width);
        Key(VK_F5, false);
        {
            SCOPED_TRACE("refresh");
            ExpectCentredInWorkArea(Main());
        }
        // A stored place under the taskbar comes back above it at the next start.
        MoveTo(Main(), 40, mi.rcMonitor.bottom - 100, width);
        Destroy();
        Build();
        const RECT r = WindowRect(Main());
        EXPECT_EQ(r.bottom, mi.rcWork.bottom) << "next start";
        EXPECT_EQ(r.left, 40) << "next start";
        Destroy();
        RegDeleteTreeA(scratch_, kSettingsKey); // the next round starts afresh
    }
}

} // namespace
} // namespace pg::maintest
