/*
 * Checks the texts that go with the graphs: the hint and scale label that drawing a graph leaves
 * in its result, the functions that write single lines, and the tray tip put together from title,
 * adapter description, hint and an optional period line. The graph tests feed made-up counters
 * through DrawHistoryGraph, so the figures pass through the real rate calculation. The tip tests
 * build adapter rows by hand and check that only the description gives way when space is short.
 * Canvas, result and tip strings are reused from case to case, so text left over from an earlier
 * call would show.
 */
#include "allocation_counter.h"
#include "core/graph/graph_text.h"
#include "core/graph/history_graph.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The counters never move, so every rate is 0 and the scale rests on the request's minimum range
// alone.
class Flat : public pg::CounterSource {
  public:
    pg::TOctetCounters At(uint32_t) const override { return {1, 2}; }
};

// Counters that rose by `in` and `out` in the newest second only.
class LastSecond : public pg::CounterSource {
  public:
    LastSecond(uint64_t in, uint64_t out) : in_(in), out_(out) {}
    pg::TOctetCounters At(uint32_t slot) const override {
        // A rate comes from the difference between neighbouring readings, so only the step from
        // slot 1 to slot 0 carries traffic.
        if (slot == 0)
            return {1000 + in_, 2000 + out_};
        return {1000, 2000};
    }

  private:
    uint64_t in_, out_;
};

// At every update speed, and with the user's decimal separator in every
// figure: both lines of the panel's hint, the icon's line and the scale label.
TEST(GraphText, HintsAtEveryUpdateSpeed) {
    const Flat flat;
    // 1152 / 1024 is 1.125, which rounds up to 1.13.
    const LastSecond second(1536, 1152);      // 1.50 KB and 1.13 KB a second...
    const LastSecond fourSeconds(6144, 4608); // ...and the same over 4 seconds
    struct Case {
        uint32_t b;
        const pg::CounterSource* source;
        char sep;
        const char* panel;
        const char* label;
        const char* iconIn;
        const char* iconOut;
    } cases[] = {
        {1, &flat, '.', "Max. input value: 0 B/s\rMax. output value: 0 B/s\rGrid: 15 second(s)",
         "256.0 KB/s", "Max. input value: 0 B/s", "Max. output value: 0 B/s"},
        {4, &flat, '.',
         "Max. input value (avg.): 0 B/s\rMax. output value (avg.): 0 B/s\rGrid: 1 minute(s)",
         "256.0 KB/s", "Max. input value (avg.): 0 B/s", "Max. output value (avg.): 0 B/s"},
        {12, &flat, '.',
         "Max. input value (avg.): 0 B/s\rMax. output value (avg.): 0 B/s\rGrid: 3 minute(s)",
         "256.0 KB/s", "Max. input value (avg.): 0 B/s", "Max. output value (avg.): 0 B/s"},
        {40, &flat, '.',
         "Max. input value (avg.): 0 B/s\rMax. output value (avg.): 0 B/s\rGrid: 10 minute(s)",
         "256.0 KB/s", "Max. input value (avg.): 0 B/s", "Max. output value (avg.): 0 B/s"},
        {1, &second, ',',
         "Max. input value: 1,50 KB/s\rMax. output value: 1,13 KB/s\rGrid: 15 second(s)",
         "256,0 KB/s", "Max. input value: 1,50 KB/s", "Max. output value: 1,13 KB/s"},
        {4, &fourSeconds, ',',
         "Max. input value (avg.): 1,50 KB/s\rMax. output value (avg.): 1,13 KB/s\r"
         "Grid: 1 minute(s)",
         "256,0 KB/s", "Max. input value (avg.): 1,50 KB/s", "Max. output value (avg.): 1,13 KB/s"},
    };
    pg::GraphCanvas canvas;
    pg::GraphResult result;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        // A new request for each case, since ShowInput is switched off at the end of the pass and
        // must be back at its default for the next.
        pg::GraphRequest req;
        req.Width = 200;
        req.Height = 50;
        // Above 1 the figures are averages and the hint says so: 6144 bytes over 4 seconds are
        // 1536 B/s. The grid distance grows along with it, 15 seconds times the period: 4 gives 1
        // minute, 40 gives 10.
        req.PeriodSeconds = c.b;
        // 262144 B/s is 256.0 KB/s. All the traffic here is far below it, so the label is the same
        // in every case.
        req.MinimumRange = 262144;
        req.DecimalSeparator = c.sep;
        pg::DrawHistoryGraph(canvas, c.source, req, result);
        EXPECT_EQ(result.Hint, c.panel);
        EXPECT_EQ(result.ScaleLabel, c.label);
        // The same request goes on with the icon's size and step, keeping its period, range and
        // separator. The hint then shrinks to one line for the direction shown.
        req.Width = req.Height = 16;
        req.GraphStep = 1;
        pg::DrawHistoryGraph(canvas, c.source, req, result);
        EXPECT_EQ(result.Hint, c.iconIn);
        req.ShowInput = false;
        pg::DrawHistoryGraph(canvas, c.source, req, result);
        EXPECT_EQ(result.Hint, c.iconOut);
    }
}

