#include "core/datacap/cap_chart.h"
#include "graph_colours.h"

#include "core/graph/history_graph.h"
#include "core/usage/usage_chart.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pg {
namespace {

constexpr uint64_t GB = uint64_t{1} << 30;

// The picture as rows of letters: . background, : grid, g received, r sent, y the cap.
std::vector<std::string> Picture(const PixelBuffer& px) {
    std::vector<std::string> rows;
    for (int y = 0; y < px.Height(); ++y) {
        std::string row;
        for (int x = 0; x < px.Width(); ++x) {
            const Pixel p = px.At(x, y);
            row += p == kTestGraphColours.Background ? '.'
                   : p == kTestGraphColours.Grid     ? ':'
                   : p == kTestGraphColours.Received ? 'g'
                   : p == kTestGraphColours.Sent     ? 'r'
                   : p == kTestGraphColours.CapLine  ? 'y'
                                                     : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(CapChart, TheDailyShareIsTheCapSpreadOverAMonthThatIsOnePeriod) {
    TOptions on = StoredDefaults(false);
    on.DataCapOn = true;
    on.DataCapStartDay = 1;
    struct Case {
        int32_t gigabytes, startDay;
        bool capOn;
        int year, month;
        std::optional<uint64_t> share; // and the cap is the month's GB
    } cases[] = {
        {31, 1, true, 2026, 12, GB},
        {28, 1, true, 2026, 2, GB},
        {29, 1, true, 2028, 2, GB},             // a leap February
        {1, 1, true, 2026, 4, GB / 30 + 1},     // rounded up to the byte
        {50, 15, true, 2026, 12, std::nullopt}, // no month is one period
        {50, 31, true, 2026, 12, std::nullopt},
        {50, 1, false, 2026, 12, std::nullopt}, // the cap is off
    };
    for (const Case& c : cases) {
        TOptions o = on;
        o.DataCapGB = c.gigabytes;
        o.DataCapStartDay = c.startDay;
        o.DataCapOn = c.capOn;
        const auto daily = DailyCapOf(o, c.year, c.month);
        const std::string what = std::to_string(c.gigabytes) + " GB from day " +
                                 std::to_string(c.startDay) + " in " + std::to_string(c.year) +
                                 "-" + std::to_string(c.month);
        ASSERT_EQ(daily.has_value(), c.share.has_value()) << what;
        if (daily) {
            EXPECT_EQ(daily->Share, *c.share) << what;
            EXPECT_EQ(daily->Cap, static_cast<uint64_t>(c.gigabytes) * GB) << what;
        }
    }
}

TEST(CapChart, TheLineEndsWhereABarOfTheShareWouldAndTheChartMakesRoomForIt) {
    PixelBuffer px;
    const std::vector<UsageBytes> bars = {{8, 0}, {2, 2}, {0, 0}, {1, 0}, {0, 8}};
    // Under the tallest bar: the scale stays; the line is drawn over the bars.
    uint64_t top = DrawUsageChart(px, pg::kTestGraphColours, 20, 8, bars, 4);
    ASSERT_EQ(top, 8u);
    DrawCapMark(px, top, 4, pg::kTestGraphColours.CapLine);
    std::vector<std::string> expected = {
        "ggg.............rrr.", "ggg...:::...:::.rrr:", "ggg.............rrr.",
        "ggg...:::...:::.rrr:", "yyyyyyyyyyyyyyyyyyyy", "ggg.rrr::...:::.rrr:",
        "ggg.ggg.........rrr.", "ggg.ggg.....ggg.rrr.",
    };
    EXPECT_EQ(Picture(px), expected);

    // Above every bar: the scale grows to it, the line is the top row.
    top = DrawUsageChart(px, pg::kTestGraphColours, 20, 8, bars, 16);
    ASSERT_EQ(top, 16u);
    DrawCapMark(px, top, 16, pg::kTestGraphColours.CapLine);
    expected = {
        "yyyyyyyyyyyyyyyyyyyy", ":::...:::...:::...::", "....................",
        ":::...:::...:::...::", "ggg.............rrr.", "ggg...:::...:::.rrr:",
        "ggg.rrr.........rrr.", "ggg.ggg.....ggg.rrr.",
    };
    EXPECT_EQ(Picture(px), expected);
}

TEST(CapChart, TheHintSaysWhatTheLineIs) {
    EXPECT_EQ(CapMarkHint(3 * GB, GB / 10, ','),
              "Yellow line: the cap of 3,00 GB spread over the month, 102,40 MB a day");
}

} // namespace
} // namespace pg
