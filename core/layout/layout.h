#pragma once
// Rows and columns: each element tells the size it needs (Measure), then
// takes the box its container gives it (Arrange), always in that order.
// Lengths are plain integers in the unit the caller chose: a form's design at
// 96 pixels per inch that is scaled when placed, or the pixels of a window
// that follows its own size. Nothing here moves a window: leaves call back.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pg::layout {

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};
struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const Box&) const = default;
};
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Where a child stands across its stack or in its grid cell.
enum class Align { Start, Center, End, Stretch };

class Element {
  public:
    virtual ~Element() = default;
    // The size it needs, at least its minimum; its children are measured too.
    virtual Size Measure() = 0;
    // Takes `box`, and gives its children theirs; after Measure.
    virtual void Arrange(const Box& box) = 0;
};

// A leaf: `measure` tells what it needs, `place` takes its box.
class Leaf final : public Element {
  public:
    Leaf(std::function<Size()> measure, std::function<void(const Box&)> place)
        : measure_(std::move(measure)), place_(std::move(place)) {}
    Size Measure() override { return measure_ ? measure_() : Size{}; }
    void Arrange(const Box& box) override {
        if (place_)
            place_(box);
    }

  private:
    std::function<Size()> measure_;
    std::function<void(const Box&)> place_;
};

// A fixed gap, or with `fill` in a stack the room left over.
std::unique_ptr<Element> Space(Size size = {});

// A child's place in a stack.
struct Cell {
    int minLength = 0;          // along the stack: its cell is at least this long (a row's pitch)
    Align align = Align::Start; // across the stack
    int offset = 0;             // across the stack, after the alignment
    bool fill = false;          // along the stack: it takes what the others leave
};

enum class Direction { Down, Across };

// Children one after the other: a column (Down) or a row (Across), `spacing`
// between them, `padding` around them, at least `minimum` in all.
class Stack final : public Element {
  public:
    struct Params {
        Direction direction = Direction::Down;
        int spacing = 0;
        Insets padding{};
        Size minimum{};
    };
    explicit Stack(Params p) : p_(p) {}
    template <typename T> T& Add(std::unique_ptr<T> e, Cell cell = {}) {
        T& ref = *e;
        children_.push_back({std::move(e), cell, {}});
        return ref;
    }
    Size Measure() override;
    void Arrange(const Box& box) override;

  private:
    struct Child {
        std::unique_ptr<Element> element;
        Cell cell;
        Size measured;
    };
    int Along(Size s) const { return p_.direction == Direction::Down ? s.height : s.width; }
    int Across(Size s) const { return p_.direction == Direction::Down ? s.width : s.height; }
    Params p_;
    std::vector<Child> children_;
};

// Children side by side, each at its own distance from the box's left edge
// and all from its top: they may overlap, none moves another. As high as
// the tallest, as wide as the furthest right edge.
class Columns final : public Element {
  public:
    template <typename T> T& Add(int left, std::unique_ptr<T> e) {
        T& ref = *e;
        children_.push_back({std::move(e), left, {}});
        return ref;
    }
    Size Measure() override;
    void Arrange(const Box& box) override;

  private:
    struct Child {
        std::unique_ptr<Element> element;
        int left;
        Size measured;
    };
    std::vector<Child> children_;
};

// A child's place in a grid cell: across its column and down its row.
struct GridCell {
    Align horizontal = Align::Start;
    Align vertical = Align::Start;
    int dx = 0, dy = 0; // after the alignment
};

// Rows of cells whose columns line up: a column is as wide as its widest
// cell (at least its minimum width), a row as high as its highest (at least
// the minimum height given when it was begun).
class Grid final : public Element {
  public:
    struct Params {
        std::vector<int> columns; // the columns' minimum widths; their number
        int columnGap = 0;
        int rowGap = 0;
        Insets padding{};
        Size minimum{};
    };
    explicit Grid(Params p) : p_(std::move(p)) {}
    // Begins a row; the cells added next are in it.
    void Row(int minHeight = 0) { rows_.push_back({minHeight, {}}); }
    // Adds `e` in column `column` of the last row (a row is begun when none was).
    template <typename T> T& Add(int column, std::unique_ptr<T> e, GridCell cell = {}) {
        if (rows_.empty())
            Row();
        T& ref = *e;
        rows_.back().cells.push_back({column, std::move(e), cell, {}});
        return ref;
    }
    Size Measure() override;
    void Arrange(const Box& box) override;

  private:
    struct Item {
        int column;
        std::unique_ptr<Element> element;
        GridCell cell;
        Size measured;
    };
    struct RowOf {
        int minHeight;
        std::vector<Item> cells;
    };
    Params p_;
    std::vector<RowOf> rows_;
    std::vector<int> widths_, heights_; // as measured
};

// An element that holds its children in coordinates of its own (a group box
// whose children are its child windows): `place` takes its box, and `inner`
// is arranged over the same size from (0, 0).
class Frame final : public Element {
  public:
    Frame(std::unique_ptr<Element> inner, std::function<void(const Box&)> place)
        : inner_(std::move(inner)), place_(std::move(place)) {}
    Size Measure() override { return inner_->Measure(); }
    void Arrange(const Box& box) override;

  private:
    std::unique_ptr<Element> inner_;
    std::function<void(const Box&)> place_;
};

// Where an extent of `length` stands in `room` at `start`, aligned by `a`
// (Stretch: the whole room); the start and the length.
std::pair<int, int> Aligned(Align a, int start, int room, int length);

} // namespace pg::layout
