#pragma once
// The colours the drawing tests give the graphs: one of each, all different
// (the program's own look, so that a failing picture reads like the screen).
#include "core/graph/graph_palette.h"

namespace pg {

inline constexpr GraphPalette kTestGraphColours{
    .Background = Rgb(0, 0, 0),
    .Grid = Rgb(64, 64, 64),
    .Received = Rgb(0, 255, 0),
    .Sent = Rgb(255, 0, 0),
    .Break = Rgb(0, 96, 192),
    .CapLine = Rgb(255, 255, 0),
    .Labels = Rgb(255, 255, 255),
    .Silence = Rgb(255, 96, 96),
};

} // namespace pg
