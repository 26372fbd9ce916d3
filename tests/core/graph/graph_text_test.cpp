#include "core/graph/graph_text.h"
#include "core/graph/history_graph.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Flat : public pg::CounterSource {
  public:
    pg::TOctetCounters At(uint32_t) const override { return {1, 2}; }
};

TEST(GraphText, HintsAtEveryUpdateSpeed) {
    struct Case {
        uint32_t b;
        const char* panel;
        const char* iconIn;
        const char* iconOut;
    } cases[] = {
        {1, "Max. input value: 0 B/s\rMax. output value: 0 B/s\rGrid: 15 second(s)",
         "Max. input value: 0 B/s", "Max. output value: 0 B/s"},
        {4, "Max. input value (avg.): 0 B/s\rMax. output value (avg.): 0 B/s\rGrid: 1 minute(s)",
         "Max. input value (avg.): 0 B/s", "Max. output value (avg.): 0 B/s"},
        {12, "Max. input value (avg.): 0 B/s\rMax. output value (avg.): 0 B/s\rGrid: 3 minute(s)",
         "Max. input value (avg.): 0 B/s", "Max. output value (avg.): 0 B/s"},
        {40, "Max. input value (avg.): 0 B/s\rMax. output value (avg.): 0 B/s\rGrid: 10 minute(s)",
         "Max. input value (avg.): 0 B/s", "Max. output value (avg.): 0 B/s"},
    };
    Flat flat;
    pg::GraphCanvas canvas;
    pg::GraphResult result;
    for (const auto& c : cases) {
        pg::GraphRequest req;
        req.Width = 200;
        req.Height = 50;
        req.PeriodSeconds = c.b;
        req.MinimumRange = 262144;
        pg::DrawHistoryGraph(canvas, &flat, req, result);
        EXPECT_EQ(result.Hint, c.panel);
        EXPECT_EQ(result.ScaleLabel, "256.0 KB/s");
        req.Width = req.Height = 16;
        req.GraphStep = 1;
        pg::DrawHistoryGraph(canvas, &flat, req, result);
        EXPECT_EQ(result.Hint, c.iconIn);
        req.ShowInput = false;
        pg::DrawHistoryGraph(canvas, &flat, req, result);
        EXPECT_EQ(result.Hint, c.iconOut);
    }
}

TEST(GraphText, ValuesUseTheirDecimalsAndSeparator) {
    std::string line;
    pg::AppendMaxLine(line, true, 1, 1152, ',');
    EXPECT_EQ(line, "Max. input value: 1,13 KB/s");
    std::string label;
    pg::AssignScaleLabel(label, 600000, '.');
    EXPECT_EQ(label, "585.9 KB/s");
    pg::AssignScaleLabel(label, 0, '.');
    EXPECT_EQ(label, "0 B/s");
}

pg::IfRow RowWith(std::string_view text) {
    pg::IfRow row;
    std::memcpy(row.bDescr.data(), text.data(), text.size());
    return row;
}
template <std::size_t N> pg::IfRow RowWith(const char (&text)[N]) {
    return RowWith(std::string_view(text, N - 1));
}

TEST(TrayToolTip, TitleDescriptionAndHint) {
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
        pg::BuildTrayToolTip(tip, "Orvel Pulsegauge", &c.row, "Max. input value: 0 B/s", 400);
        EXPECT_EQ(tip, "Orvel Pulsegauge\r" + c.description + "\rMax. input value: 0 B/s")
            << c.what;
    }
    pg::BuildTrayToolTip(tip, "Orvel Pulsegauge", nullptr, "Max. output value: 0 B/s", 127);
    EXPECT_EQ(tip, "Orvel Pulsegauge\r\rMax. output value: 0 B/s");
}

// The shell takes 127 characters (63 before Windows 2000). Title, two CRs and
// this hint take 54, leaving 73 for the description; 9 at 63.
TEST(TrayToolTip, LongDescriptionEndsInEllipsisSoTheFigureStaysWhole) {
    const std::string hint = "Max. input value (avg.): 123.45 KB/s";
    const std::string d73 =
        "Intel(R) Ethernet Connection I219-LM #2 - Virtual Switch Extension Filter";
    ASSERT_EQ(d73.size(), 73u);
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
        if (16 + 2 + c.hint.size() <= c.maxLength) {
            EXPECT_LE(tip.size(), c.maxLength) << c.what;
        }
    }
}

// With the data cap on, its period line comes last and stays whole too:
// 33 more characters and a CR leave the description 39.
TEST(TrayToolTip, APeriodLineLastStaysWholeAsTheHintDoes) {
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

} // namespace
