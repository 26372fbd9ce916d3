#include "core/graph/history_graph.h"
#include "graph_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using pg::GraphRequest;
using pg::GraphResult;
using pg::TOctetCounters;

// Counters of one slot, newest first, built from per-second rates; records
// every slot the graph reads.
class ScriptedCounters : public pg::CounterSource {
  public:
    // in[k] / out[k]: bytes that arrived in the second between slot k+1 and slot k.
    ScriptedCounters(std::vector<uint32_t> in, std::vector<uint32_t> out, uint32_t newestIn = 5000,
                     uint32_t newestOut = 9000)
        : in_(std::move(in)), out_(std::move(out)), newestIn_(newestIn), newestOut_(newestOut) {}

    TOctetCounters At(uint32_t slot) const override {
        EXPECT_LT(slot, pg::HistorySlots) << "read beyond the history";
        reads.push_back(slot);
        uint32_t in = newestIn_, out = newestOut_;
        for (uint32_t k = 0; k < slot; ++k) {
            in -= k < in_.size() ? in_[k] : 0;
            out -= k < out_.size() ? out_[k] : 0;
        }
        return {in, out};
    }
    mutable std::vector<uint32_t> reads;

  private:
    std::vector<uint32_t> in_, out_;
    uint32_t newestIn_, newestOut_;
};

GraphRequest Panel(int w, int h, uint32_t b = 1, uint32_t minimum = 262144) {
    GraphRequest r;
    r.Width = w;
    r.Height = h;
    r.GraphStep = 5;
    r.PeriodSeconds = b;
    r.MinimumRange = minimum;
    r.Colours = pg::kTestGraphColours;
    return r;
}

GraphRequest Icon(bool input, uint32_t b = 1, uint32_t minimum = 1024) {
    GraphRequest r = Panel(16, 16, b, minimum);
    r.GraphStep = 1;
    r.ShowInput = input;
    return r;
}

std::vector<int> RowsOf(const pg::PixelBuffer& px, int x, pg::Pixel colour) {
    std::vector<int> rows;
    for (int y = 0; y < px.Height(); ++y)
        if (px.At(x, y) == colour)
            rows.push_back(y);
    return rows;
}

int Count(const pg::PixelBuffer& px, pg::Pixel colour) {
    int n = 0;
    for (int y = 0; y < px.Height(); ++y)
        for (int x = 0; x < px.Width(); ++x)
            n += px.At(x, y) == colour;
    return n;
}

TEST(HistoryGraph, ColumnCountAndGridPositions) {
    struct Case {
        int w, h, step;
        bool detailed;
        int columns;
        std::set<int> gridColumns; // x of the vertical lines
        std::set<int> dottedRows;  // rows with horizontal dotted lines
    } cases[] = {
        {160, 50, 5, false, 34, {10, 85}, {24}},
        {160, 100, 5, true, 34, {10, 85}, {24, 49, 74}},
        {150, 40, 5, false, 32, {0, 75}, {19}},
        {4, 10, 5, false, 2, {4}, {4}},           // narrower than a column: still two
        {16, 16, 1, false, 18, {16}, {3, 7, 11}}, // icon: its only vertical line is off the edge
    };
    for (const auto& c : cases) {
        pg::GraphCanvas canvas;
        GraphResult result;
        GraphRequest req = Panel(c.w, c.h);
        req.GraphStep = c.step;
        req.Detailed = c.detailed;
        pg::DrawHistoryGraph(canvas, nullptr, req, result);
        const pg::PixelBuffer& px = canvas.Pixels();
        EXPECT_EQ(result.Columns, c.columns) << c.w;

        // Row 0 holds only the dots of the vertical lines (no horizontal line there).
        std::set<int> grid;
        for (int x = 0; x < c.w; ++x)
            if (px.At(x, 0) == pg::kTestGraphColours.Grid)
                grid.insert(x);
        std::set<int> expectedGrid;
        for (int x : c.gridColumns)
            if (x < c.w)
                expectedGrid.insert(x);
        EXPECT_EQ(grid, expectedGrid) << c.w << "x" << c.h;

        // Columns 1 and 3 hold no vertical line in any case: a dotted row sets 1, not 3.
        std::set<int> dotted;
        for (int y = 0; y < c.h; ++y)
            if (px.At(1, y) == pg::kTestGraphColours.Grid &&
                px.At(3, y) != pg::kTestGraphColours.Grid)
                dotted.insert(y);
        EXPECT_EQ(dotted, c.dottedRows) << c.w << "x" << c.h;
    }
}

