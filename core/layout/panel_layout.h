#pragma once
// An adapter panel by rows: each text column that has lines is a column of
// them at its own left edge, one below the other; the graph stands below the
// tallest column across the panel, and the panel is as tall as all of it. A
// new line is one more row of its column: nothing is placed by hand. Lengths
// are the panel's pixels (the metrics are scaled already).
#include "core/common/layout_metrics.h"
#include "core/layout/layout.h"
#include "core/text/panel_lines.h"

#include <array>
#include <functional>
#include <memory>

namespace pg {

class PanelLayout {
  public:
    // `lefts`: where each column's lines begin in the panel, by PanelColumn.
    PanelLayout(const LayoutMetrics& m, const std::array<int, 4>& lefts);

    // `line` at the foot of its column. The first line of a column that is
    // `belowAddresses` stands below the addresses' last line, not at the top.
    void AddLine(PanelColumn column, std::unique_ptr<layout::Element> line,
                 bool belowAddresses = false);
    // A graph `height` high below the lines, between the side margins; `place` takes its box.
    void AddGraph(int height, std::function<void(const layout::Box&)> place);

    // Places everything in a panel `width` wide; the panel's height.
    int Arrange(int width);

  private:
    LayoutMetrics m_;
    std::array<int, 4> lefts_;
    layout::Stack root_;
    layout::Columns* columns_;
    std::array<layout::Stack*, 4> stacks_{}; // by PanelColumn; null: no line yet
};

} // namespace pg
