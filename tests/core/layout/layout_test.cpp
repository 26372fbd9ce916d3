/*
 * Checks where stacks, grids and frames place their contents, without a window. The tests build a
 * tree of leaves with fixed sizes, measure the root and then arrange it: sizes travel up from the
 * leaves, boxes travel back down and end in a Boxes recorder, where they are read by name. Boxes
 * are written left, top, width, height and paddings left, top, right, bottom, so the expected
 * numbers can be added up from the parameters.
 */
#include "core/layout/layout.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace pg::layout {
namespace {

// Leaves of a fixed size that write down the box each was given.
class Boxes {
  public:
    // The leaf's callback keeps a pointer to this recorder, which must therefore outlive the
    // arranging and stay where it is. Leaves sharing a name overwrite each other's box; the one
    // arranged last stays.
    std::unique_ptr<layout::Leaf> Item(const std::string& name, Size size) {
        return std::make_unique<layout::Leaf>([size] { return size; },
                                              [this, name](const Box& b) { got_[name] = b; });
    }
    // A leaf that was never arranged reads as -1s, which no expected box equals, so a skipped leaf
    // fails instead of passing as an empty box.
    Box operator[](const std::string& name) const {
        auto it = got_.find(name);
        return it == got_.end() ? Box{-1, -1, -1, -1} : it->second;
    }