// In bits per second the scale label and the hints read decimal bit units;
// the icon's hint too.
TEST(GraphText, BitsPerSecondInTheScaleAndTheHints) {
    // A steady rate, so the maximum does not depend on which slots are drawn.
    struct Flat : pg::CounterSource {
        pg::TOctetCounters At(uint32_t slot) const override {
            // 1536 B/s in, 1152 B/s out, every second.
            return {100000 - 1536 * uint64_t{slot}, 100000 - 1152 * uint64_t{slot}};
        }
    } source;
    pg::GraphCanvas canvas;
    pg::GraphResult result;
    pg::GraphRequest req;
    req.Width = 200;
    req.Height = 50;
    req.MinimumRange = 262144;
    req.DecimalSeparator = ',';
    req.Bits = true;
    pg::DrawHistoryGraph(canvas, &source, req, result);
    // 262144 * 8 = 2097152 bits, divided by 1000 twice rather than by 1024: 2.1 Mb.
    EXPECT_EQ(result.ScaleLabel, "2,1 Mb/s");
    // 1536 * 8 = 12288 and 1152 * 8 = 9216 bits a second.
    EXPECT_EQ(result.Hint,
              "Max. input value: 12,29 kb/s\rMax. output value: 9,22 kb/s\rGrid: 15 second(s)");
    req.Width = req.Height = 16;
    req.GraphStep = 1;
    pg::DrawHistoryGraph(canvas, &source, req, result);
    EXPECT_EQ(result.Hint, "Max. input value: 12,29 kb/s");
    std::string line;
    // 125000 bytes are exactly 1000000 bits. The line can be had without drawing a graph, and the
    // period of 4 is what brings in "(avg.)".
    pg::AppendMaxLine(line, false, 4, 125000, '.', true);
    EXPECT_EQ(line, "Max. output value (avg.): 1.00 Mb/s");
}

TEST(GraphText, ValuesUseTheirDecimalsAndSeparator) {
    std::string line;
    pg::AppendMaxLine(line, true, 1, 1152, ',');
    EXPECT_EQ(line, "Max. input value: 1,13 KB/s");
    std::string label;
    // The label has one decimal where the lines have two: 600000 / 1024 = 585.94. It is assigned,
    // not appended, so the same string serves again below.
    pg::AssignScaleLabel(label, 600000, '.');
    EXPECT_EQ(label, "585.9 KB/s");
    pg::AssignScaleLabel(label, 0, '.');
    EXPECT_EQ(label, "0 B/s");
}