// A dotted line sets three pixels and leaves three, from its first point on,
// as GDI's cosmetic PS_DOT pen does (the Wine test compares with GDI itself).
TEST(HistoryGraph, DottedLinesRunThreeOnThreeOffFromTheirFirstPoint) {
    pg::GraphCanvas canvas;
    GraphResult result;
    pg::DrawHistoryGraph(canvas, nullptr, Panel(160, 50), result);
    const pg::PixelBuffer& px = canvas.Pixels();
    // Vertical line at x = 10 from row 0 towards row 49 (49 itself excluded).
    for (int y = 0; y < 50; ++y) {
        if (y != 24) {
            EXPECT_EQ(px.At(10, y) == pg::kTestGraphColours.Grid, y % 6 < 3 && y < 49)
                << "row " << y;
        }
    }
    // The middle line (row 24) is drawn later and paints its gaps: x = 10 is
    // one of them, so it breaks the vertical line's dot there.
    EXPECT_EQ(px.At(10, 24), pg::kTestGraphColours.Background);
    // Middle line from x = 0 to 159, the end point excluded.
    for (int x = 0; x < 160; ++x)
        EXPECT_EQ(px.At(x, 24) == pg::kTestGraphColours.Grid, x % 6 < 3 && x < 159)
            << "column " << x;
}

TEST(HistoryGraph, ValuesMapOntoRowsWithTheScaleTop) {
    struct Case {
        const char* what;
        std::vector<uint32_t> in, out;
        uint32_t minimum;
        uint32_t scaleTop;
        int row0; // row of the received point of column 0
    } cases[] = {
        {"flat history", {}, {}, 262144, 262144, 49},
        {"peak above the minimum", {600000}, {}, 262144, 600000, 0},
        {"sent peak sets the top", {300000}, {600000}, 262144, 600000, 25}, // 24.5 rows -> 24
        {"value equal to the minimum", {262144}, {}, 262144, 262144, 0},
        {"top of 0 is not divided by", {}, {}, 0, 0, 49},
    };
    for (const auto& c : cases) {
        ScriptedCounters src(c.in, c.out);
        pg::GraphCanvas canvas;
        GraphResult result;
        pg::DrawHistoryGraph(canvas, &src, Panel(100, 50, 1, c.minimum), result);
        EXPECT_EQ(result.ScaleTop, c.scaleTop) << c.what;
        const auto& pts = canvas.SeriesPoints(true);
        ASSERT_GE(pts.size(), 4u) << c.what;
        EXPECT_EQ(pts[0], 99) << c.what;
        EXPECT_EQ(pts[1], c.row0) << c.what;
        EXPECT_EQ(pts[2], 94) << c.what;
        EXPECT_EQ(pts[3], 49) << c.what; // the quiet column before it
        EXPECT_EQ(canvas.Pixels().At(99, c.row0), pg::kTestGraphColours.Received) << c.what;
    }
}

TEST(HistoryGraph, FlatHistoryIsOneGreenLineOnTheBottomRow) {
    ScriptedCounters src({}, {});
    pg::GraphCanvas canvas;
    GraphResult result;
    pg::DrawHistoryGraph(canvas, &src, Panel(100, 50), result);
    const pg::PixelBuffer& px = canvas.Pixels();
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(px.At(x, 49), pg::kTestGraphColours.Received) << x;
    EXPECT_EQ(Count(px, pg::kTestGraphColours.Received), 100);
    EXPECT_EQ(Count(px, pg::kTestGraphColours.Sent), 0); // hidden under the green line
    EXPECT_EQ(result.MaxIn, 0u);
    EXPECT_EQ(result.MaxOut, 0u);
}

