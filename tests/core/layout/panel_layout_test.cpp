/*
 * Checks a panel's layout against a table of cases: lines stacked in four columns, an optional
 * graph below them, and the height that Arrange returns. One parameterised test feeds each case's
 * lines in order to a PanelLayout, as leaves that write down their boxes, and compares these with
 * the listed tops; lefts and widths are worked out in the test.
 */
#include "core/layout/panel_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pg {
namespace {

using C = PanelColumn;

// Left edges at 96 dpi, indexed by the PanelColumn value, so their order must follow the
// enumerators'.
constexpr std::array<int, 4> kLefts{10, 183, 406, 679};

struct Line {
    C column;
    // Asks for the line to start under the last address line: after tops of 20, 38 and 56 it
    // stands at 56 + 13 + 5 = 74. It counts only on its column's first line, and with no address
    // lines that line stays at 20.
    bool belowAddresses = false;
};

struct PanelCase {
    const char* name;
    std::vector<Line> lines;
    int graph; // its height; 0: none
    int dpi;
    // Each line's top, in the order given, and the panel's height.
    std::vector<int> tops;
    int height;
};

// At 96: margins 10, lines 13 high and 5 apart, the first at 20; at 144: 15,
// 20 and 8, the first at 30. The graph one margin below the tallest column,
// one above the panel's foot.
const PanelCase kCases[] = {
    {"DetailedWithRow",
     {{C::Addresses},
      {C::Addresses},
      {C::Link},
      {C::Link},
      {C::Rates},
      {C::Rates},
      {C::Rates},
      {C::Totals}},
     100,
     96,
     {20, 38, 20, 38, 20, 38, 56, 20},
     20 + 3 * 13 + 2 * 5 + 10 + 100 + 10},
    {"TypeBelowTheAddresses",
     {{C::Addresses}, {C::Addresses}, {C::Addresses}, {C::Link, true}, {C::Link}, {C::Rates}},
     0,
     96,
     {20, 38, 56, 74, 92, 20},
     92 + 13 + 10},
    {"BelowAddressesOnlyAsAColumnsFirstLine",
     {{C::Addresses}, {C::Addresses}, {C::Link}, {C::Link, true}},
     0,
     96,
     {20, 38, 20, 38},
     38 + 13 + 10},
    {"BelowNoAddressesIsAtTheTop", {{C::Link, true}, {C::Link}}, 0, 96, {20, 38}, 38 + 13 + 10},
    {"TheTallestColumnIsNotTheFirst",
     {{C::Addresses}, {C::Rates}, {C::Rates}, {C::Rates}},
     50,
     96,
     {20, 20, 38, 56},
     56 + 13 + 10 + 50 + 10},
    {"NoLines", {}, 50, 96, {}, 20 + 10 + 50 + 10},
    {"ScaledAt144",
     {{C::Addresses}, {C::Addresses}, {C::Rates}},
     75,
     144,
     {30, 58, 30},
     58 + 20 + 15 + 75 + 15},
    {"TypeBelowTheAddressesAt144",
     {{C::Addresses}, {C::Addresses}, {C::Link, true}, {C::Link}},
     0,
     144,
     {30, 58, 86, 114},
     114 + 20 + 15},
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails;
// without it the case would show as raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelLayoutTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelLayoutTest, LinesStackInTheirColumnsAndThePanelEndsBelowTheTallest) {
    const PanelCase& c = GetParam();
    const LayoutMetrics m = ComputeLayoutMetrics(c.dpi);
    const int lineHeight = c.dpi == 96 ? 13 : 20;
    std::array<int, 4> lefts = kLefts;
    // Rounded down to whole pixels: 183 at 144 dpi becomes 274.
    for (int& l : lefts)
        l = l * c.dpi / 96;
    PanelLayout panel(m, lefts);
    std::vector<layout::Box> got(c.lines.size(), layout::Box{-1, -1, -1, -1});
    for (size_t i = 0; i < c.lines.size(); ++i)
        panel.AddLine(c.lines[i].column,
                      std::make_unique<layout::Leaf>(
                          [lineHeight, i] {
                              // Each line is one pixel wider than the one before, so a box handed
                              // to the wrong line shows up in the comparison.
                              return layout::Size{60 + static_cast<int>(i), lineHeight};
                          },
                          [&got, i](const layout::Box& b) { got[i] = b; }),
                      c.lines[i].belowAddresses);
    layout::Box graph{-1, -1, -1, -1};
    if (c.graph)
        panel.AddGraph(c.graph, [&graph](const layout::Box& b) { graph = b; });
    const int width = 882 * c.dpi / 96;
    EXPECT_EQ(panel.Arrange(width), c.height);
    ASSERT_EQ(c.tops.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const layout::Box want{lefts[static_cast<size_t>(c.lines[i].column)], c.tops[i],
                               60 + static_cast<int>(i), lineHeight};
        EXPECT_EQ(got[i], want) << "line " << i;
    }
    if (c.graph) {
        // The graph is placed from the panel's foot up: in DetailedWithRow 189 - 10 - 100 = 79,
        // which is also one margin below the third line, 56 + 13 + 10.
        const layout::Box want{m.HorzMargin, c.height - m.VertMargin - c.graph,
                               width - 2 * m.HorzMargin, c.graph};
        EXPECT_EQ(graph, want);
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelLayoutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pg