// Copies the bytes as they are and adds no terminator, so a text of 256 characters fills the
// description without a NUL. The length is not checked here: a longer text would write past the
// array.
pg::IfRow RowWith(std::string_view text) {
    pg::IfRow row;
    std::memcpy(row.bDescr.data(), text.data(), text.size());
    return row;
}
// Takes the length from the literal's type, so text behind an embedded NUL gets into the row as
// well. Through a plain character pointer "veth\0junk" would arrive as "veth" and the case would
// test nothing. N - 1 leaves out the literal's own terminator.
template <std::size_t N> pg::IfRow RowWith(const char (&text)[N]) {
    return RowWith(std::string_view(text, N - 1));
}

TEST(TrayToolTip, TitleDescriptionAndHint) {
    // Fills the description to its last byte, so reading has to stop at the end of the field. The
    // leading blank is trimmed, leaving 255 characters.
    std::string full(256, 'x');
    full[0] = ' ';
    struct Case {
        const char* what;
        pg::IfRow row;
        std::string description;
    } cases[] = {
        {"plain", RowWith("eth0"), "eth0"},
        {"blanks and controls trimmed", RowWith(" \t\x01 Intel NIC \r\n "), "Intel NIC"},
        {"ends at the first NUL", RowWith("veth\0junk"), "veth"},
        {"256 characters without NUL", RowWith(full), full.substr(1)},
        {"only blanks", RowWith("   "), ""},
    };
    std::string tip;
    for (const auto& c : cases) {
        // The longest tip here is 16 + 1 + 255 + 1 + 23 = 296 characters, so at 400 nothing is cut
        // and the trimming is tested by itself.
        pg::BuildTrayToolTip(tip, "Orvel Pulsegauge", &c.row, "Max. input value: 0 B/s", 400);
        EXPECT_EQ(tip, "Orvel Pulsegauge\r" + c.description + "\rMax. input value: 0 B/s")
            << c.what;
    }
    // Without a row the description line is empty but keeps its CR, so the hint stays on the third
    // line.
    pg::BuildTrayToolTip(tip, "Orvel Pulsegauge", nullptr, "Max. output value: 0 B/s", 127);
    EXPECT_EQ(tip, "Orvel Pulsegauge\r\rMax. output value: 0 B/s");
}

// The shell takes 127 characters (63 before Windows 2000). Title, two CRs and
// this hint take 54, leaving 73 for the description; 9 at 63.
TEST(TrayToolTip, LongDescriptionEndsInEllipsisSoTheFigureStaysWhole) {
    const std::string hint = "Max. input value (avg.): 123.45 KB/s";
    const std::string d73 =
        "Intel(R) Ethernet Connection I219-LM #2 - Virtual Switch Extension Filter";
    // The cases below count from this length; a changed text would quietly move them off the edge.
    ASSERT_EQ(d73.size(), 73u);
    // The dots take their 3 characters from the description's room: 74 characters in a room of 73
    // become 70 and the dots. With 69 letters and two blanks the cut falls after the first blank,
    // which is dropped, so the line ends up at 72. At 57 the room is 3, just the dots; at 55 it is
    // 1, and the description goes altogether.
    struct Case {
        const char* what;
        std::string description;
        std::size_t maxLength;
        std::string hint;
        std::string shown; // the description line
    } cases[] = {
        {"fits exactly", d73, 127, hint, d73},
        {"one too many", d73 + "X", 127, hint, d73.substr(0, 70) + "..."},
        {"the longest a row holds", std::string(256, 'd'), 127, hint, std::string(70, 'd') + "..."},
        {"blanks before the cut go", std::string(69, 'a') + "  bbbbb", 127, hint,
         std::string(69, 'a') + "..."},
        {"short fits", "eth0", 127, hint, "eth0"},
        {"older shell", "Realtek PCIe GbE", 63, hint, "Realte..."},
        {"older shell, fits", "eth0 tap", 63, hint, "eth0 tap"},
        {"room for the dots only", "Realtek", 57, hint, "..."},
        {"no room at all", "Realtek", 55, hint, ""},
        {"hint longer than the shell takes", "Realtek", 63, std::string(60, 'h'), ""},
    };
    std::string tip;
    for (const auto& c : cases) {
        const pg::IfRow row = RowWith(c.description);
        pg::BuildTrayToolTip(tip, "Orvel Pulsegauge", &row, c.hint, c.maxLength);
        EXPECT_EQ(tip, "Orvel Pulsegauge\r" + c.shown + "\r" + c.hint) << c.what;
        // 16 is the title and 2 the CRs. The last case is left out: its hint makes the tip 78
        // characters long against a limit of 63, because the hint is never shortened.
        if (16 + 2 + c.hint.size() <= c.maxLength) {
            EXPECT_LE(tip.size(), c.maxLength) << c.what;
        }
    }
}

