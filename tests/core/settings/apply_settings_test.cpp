/*
 * Checks how loaded options are applied to the main window's target and how a stored speed maps to
 * a command and its refresh period. A recording target logs each call as text, so the tests
 * compare the whole sequence, order included.
 */
#include "core/settings/settings_target.h"
#include "recording_target.h"

#include "options_printer.h"

#include <gtest/gtest.h>

namespace {

using pg::SpeedCommand;
using pg::testing::RecordingTarget;

TEST(ApplySettings, MakesTheCallsInOrderWithTheToolBarCommandPreparedToFlip) {
    struct Case {
        bool alwaysOnTop, details, graphs, taskbar, toolbar;
        int32_t speed;
        int32_t theme;
        // The tool bar is checked with the opposite of its option because the command executed
        // next flips it: for true, "Check false" followed by Execute ends at true. The other
        // options are checked with their own value.
        std::vector<std::string> calls;
    } cases[] = {
        {true,
         false,
         true,
         false,
         true,
         2,
         2,
         {"SetAlwaysOnTop true", "Check actAlwaysOnTop true", "Check actShowDetails false",
          "Check actShowHistoryGraphs true", "Check actShowGraphInTaskbar false",
          "Check actShowToolBar false", "Execute actShowToolBar", "Execute actUpdateSpeedLow",
          "SetTheme 2"}},
        {false,
         true,
         false,
         true,
         false,
         7, // speed outside 0..3 runs no speed command
         0,
         {"SetAlwaysOnTop false", "Check actAlwaysOnTop false", "Check actShowDetails true",
          "Check actShowHistoryGraphs false", "Check actShowGraphInTaskbar true",
          "Check actShowToolBar true", "Execute actShowToolBar", "SetTheme 0"}},
    };
    for (const auto& c : cases) {
        pg::TOptions o;
        o.AlwaysOnTop = c.alwaysOnTop;
        o.ShowDetails = c.details;
        o.ShowHistoryGraphs = c.graphs;
        o.ShowGraphInTaskbar = c.taskbar;
        o.ShowToolbar = c.toolbar;
        o.UpdateSpeed = c.speed;
        o.Theme = c.theme;
        RecordingTarget t;
        pg::ApplySettings(o, t);
        EXPECT_EQ(t.calls, c.calls) << "speed " << c.speed;
    }
}

TEST(ApplySettings, ShowAllAdaptersForgetsHiddenAdapters) {
    for (bool showAll : {false, true}) {
        pg::TOptions o;
        // ApplySettings changes the record it is given: with this flag on, it empties
        // VisibleAdapters, otherwise it leaves the list alone.
        o.ShowAllAdapters = showAll;
        o.VisibleAdapters = {true, false, true};
        RecordingTarget t;
        pg::ApplySettings(o, t);
        EXPECT_EQ(o.VisibleAdapters.empty(), showAll);
    }
}

TEST(SpeedCommand, StoredSpeedNamesACommandAndItsPeriod) {
    struct Case {
        int32_t stored;
        std::optional<SpeedCommand> command;
        // In milliseconds. The 0 beside nullopt is only a filler, as the period is asked for only
        // when there is a command.
        uint32_t period;
    } cases[] = {{0, SpeedCommand::High, 1000}, {1, SpeedCommand::Medium, 4000},
                 {2, SpeedCommand::Low, 12000}, {3, SpeedCommand::VeryLow, 40000},
                 {4, std::nullopt, 0},          {-1, std::nullopt, 0},
                 {INT32_MIN, std::nullopt, 0}};
    // A stored number may be anything, so negative ones down to INT32_MIN must give no command
    // instead of reaching a lookup.
    for (const auto& c : cases) {
        auto cmd = pg::SpeedCommandFor(c.stored);
        EXPECT_EQ(cmd, c.command) << c.stored;
        if (cmd) {
            EXPECT_EQ(pg::RefreshPeriodOf(*cmd), c.period) << c.stored;
        }
    }
}

} // namespace