  private:
    std::map<std::string, Box> got_;
};

// The root gets exactly the size it asked for. A wrong size is reported, but arranging goes on
// with the measured one; tests that hand out extra room call Arrange themselves.
void Lay(Element& root, Size expected) {
    const Size s = root.Measure();
    EXPECT_EQ(s, expected);
    root.Arrange({0, 0, s.width, s.height});
}

TEST(Stack, ACellIsItsPitchOrItsContentWhicheverIsLonger) {
    Boxes b;
    Stack col({.direction = Direction::Down, .spacing = 3, .padding = {10, 20, 10, 6}});
    // The 17-high leaf still takes its whole cell, so the next starts at 20 + 24 + 3 = 47. The
    // 30-high one outgrows its 27, so the last starts at 80, not 77.
    col.Add(b.Item("first", {91, 17}), {.minLength = 24});
    col.Add(b.Item("tall", {41, 30}), {.minLength = 27}); // longer than its pitch
    col.Add(b.Item("last", {176, 17}));
    Lay(col, {196, 20 + 24 + 3 + 30 + 3 + 17 + 6});
    EXPECT_EQ(b["first"], (Box{10, 20, 91, 17}));
    EXPECT_EQ(b["tall"], (Box{10, 47, 41, 30})) << "a leaf keeps its own length in a longer cell";
    EXPECT_EQ(b["last"], (Box{10, 80, 176, 17})) << "pushed down by the tall one";
}

TEST(Stack, AMinimumHoldsAndAlignmentPlacesAcross) {
    struct Case {
        Align align;
        int offset;
        Box expected;
    } cases[] = {
        {Align::Start, 0, {10, 5, 176, 26}},  {Align::Start, 3, {13, 5, 176, 26}},
        {Align::Center, 0, {82, 5, 176, 26}}, // 10 + (321 - 176) / 2, the half pixel after
        {Align::End, 0, {155, 5, 176, 26}},   {Align::Stretch, 0, {10, 5, 321, 26}},
        {Align::Stretch, 4, {14, 5, 317, 26}}};
    for (const Case& c : cases) {
        Boxes b;
        // The minimum of 342 less the paddings 10 and 11 leaves 321 for a leaf 176 wide; without
        // it the stack would shrink around the leaf and the alignments would look alike.
        // Stretching with an offset of 4 keeps the right edge at 331: 14 + 317.
        Stack col({.padding = {10, 5, 11, 7}, .minimum = {342, 0}});
        col.Add(b.Item("buttons", {176, 26}), {.align = c.align, .offset = c.offset});
        Lay(col, {342, 38});
        EXPECT_EQ(b["buttons"], c.expected) << static_cast<int>(c.align) << " " << c.offset;
    }
}

TEST(Stack, FillingChildrenShareTheRoomLeftAndARowEndsAtItsRightEdge) {
    Boxes b;
    Stack row({.direction = Direction::Across, .spacing = 5, .padding = {10, 0, 10, 0}});
    row.Add(b.Item("check", {160, 20}), {.offset = 2});
    // The empty filling child measures 0 but keeps a spacing on both sides. In 600 pixels it takes
    // the 320 left over and pushes the next one to 10 + 160 + 5 + 320 + 5 = 500.
    row.Add(Space(), {.fill = true});
    row.Add(b.Item("export", {90, 23}));
    EXPECT_EQ(row.Measure(), (Size{10 + 160 + 5 + 0 + 5 + 90 + 10, 23}));
    row.Arrange({0, 400, 600, 23});
    EXPECT_EQ(b["check"], (Box{10, 402, 160, 20}));
    EXPECT_EQ(b["export"], (Box{500, 400, 90, 23})) << "one margin from the right edge";

    Boxes c;
    Stack col({.spacing = 5});
    col.Add(c.Item("chart", {100, 160}));
    // Equal shares of the surplus are added to each filling child's own length, so the two stay
    // unequal: 100 + 26 and 50 + 26.
    col.Add(c.Item("list", {100, 100}), {.align = Align::Stretch, .fill = true});
    col.Add(c.Item("list2", {100, 50}), {.align = Align::Stretch, .fill = true});
    col.Add(c.Item("bottom", {90, 23}));
    col.Measure();
    col.Arrange({10, 0, 580, 400});
    // 400 - (160 + 100 + 50 + 23 + 15) = 52 left: 26 each.
    EXPECT_EQ(c["chart"], (Box{10, 0, 100, 160}));
    EXPECT_EQ(c["list"], (Box{10, 165, 580, 126}));
    EXPECT_EQ(c["list2"], (Box{10, 296, 580, 76}));
    EXPECT_EQ(c["bottom"], (Box{10, 377, 90, 23}));
}

TEST(Grid, ColumnsLineUpOnTheWidestCellOfAnyRow) {
    struct Case {
        int firstLabel, secondLabel; // widths of the two labels in column 0
        int boxLeft;                 // where both boxes stand
    } cases[] = {{150, 140, 170}, {190, 140, 193}, {140, 200, 203}};
    for (const Case& c : cases) {
        Boxes b;
        // A column's number is its least width. A label of 190 widens column 0 and moves the boxes
        // to 190 + 3 = 193, while one of 150 fits in the 167 and leaves them at 170.
        Grid g({.columns = {167, 41, 5, 47, 0}, .columnGap = 3, .rowGap = 3});
        g.Row(27);
        g.Add(0, b.Item("label1", {c.firstLabel, 13}), {.dy = 3});
        g.Add(1, b.Item("box1", {41, 21}));
        g.Add(2, b.Item("slash", {4, 13}), {.dy = 3});
        g.Add(3, b.Item("box2", {41, 21}));
        g.Add(4, b.Item("pixels", {28, 13}), {.dy = 3});
        g.Row(23);
        g.Add(0, b.Item("label2", {c.secondLabel, 13}), {.dy = 3});
        g.Add(1, b.Item("box3", {41, 21}));
        g.Add(3, b.Item("unit", {24, 13}), {.dy = 3});
        const int first = std::max({167, c.firstLabel, c.secondLabel});
        Lay(g, {first + 41 + 5 + 47 + 28 + 4 * 3, 27 + 3 + 23});
        SCOPED_TRACE(c.boxLeft);
        EXPECT_EQ(b["label1"], (Box{0, 3, c.firstLabel, 13}));
        EXPECT_EQ(b["box1"].left, c.boxLeft);
        EXPECT_EQ(b["box3"].left, c.boxLeft) << "the second row's box under the first's";
        EXPECT_EQ(b["slash"], (Box{c.boxLeft + 44, 3, 4, 13}));
        EXPECT_EQ(b["box2"].left, c.boxLeft + 52);
        EXPECT_EQ(b["unit"].left, c.boxLeft + 52) << "a unit under the box of its column";
        EXPECT_EQ(b["pixels"].left, c.boxLeft + 102);
        EXPECT_EQ(b["label2"].top, 33);
        EXPECT_EQ(b["box3"].top, 30);
    }
}

TEST(Grid, ARowGrowsWithItsTallestCell) {
    Boxes b;
    // The cells need only 164 by 98, so the minimum sets the size. The surplus must not move the
    // rows: the second still starts at 63.
    Grid g({.columns = {100, 0},
            .columnGap = 3,
            .rowGap = 3,
            .padding = {10, 20, 10, 8},
            .minimum = {321, 136}});
    g.Row(27);
    g.Add(0, b.Item("a", {60, 13}), {.vertical = Align::Center});
    g.Add(1, b.Item("b", {41, 40}));
    g.Row(27);
    g.Add(0, b.Item("c", {60, 13}));
    Lay(g, {321, 136});
    EXPECT_EQ(b["a"], (Box{10, 20 + 13, 60, 13})) << "centred on the taller box: (40 - 13) / 2";
    EXPECT_EQ(b["c"], (Box{10, 20 + 40 + 3, 60, 13}));
}

// A cell moved within its row (a label dropped to line up with a box, a
// check shifted right) needs that much more room: the whole of it stays
// inside the parent, whose padding stands on every side.
TEST(Layout, ACellsShiftCountsInTheSizeAroundIt) {
    struct Case {
        const char* name;
        int dx, dy;
        Size expected;
    } cases[] = {
        {"in place", 0, 0, {4 + 60 + 6, 5 + 13 + 7}},
        {"dropped", 0, 3, {4 + 60 + 6, 5 + 16 + 7}},
        {"shifted", 2, 0, {4 + 62 + 6, 5 + 13 + 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes b;
        Grid g({.columns = {}, .padding = {4, 5, 6, 7}});
        g.Row();
        g.Add(0, b.Item("label", {60, 13}), {.dx = c.dx, .dy = c.dy});
        Lay(g, c.expected);
        EXPECT_EQ(b["label"], (Box{4 + c.dx, 5 + c.dy, 60, 13}));

        Boxes d;
        Stack row({.direction = Direction::Across, .padding = {4, 5, 6, 7}});
        // A row's offset moves the child down, so it is held against the grid's dy. Nothing here
        // matches dx, and the width stays 70.
        row.Add(d.Item("check", {60, 13}), {.offset = c.dy});
        Lay(row, {4 + 60 + 6, c.expected.height});
        EXPECT_EQ(d["check"], (Box{4, 5 + c.dy, 60, 13}));
    }
}

TEST(Frame, ItsChildrenStandInItsOwnCoordinates) {
    Boxes b;
    Stack form({.spacing = 9, .padding = {10, 5, 11, 7}});
    auto inner = std::make_unique<Stack>(Stack::Params{.padding = {10, 20, 10, 6}});
    inner->Add(b.Item("check", {91, 17}));
    form.Add(b.Item("before", {321, 30}));
    // The frame reports its own box in the form's coordinates, 5 + 30 + 9 = 44 down, but its
    // content counts from 0, 0 again. If the frame's origin were added, the check would land at
    // 20, 64.
    form.Add(std::make_unique<Frame>(std::move(inner), [&](const Box& box) {
        b.Item("group", {})->Arrange(box); // recorded as "group"
    }));
    Lay(form, {342, 5 + 30 + 9 + 43 + 7});
    EXPECT_EQ(b["group"], (Box{10, 44, 111, 43}));
    EXPECT_EQ(b["check"], (Box{10, 20, 91, 17})) << "inside the group, not the form";
}

TEST(Stack, ARowOfColumnsIsAsHighAsItsTallestColumn) {
    // An adapter panel: text columns side by side, the graph under the tallest.
    for (const int lines : {1, 2, 3, 4}) {
        Boxes b;
        Stack panel({.spacing = 10, .padding = {10, 20, 10, 10}});
        auto& columns =
            panel.Add(std::make_unique<Stack>(Stack::Params{.direction = Direction::Across}));
        // The first two columns hold two lines, so one line in the last leaves the text 2 * 13 + 5
        // = 31 high, while four make it 4 * 13 + 3 * 5 = 67.
        for (int col = 0; col < 3; ++col) {
            auto& column = columns.Add(std::make_unique<Stack>(Stack::Params{.spacing = 5}),
                                       {.minLength = 100});
            for (int line = 0; line < (col == 2 ? lines : 2); ++line)
                column.Add(b.Item("line", {80, 13}));
        }
        panel.Add(b.Item("graph", {300, 70}), {.align = Align::Stretch});
        const int tallest = std::max(lines, 2);
        const int text = tallest * 13 + (tallest - 1) * 5;
        Lay(panel, {10 + 300 + 10, 20 + text + 10 + 70 + 10});
        EXPECT_EQ(b["graph"].top, 20 + text + 10) << lines << " lines in the last column";
    }
}

} // namespace
} // namespace pg::layout
