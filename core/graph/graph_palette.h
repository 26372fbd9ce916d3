#pragma once
// The colours a graph or chart is drawn in. The caller (the window's theme)
// gives them with every drawing, so the pictures follow the theme without
// the drawing code knowing one.
#include "core/graph/pixel_buffer.h"

namespace pg {

struct GraphPalette {
    Pixel Background = 0;
    Pixel Grid = 0;
    Pixel Received = 0;
    Pixel Sent = 0;
    Pixel Break = 0;   // the column of a break (the machine slept)
    Pixel CapLine = 0; // the data cap's daily share on the Usage chart
    Pixel Labels = 0;  // the scale texts, on Background
    Pixel Silence = 0; // a panel graph's bottom row under a second without an echo answer

    bool operator==(const GraphPalette&) const = default;
};

} // namespace pg