TEST(HistoryGraph, ColumnValuesAverageWrapAndRoundHalfToEven) {
    struct Case {
        const char* what;
        uint32_t b;
        std::vector<uint32_t> inPerSecond;
        uint32_t newestIn;
        uint32_t maxIn;
    } cases[] = {
        {"one second", 1, {700}, 5000, 700},
        {"no period counts as one second", 0, {700}, 5000, 700},
        {"2.5 rounds to 2", 4, {10}, 5000, 2},
        {"3.5 rounds to 4", 4, {14}, 5000, 4},
        {"average over 4 seconds", 4, {100, 200, 300, 400}, 5000, 250},
        {"counter wrapped past 4 GB", 1, {356}, 100, 356},
        // 100 px wide: columns 0 to 21; the last lies left of the picture (x = -6).
        {"oldest column still counts",
         1,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9999},
         5000,
         9999},
        {"beyond the columns ignored",
         1,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9999},
         5000,
         0},
    };
    for (const auto& c : cases) {
        ScriptedCounters src(c.inPerSecond, {}, c.newestIn);
        pg::GraphCanvas canvas;
        GraphResult result;
        pg::DrawHistoryGraph(canvas, &src, Panel(100, 50, c.b), result);
        EXPECT_EQ(result.MaxIn, c.maxIn) << c.what;
    }
}

// Counters given slot by slot, newest first; slots beyond the list hold the last.
class SlotCounters : public pg::CounterSource {
  public:
    explicit SlotCounters(std::vector<uint64_t> in) : in_(std::move(in)) {}
    TOctetCounters At(uint32_t slot) const override {
        const uint64_t v = in_[std::min<std::size_t>(slot, in_.size() - 1)];
        return {v, 0};
    }

  private:
    std::vector<uint64_t> in_;
};

// 64-bit counters: columns far above 4 GB/s, and a counter that went down
// (the interface restarted) reads 0 instead of a bogus increase; the 32-bit
// table's fall is a wrap, whose increase modulo 2^32 is the true one.
TEST(HistoryGraph, SixtyFourBitColumnsAndResets) {
    constexpr uint64_t G = 1ull << 30;
    struct Case {
        const char* what;
        bool counters64;
        uint32_t b;
        std::vector<uint64_t> slots; // newest first
        std::vector<uint64_t> columns;
        const char* maxLine;
    } cases[] = {
        {"5 GiB in a second", true, 1, {8 * G, 3 * G, 3 * G}, {5 * G, 0}, "5.00 GB/s"},
        {"20 GiB over 4 seconds", true, 4, {25 * G, 0, 0, 0, 5 * G}, {5 * G, 0}, "5.00 GB/s"},
        {"beyond 2^40 a second", true, 1, {3000 * G, 1000 * G}, {2000 * G, 0}, "1.95 TB/s"},
        {"a reset reads 0", true, 1, {4000, 900, 6 * G, 5 * G}, {3100, 0, G, 0}, "1.00 GB/s"},
        {"a wrap of the 32-bit table keeps its increase",
         false,
         1,
         {100, 4294967040u, 4294966040u},
         {356, 1000, 0},
         "1000 B/s"},
    };
    for (const auto& c : cases) {
        SlotCounters src(c.slots);
        GraphRequest req = Panel(100, 50, c.b);
        req.Counters64 = c.counters64;
        pg::GraphCanvas canvas;
        GraphResult result;
        pg::DrawHistoryGraph(canvas, &src, req, result);
        const auto& pts = canvas.SeriesPoints(true);
        const uint64_t top = *std::max_element(c.columns.begin(), c.columns.end());
        EXPECT_EQ(result.MaxIn, top) << c.what;
        EXPECT_EQ(result.ScaleTop, std::max<uint64_t>(top, 262144)) << c.what;
        ASSERT_GE(pts.size(), 2 * c.columns.size()) << c.what;
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            // The peak on the top row, a column of 0 on the bottom one.
            if (c.columns[i] == top && top >= 262144) {
                EXPECT_EQ(pts[2 * i + 1], 0) << c.what << ", column " << i;
            }
            if (c.columns[i] == 0) {
                EXPECT_EQ(pts[2 * i + 1], 49) << c.what << ", column " << i;
            }
        }
        EXPECT_NE(result.Hint.find(std::string("Max. input value") + (c.b > 1 ? " (avg.)" : "") +
                                   ": " + c.maxLine),
                  std::string::npos)
            << c.what << ": " << result.Hint;
    }
}