// With the data cap on, its period line comes last and stays whole too:
// 33 more characters and a CR leave the description 39.
TEST(TrayToolTip, APeriodLineLastStaysWholeAsTheHintDoes) {
    // The hint's 36 characters and the title's 16 are as above, so 127 - 54 - 34 leaves 39: 36
    // letters and the dots when cut.
    const std::string hint = "Max. input value (avg.): 123.45 KB/s";
    const std::string cap = "This period: 12.34 GB of 50.00 GB";
    const std::string d73 =
        "Intel(R) Ethernet Connection I219-LM #2 - Virtual Switch Extension Filter";
    struct Case {
        std::string description;
        std::string shown;
    } cases[] = {
        {d73, d73.substr(0, 36) + "..."},
        {d73.substr(0, 39), d73.substr(0, 39)},
        {d73.substr(0, 39) + "X", d73.substr(0, 36) + "..."},
        {"eth0", "eth0"},
    };
    std::string tip;
    for (const auto& c : cases) {
        const pg::IfRow row = RowWith(c.description);
        pg::BuildTrayToolTip(tip, "Orvel Pulsegauge", &row, hint, 127, cap);
        EXPECT_EQ(tip, "Orvel Pulsegauge\r" + c.shown + "\r" + hint + "\r" + cap) << c.description;
        EXPECT_LE(tip.size(), 127u) << c.description;
    }
}

// The tip is built again at every redraw of the icon graph: into the same
// string, allocating nothing once it has its size, also with a description
// far beyond the short-string buffer that fits or is cut, and the period line.
TEST(TrayToolTip, ARedrawAllocatesNothing) {
    const std::size_t probe = pg::testing::AllocationCount();
    // 100 characters are too many for a short-string buffer, so this has to allocate. If the
    // counter did not notice, the check at the end would pass whatever happened.
    std::string seen(100, 'x');
    ASSERT_GT(pg::testing::AllocationCount(), probe) << "the counter sees allocations";

    const pg::IfRow fits = RowWith("Intel(R) Ethernet Connection I219-LM");
    const pg::IfRow cut = RowWith(std::string(200, 'd'));
    const std::string hint = "Max. input value (avg.): 123.45 KB/s";
    const std::string cap = "This period: 12.34 GB of 50.00 GB";
    std::string tip;
    // This tip is cut to exactly 127 characters, the limit, so every later one fits into the
    // memory it leaves behind.
    pg::BuildTrayToolTip(tip, "Orvel Pulsegauge", &cut, hint, 127); // sizes the tip
    const std::size_t warm = pg::testing::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        // Three kinds of row against two kinds of period line: over 100 rounds each of the six
        // pairs comes up.
        const pg::IfRow* row = i % 3 == 0 ? &fits : i % 3 == 1 ? &cut : nullptr;
        pg::BuildTrayToolTip(tip, "Orvel Pulsegauge", row, hint, 127,
                             i % 2 ? std::string_view(cap) : std::string_view());
    }
    EXPECT_EQ(pg::testing::AllocationCount(), warm);
    // The last round is i = 99: divisible by 3, so the row that fits, and odd, so with the period
    // line. Its 36 characters stay whole in the 39 left.
    EXPECT_EQ(tip, "Orvel Pulsegauge\rIntel(R) Ethernet Connection I219-LM\r" + hint + "\r" + cap);
}

} // namespace
