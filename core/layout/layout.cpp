/*
 * Sizes nested rows, columns and grids from the inside out, then hands boxes back down. Measure
 * asks the children first and keeps each answer beside the child; Arrange divides its box by those
 * stored sizes without measuring again, so a changed child shows only after another Measure. The
 * stack and the grid share Aligned for placing a child within its room. Boxes are not cut to the
 * parent: children that need more than the room run past its edge.
 */
#include "core/layout/layout.h"

#include <algorithm>

namespace pg::layout {

// With no place callback the leaf ignores the box it is given, so a gap only counts in its
// container's sums.
std::unique_ptr<Element> Space(Size size) {
    return std::make_unique<Leaf>([size] { return size; }, nullptr);
}

std::pair<int, int> Aligned(Align a, int start, int room, int length) {
    switch (a) {
    // With room 11 and length 4 the start moves by 3, leaving 3 before and 4 after. Except under
    // Stretch the length is kept even when it exceeds the room.
    case Align::Center:
        // A half pixel left over goes after the extent.
        return {start + (room - length) / 2, length};
    case Align::End:
        return {start + room - length, length};
    case Align::Stretch:
        return {start, room};
    case Align::Start:
        break;
    }
    return {start, length};
}

Size Stack::Measure() {
    int along = 0, across = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Child& c = children_[i];
        c.measured = c.element->Measure();
        // The cell counts, not just the child: a child 13 long with minLength 20 takes 20. Spacing
        // goes before each child but the first, so an empty stack has none.
        along += std::max(c.cell.minLength, Along(c.measured)) + (i ? p_.spacing : 0);
        // A negative offset moves the child without reducing the room asked for.
        across = std::max(across, Across(c.measured) + std::max(c.cell.offset, 0));
    }
    const Insets& pad = p_.padding;
    const bool down = p_.direction == Direction::Down;
    const int width = (down ? across : along) + pad.left + pad.right;
    const int height = (down ? along : across) + pad.top + pad.bottom;
    return {std::max(width, p_.minimum.width), std::max(height, p_.minimum.height)};
}

void Stack::Arrange(const Box& box) {
    const Insets& pad = p_.padding;
    const Box inner{box.left + pad.left, box.top + pad.top, box.width - pad.left - pad.right,
                    box.height - pad.top - pad.bottom};
    const bool down = p_.direction == Direction::Down;
    const int room = down ? inner.height : inner.width;
    int used = 0, fills = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Must add up exactly as Measure does, or the room left for the filling children would be
        // wrong.
        used += std::max(children_[i].cell.minLength, Along(children_[i].measured)) +
                (i ? p_.spacing : 0);
        fills += children_[i].cell.fill;
    }
    // Never negative: in a box that is too short the filling children get nothing extra, and
    // nobody shrinks below the measured length.
    int left = std::max(room - used, 0); // shared out among the filling children
    int at = down ? inner.top : inner.left;
    for (Child& c : children_) {
        int cellLength = std::max(c.cell.minLength, Along(c.measured));
        int length = Along(c.measured);
        if (c.cell.fill) {
            // Dividing what is still left by the fills still to come loses no pixel to rounding:
            // 10 among three gives 3, 3 and 4.
            const int extra = fills == 1 ? left : left / fills;
            left -= extra;
            --fills;
            cellLength += extra;
            // A filling child gets its whole cell; any other keeps its measured length at the
            // start of its cell, and the rest stays empty.
            length = cellLength;
        }
        auto [crossStart, crossLength] =
            Aligned(c.cell.align, down ? inner.left : inner.top, down ? inner.width : inner.height,
                    Across(c.measured));
        crossStart += c.cell.offset;
        // Keeps the far edge in place: in a room of 100, offset 4 gives a start 4 further on and a
        // length of 96.
        if (c.cell.align == Align::Stretch)
            crossLength -= c.cell.offset;
        c.element->Arrange(down ? Box{crossStart, at, crossLength, length}
                                : Box{at, crossStart, length, crossLength});
        at += cellLength + p_.spacing;
    }
}

Size Columns::Measure() {
    Size s;
    for (Child& c : children_) {
        c.measured = c.element->Measure();
        s.width = std::max(s.width, c.left + c.measured.width);
        s.height = std::max(s.height, c.measured.height);
    }
    return s;
}

// Each child keeps its measured size; the box's own width and height are not used.
void Columns::Arrange(const Box& box) {
    for (Child& c : children_)
        c.element->Arrange({box.left + c.left, box.top, c.measured.width, c.measured.height});
}

Size Grid::Measure() {
    // Starts again from the minimum widths, so a column can become narrower when its content has
    // shrunk since the last Measure.
    widths_ = p_.columns;
    heights_.assign(rows_.size(), 0);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        heights_[r] = rows_[r].minHeight;
        for (Item& it : rows_[r].cells) {
            it.measured = it.element->Measure();
            // A column beyond those declared is created here with minimum width 0, as are the ones
            // skipped before it; each still adds a gap.
            if (it.column >= static_cast<int>(widths_.size()))
                widths_.resize(static_cast<std::size_t>(it.column) + 1, 0);
            int& w = widths_[static_cast<std::size_t>(it.column)];
            w = std::max(w, it.measured.width + std::max(it.cell.dx, 0));
            heights_[r] = std::max(heights_[r], it.measured.height + std::max(it.cell.dy, 0));
        }
    }
    int width = 0, height = 0;
    for (std::size_t c = 0; c < widths_.size(); ++c)
        width += widths_[c] + (c ? p_.columnGap : 0);
    for (std::size_t r = 0; r < heights_.size(); ++r)
        height += heights_[r] + (r ? p_.rowGap : 0);
    const Insets& pad = p_.padding;
    return {std::max(width + pad.left + pad.right, p_.minimum.width),
            std::max(height + pad.top + pad.bottom, p_.minimum.height)};
}

// Uses only the box's left and top: room beyond the measured size is not shared out among columns
// or rows.
void Grid::Arrange(const Box& box) {
    std::vector<int> lefts(widths_.size());
    int x = box.left + p_.padding.left;
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        lefts[c] = x;
        x += widths_[c] + p_.columnGap;
    }
    int y = box.top + p_.padding.top;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        for (Item& it : rows_[r].cells) {
            const auto c = static_cast<std::size_t>(it.column);
            auto [left, width] =
                Aligned(it.cell.horizontal, lefts[c], widths_[c], it.measured.width);
            auto [top, height] = Aligned(it.cell.vertical, y, heights_[r], it.measured.height);
            it.element->Arrange({left + it.cell.dx, top + it.cell.dy, width, height});
        }
        y += heights_[r] + p_.rowGap;
    }
}

void Frame::Arrange(const Box& box) {
    if (place_)
        place_(box);
    // The origin restarts at zero because the inner elements' coordinates are relative to the
    // frame, not to its container.
    inner_->Arrange({0, 0, box.width, box.height});
}

} // namespace pg::layout