TEST(HistoryGraph, ReadsOnlyTheSlotsItsColumnsNeed) {
    struct Case {
        int w, step;
        uint32_t b;
        int dataColumns;
    } cases[] = {
        {700, 5, 1, 142},   {700, 5, 40, 142},
        {16, 1, 40, 18},    {2000, 5, 40, 269}, // 402 columns, but 10800 slots hold 269 of 40 s
        {5000, 5, 12, 899},                     // 1002 columns, 899 of 12 s
    };
    for (const auto& c : cases) {
        ScriptedCounters src({1000}, {2000});
        pg::GraphCanvas canvas;
        GraphResult result;
        GraphRequest req = Panel(c.w, 60, c.b);
        req.GraphStep = c.step;
        pg::DrawHistoryGraph(canvas, &src, req, result);
        EXPECT_EQ(result.DataColumns, c.dataColumns) << c.w << "/" << c.b;
        EXPECT_EQ(src.reads.size(), static_cast<std::size_t>(c.dataColumns) + 1);
        std::set<uint32_t> distinct(src.reads.begin(), src.reads.end());
        EXPECT_EQ(distinct.size(), src.reads.size()) << "a slot read twice";
        for (uint32_t s : src.reads) {
            EXPECT_EQ(s % c.b, 0u);
            EXPECT_LE(s, static_cast<uint32_t>(c.dataColumns) * c.b);
        }
        if (c.step > 1) {
            // Columns without data draw nothing: the line ends at the oldest full column.
            const auto& pts = canvas.SeriesPoints(true);
            ASSERT_EQ(pts.size(), 2u * c.dataColumns);
            EXPECT_EQ(pts[pts.size() - 2], c.w - 1 - (c.dataColumns - 1) * c.step);
        }
    }
}

TEST(HistoryGraph, SlotWithoutHistoryDrawsNothingFromTheStore) {
    pg::TrafficHistory history; // no adapter columns at all
    pg::GraphCanvas canvas;
    GraphResult result;
    pg::DrawHistoryGraph(canvas, history, 2, Panel(100, 50), result);
    EXPECT_EQ(Count(canvas.Pixels(), pg::kTestGraphColours.Received), 0);
    EXPECT_EQ(Count(canvas.Pixels(), pg::kTestGraphColours.Sent), 0);
    EXPECT_EQ(result.MaxIn, 0u);
    EXPECT_EQ(result.ScaleTop, 262144u);
    pg::DrawHistoryGraph(canvas, history, 99, Icon(false), result);
    EXPECT_EQ(Count(canvas.Pixels(), pg::kTestGraphColours.Sent), 0);
}

