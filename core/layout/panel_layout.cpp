/*
 * Builds a panel as a vertical stack whose first child holds the text columns side by side, with
 * graphs added beneath. Column stacks are created at their first line; the raw pointers kept to
 * them stay valid because the root owns the elements.
 */
#include "core/layout/panel_layout.h"

namespace pg {

PanelLayout::PanelLayout(const LayoutMetrics& m, const std::array<int, 4>& lefts)
    : m_(m), lefts_(lefts),
      root_({.spacing = m.VertMargin,
             .padding = {m.HorzMargin, 2 * m.VertMargin, m.HorzMargin, m.VertMargin}}),
      columns_(&root_.Add(std::make_unique<layout::Columns>())) {}

void PanelLayout::AddLine(PanelColumn column, std::unique_ptr<layout::Element> line,
                          bool belowAddresses) {
    layout::Stack*& stack = stacks_[static_cast<size_t>(column)];
    if (!stack) {
        stack = &columns_->Add(
            lefts_[static_cast<size_t>(column)] - m_.HorzMargin,
            std::make_unique<layout::Stack>(layout::Stack::Params{.spacing = m_.LineSpacing}));
        layout::Stack* addresses = stacks_[static_cast<size_t>(PanelColumn::Addresses)];
        // As tall as the addresses are: the spacing then sets the line below their last.
        if (belowAddresses && addresses && addresses != stack)
            stack->Add(std::make_unique<layout::Leaf>(
                [addresses] {
                    return layout::Size{0, addresses->Measure().height};
                },
                nullptr));
    }
    stack->Add(std::move(line));
}

void PanelLayout::AddGraph(int height, std::function<void(const layout::Box&)> place) {
    root_.Add(std::make_unique<layout::Leaf>(
                  [height] {
                      // Asks for no width of its own; the stretch alignment gives it the width
                      // between the margins.
                      return layout::Size{0, height};
                  },
                  std::move(place)),
              {.align = layout::Align::Stretch});
}

int PanelLayout::Arrange(int width) {
    const layout::Size s = root_.Measure();
    root_.Arrange({0, 0, width, s.height});
    return s.height;
}

} // namespace pg
