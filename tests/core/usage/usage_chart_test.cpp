#include "core/usage/usage_chart.h"
#include "graph_colours.h"

#include "core/graph/history_graph.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace {

using pg::UsageBytes;

// The picture as rows of letters: . background, : grid, g received, r sent.
std::vector<std::string> Picture(const pg::PixelBuffer& px) {
    std::vector<std::string> rows;
    for (int y = 0; y < px.Height(); ++y) {
        std::string row;
        for (int x = 0; x < px.Width(); ++x) {
            const pg::Pixel p = px.At(x, y);
            row += p == pg::kTestGraphColours.Background ? '.'
                   : p == pg::kTestGraphColours.Grid     ? ':'
                   : p == pg::kTestGraphColours.Received ? 'g'
                   : p == pg::kTestGraphColours.Sent     ? 'r'
                                                         : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(UsageChart, StacksSentOnReceivedScaledToTheTallestBar) {
    pg::PixelBuffer px;
    const std::vector<UsageBytes> bars = {{8, 0}, {2, 2}, {0, 0}, {1, 0}, {0, 8}};
    EXPECT_EQ(pg::DrawUsageChart(px, pg::kTestGraphColours, 20, 8, bars), 8u);
    const std::vector<std::string> expected = {
        "ggg.............rrr.", "ggg...:::...:::.rrr:", "ggg.............rrr.",
        "ggg...:::...:::.rrr:", "ggg.rrr.........rrr.", "ggg.rrr::...:::.rrr:",
        "ggg.ggg.........rrr.", "ggg.ggg.....ggg.rrr.",
    };
    EXPECT_EQ(Picture(px), expected);
}

// Only the bars of a picture: the grid as background.
std::vector<std::string> Bars(std::vector<std::string> rows) {
    for (std::string& row : rows)
        std::replace(row.begin(), row.end(), ':', '.');
    return rows;
}

TEST(UsageChart, BarsKeepOutOfTheLabelsColumns) {
    const std::vector<UsageBytes> bars = {{8, 0}, {2, 2}, {0, 0}, {1, 0}, {0, 8}};
    pg::PixelBuffer plain, shifted;
    pg::DrawUsageChart(plain, pg::kTestGraphColours, 20, 8, bars);
    // Seven columns for the labels: the same bars on the 20 columns after them.
    EXPECT_EQ(pg::DrawUsageChart(shifted, pg::kTestGraphColours, 27, 8, bars, 0, 7), 8u);
    std::vector<std::string> labels, rest;
    for (const std::string& row : Bars(Picture(shifted))) {
        labels.push_back(row.substr(0, 7));
        rest.push_back(row.substr(7));
    }
    EXPECT_EQ(labels, std::vector<std::string>(8, "......."));
    EXPECT_EQ(rest, Bars(Picture(plain)));
    // Labels wider than the chart leave no room for a bar.
    EXPECT_EQ(pg::DrawUsageChart(shifted, pg::kTestGraphColours, 6, 8, bars, 0, 7), 8u);
    EXPECT_EQ(Bars(Picture(shifted)), std::vector<std::string>(8, "......"));
}

TEST(UsageChart, NarrowBarsTouchAndEveryByteShows) {
    pg::PixelBuffer px;
    // 31 days on 62 columns: bars of 2 columns, no gap. A byte beside
    // gigabytes still gets one row.
    std::vector<UsageBytes> days(31);
    days[0] = {1u << 30, 0};
    days[1] = {1, 0};
    days[30] = {0, 1};
    EXPECT_EQ(pg::DrawUsageChart(px, pg::kTestGraphColours, 62, 10, days), 1u << 30);
    const auto rows = Picture(px);
    EXPECT_EQ(rows[0].substr(0, 4), "gg..");
    EXPECT_EQ(rows[9].substr(0, 4), "gggg");
    EXPECT_EQ(rows[8].substr(2, 2), "..");
    EXPECT_EQ(rows[9].substr(60, 2), "rr");
    EXPECT_EQ(rows[8].substr(60, 2), "..");
}

TEST(UsageChart, UnevenWidthsSpreadTheRemainder) {
    pg::PixelBuffer px;
    const std::vector<UsageBytes> bars(3, UsageBytes{1, 0});
    pg::DrawUsageChart(px, pg::kTestGraphColours, 11, 4, bars);
    // Slots 0..3, 3..7 and 7..11, each with its gap at the right.
    EXPECT_EQ(Picture(px)[3], "gg.ggg.ggg.");
}

// A bar is its share of the scale top in rows, to the nearest row with
// halves to even, and at least one row for any byte at all.
TEST(UsageChart, BarHeightsAreTheirShareToTheNearestRow) {
    struct Case {
        uint64_t value, top;
        int height, rows;
    } cases[] = {
        {3, 4, 10, 8},  // 7.5: halves to even
        {5, 8, 10, 6},  // 6.25
        {2, 3, 10, 7},  // 6.67
        {1, 4, 10, 2},  // 2.5: halves to even
        {7, 20, 10, 4}, // 3.5: halves to even
        {1, 1u << 30, 10, 1}, {8, 8, 10, 10}, {0, 8, 10, 0}, {5, 0, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pg::UsageChartRows(c.value, c.top, c.height), c.rows)
            << c.value << " of " << c.top << " on " << c.height << " rows";

    // On the chart: bars of 3, 2 and 4 bytes under a top of 4, ten rows high.
    pg::PixelBuffer px;
    const std::vector<UsageBytes> bars = {{3, 0}, {1, 1}, {2, 2}};
    pg::DrawUsageChart(px, pg::kTestGraphColours, 9, 10, bars);
    const auto rows = Bars(Picture(px));
    for (const auto& [column, height] : {std::pair{0, 8}, {3, 5}, {6, 10}}) {
        int filled = 0;
        for (const std::string& row : rows)
            filled += row[column] != '.';
        EXPECT_EQ(filled, height) << "bar at column " << column;
    }
}

TEST(UsageChart, NoTrafficDrawsOnlyTheGrid) {
    pg::PixelBuffer px;
    const std::vector<UsageBytes> bars(12);
    EXPECT_EQ(pg::DrawUsageChart(px, pg::kTestGraphColours, 12, 4, bars), 0u);
    EXPECT_EQ(Picture(px), (std::vector<std::string>{":::...:::...", ":::...:::...", ":::...:::...",
                                                     "............"}));
    EXPECT_EQ(pg::DrawUsageChart(px, pg::kTestGraphColours, 0, 0, bars), 0u);
    EXPECT_EQ(px.Width(), 0);
}

// Every column of the bars' span belongs to exactly the bar drawn there (or
// to its gap column), so that the hint under the pointer names the bar under
// it; left of the first bar, and past the last column, none.
TEST(UsageChart, TheBarUnderAColumnIsTheOneDrawnThere) {
    struct Case {
        int n, width, left;
    } cases[] = {{31, 580, 40}, {12, 580, 40}, {28, 100, 7}, {31, 31, 0}, {30, 45, 5}, {1, 10, 0}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.n) + " bars on " + std::to_string(c.width) +
                                 " from " + std::to_string(c.left);
        std::vector<UsageBytes> bars(static_cast<std::size_t>(c.n));
        for (std::size_t i = 0; i < bars.size(); ++i)
            bars[i] = {i + 1, 0};
        pg::PixelBuffer px;
        pg::DrawUsageChart(px, pg::kTestGraphColours, c.width, 40, bars, 0, c.left);
        for (int x = 0; x < c.width; ++x) {
            const int at = pg::UsageBarAt(x, c.n, c.width, c.left);
            if (x < c.left) {
                EXPECT_EQ(at, -1) << what << " column " << x;
                continue;
            }
            ASSERT_GE(at, 0) << what << " column " << x;
            const pg::BarColumns b = pg::UsageBarColumns(at, c.n, c.width, c.left);
            EXPECT_GE(x, b.first) << what << " column " << x;
            EXPECT_LE(x, b.end) << what << " column " << x << ": at most its gap";
            if (x < b.end) {
                EXPECT_EQ(px.At(x, 39), pg::kTestGraphColours.Received) << what << " column " << x;
            }
        }
        EXPECT_EQ(pg::UsageBarAt(c.width, c.n, c.width, c.left), -1) << what;
        EXPECT_EQ(pg::UsageBarAt(-1, c.n, c.width, c.left), -1) << what;
    }
}

TEST(UsageChart, LabelsUnderEveryBarWhereThereIsRoomElseEveryFifth) {
    struct Case {
        int n, width, left, labelWidth, step;
    } cases[] = {
        {31, 580, 40, 10, 1}, // 17 or 18 columns a day at 96 dpi
        {31, 580, 40, 15, 1}, {31, 580, 40, 16, 5}, {31, 440, 40, 10, 1},
        {31, 400, 40, 10, 5}, {12, 580, 40, 8, 1},  {28, 100, 0, 2, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pg::UsageLabelStep(c.n, c.width, c.left, c.labelWidth), c.step)
            << c.n << " bars on " << c.width << " from " << c.left << ", labels " << c.labelWidth;
}

} // namespace