TEST(HistoryGraph, IconBarsOfTheSelectedSeries) {
    // Column 0 at the received maximum, column 1 at half of it, column 2
    // quiet; the sent series is three times larger but not drawn.
    ScriptedCounters src({4000, 2000, 0}, {12000, 12000, 12000});
    struct Case {
        bool input;
        uint32_t minimum;
        pg::Pixel colour;
        uint32_t scaleTop;
        std::vector<int> bar15, bar14, bar13;
    } cases[] = {
        {true,
         1024,
         pg::kTestGraphColours.Received,
         4000,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {8, 9, 10, 11, 12, 13, 14, 15},
         {}},
        {false,
         1024,
         pg::kTestGraphColours.Sent,
         12000,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // Light traffic under the minimum range: the bars scale to the minimum
        // (4000 of 8000 is 7.5 rows, to the even 8; 2000 is 3.75, 4 rows).
        {true,
         8000,
         pg::kTestGraphColours.Received,
         8000,
         {8, 9, 10, 11, 12, 13, 14, 15},
         {12, 13, 14, 15},
         {}},
    };
    for (const auto& c : cases) {
        pg::GraphCanvas canvas;
        GraphResult result;
        pg::DrawHistoryGraph(canvas, &src, Icon(c.input, 1, c.minimum), result);
        const pg::PixelBuffer& px = canvas.Pixels();
        EXPECT_EQ(result.ScaleTop, c.scaleTop);
        EXPECT_EQ(RowsOf(px, 15, c.colour), c.bar15); // the top row stays free
        EXPECT_EQ(RowsOf(px, 14, c.colour), c.bar14); // 7.5 rounds to 8 rows
        EXPECT_EQ(RowsOf(px, 13, c.colour), c.bar13);
        const pg::Pixel other =
            c.input ? pg::kTestGraphColours.Sent : pg::kTestGraphColours.Received;
        EXPECT_EQ(Count(px, other), 0);
    }
}

TEST(HistoryGraph, QuietIconIsBlackWithThreeDottedLines) {
    ScriptedCounters src({}, {});
    pg::GraphCanvas canvas;
    GraphResult result;
    pg::DrawHistoryGraph(canvas, &src, Icon(true), result);
    const pg::PixelBuffer& px = canvas.Pixels();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool dot = (y == 3 || y == 7 || y == 11) && x % 6 < 3 && x < 15;
            EXPECT_EQ(px.At(x, y),
                      dot ? pg::kTestGraphColours.Grid : pg::kTestGraphColours.Background)
                << x << "," << y;
        }
}

// The icon at the notification area's small-icon size (16, 20, 24, 32 pixels
// at 96, 120, 144, 192 dpi): one column per pixel column, the grid at the
// same fractions of the height, the top row free.
TEST(HistoryGraph, IconAtEverySmallIconSize) {
    struct Case {
        int size;
        std::set<int> gridRows; // middle and quarters
        std::vector<int> bar1;  // rows of the second-newest column (half the maximum)
    } cases[] = {
        {16, {3, 7, 11}, {8, 9, 10, 11, 12, 13, 14, 15}},
        {20, {4, 9, 14}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {24, {5, 11, 17}, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
        {32, {7, 15, 23}, {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // A bar in every column but the third: 4000, 2000, 0, then 1000 each.
        std::vector<uint32_t> in(static_cast<std::size_t>(c.size) + 2, 1000);
        in[0] = 4000, in[1] = 2000, in[2] = 0;
        ScriptedCounters src(in, {});
        GraphRequest request = Icon(true);
        request.Width = request.Height = c.size;
        pg::GraphCanvas canvas;
        GraphResult result;
        pg::DrawHistoryGraph(canvas, &src, request, result);
        const pg::PixelBuffer& px = canvas.Pixels();
        ASSERT_EQ(px.Width(), c.size);
        ASSERT_EQ(px.Height(), c.size);
        std::vector<int> full;
        for (int y = 1; y < c.size; ++y)
            full.push_back(y);
        EXPECT_EQ(RowsOf(px, c.size - 1, pg::kTestGraphColours.Received), full);
        EXPECT_EQ(RowsOf(px, c.size - 2, pg::kTestGraphColours.Received), c.bar1);
        EXPECT_TRUE(RowsOf(px, c.size - 3, pg::kTestGraphColours.Received).empty());
        for (int x = 0; x < c.size - 3; ++x)
            EXPECT_FALSE(RowsOf(px, x, pg::kTestGraphColours.Received).empty()) << "column " << x;
        // Around the bars: the dotted grid (three on, three off, its last point not drawn).
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                if (px.At(x, y) == pg::kTestGraphColours.Received)
                    continue;
                const bool dot = c.gridRows.count(y) && x % 6 < 3 && x < c.size - 1;
                EXPECT_EQ(px.At(x, y),
                          dot ? pg::kTestGraphColours.Grid : pg::kTestGraphColours.Background)
                    << x << "," << y;
            }
    }
}

TEST(HistoryGraph, RedrawingAllocatesNothingOnceSized) {
    ScriptedCounters src({5000, 70000}, {3000});
    pg::GraphCanvas canvas;
    GraphResult result;
    pg::DrawHistoryGraph(canvas, &src, Panel(700, 100, 4), result);
    const pg::Pixel* pixels = canvas.Pixels().Data();
    const int* points = canvas.SeriesPoints(true).data();
    const char* hint = result.Hint.data();
    pg::DrawHistoryGraph(canvas, &src, Icon(true), result);
    pg::DrawHistoryGraph(canvas, &src, Panel(700, 100, 4), result);
    EXPECT_EQ(canvas.Pixels().Data(), pixels);
    EXPECT_EQ(canvas.SeriesPoints(true).data(), points);
    EXPECT_EQ(result.Hint.data(), hint);
}

} // namespace

namespace {

// Through the real store: a reset copies one sample everywhere (a flat
// graph), the next tick's counters wrapped past 4 GB on input.
TEST(HistoryGraph, ReadsTheStoreAfterAResetAndATick) {
    pg::TrafficHistory history;
    history.SetAdapters(2);
    history.At(0, 0) = {777, 888};
    history.At(0, 1) = {0xFFFFFF00u, 10};
    history.FillFromNewest();
    pg::GraphCanvas canvas;
    GraphResult result;
    pg::DrawHistoryGraph(canvas, history, 1, Panel(100, 50), result);
    EXPECT_EQ(result.MaxIn, 0u);
    EXPECT_EQ(result.MaxOut, 0u);

    history.Shift();
    history.At(0, 1) = {0x100u, 5010};
    struct Case {
        std::size_t slot;
        uint32_t maxIn, maxOut;
    } cases[] = {{0, 0, 0}, {1, 512, 5000}, {2, 0, 0}};
    for (const auto& c : cases) {
        pg::DrawHistoryGraph(canvas, history, c.slot, Panel(100, 50), result);
        EXPECT_EQ(result.MaxIn, c.maxIn) << c.slot;
        EXPECT_EQ(result.MaxOut, c.maxOut) << c.slot;
    }
}

} // namespace

namespace {

// The columns whose bottom row carries the silence mark, 0 the newest.
std::vector<int> MarkedColumns(const pg::PixelBuffer& px, int step) {
    std::vector<int> marked;
    const int w = px.Width();
    for (int i = 0; (i + 1) * step <= w; ++i) {
        const int right = w - 1 - i * step;
        bool all = true, any = false;
        for (int x = right - step + 1; x <= right; ++x) {
            const bool m = px.At(x, px.Height() - 1) == pg::kTestGraphColours.Silence;
            all = all && m;
            any = any || m;
        }
        EXPECT_EQ(all, any) << "column " << i << " partly marked";
        if (all)
            marked.push_back(i);
    }
    return marked;
}

} // namespace

// A column is marked when any one of its seconds went without an answer, at
// every update speed; seconds before the first one recorded are not.
TEST(HistoryGraph, ColumnsWithASilentSecondAreMarkedOnTheirBottomRow) {
    // Oldest second first: 1 silent, 0 answered.
    const std::vector<int> seconds = {0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0};
    struct Case {
        uint32_t b;
        std::vector<int> marked;
    } cases[] = {
        {1, {2, 7, 8, 9}},
        {2, {1, 3, 4}},
        {5, {0, 1}},
        {10, {0}},
    };
    pg::SilentSeconds silence;
    for (int s : seconds)
        silence.Push(s != 0);
    ScriptedCounters counters({}, {});
    pg::GraphCanvas canvas;
    GraphResult result;
    for (const Case& c : cases) {
        GraphRequest request = Panel(60, 40, c.b);
        request.Silence = &silence;
        DrawHistoryGraph(canvas, &counters, request, result);
        EXPECT_EQ(MarkedColumns(canvas.Pixels(), 5), c.marked) << "b " << c.b;
        for (int y = 0; y + 1 < 40; ++y)
            EXPECT_NE(canvas.Pixels().At(59, y), pg::kTestGraphColours.Silence) << "row " << y;
    }
    GraphRequest none = Panel(60, 40);
    DrawHistoryGraph(canvas, &counters, none, result);
    EXPECT_TRUE(MarkedColumns(canvas.Pixels(), 5).empty()) << "marked without a record";
}
