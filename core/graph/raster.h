#pragma once
// One-pixel lines set the way GDI's cosmetic pens set them: from the first
// point towards the second, the second point itself excluded (LineTo), with
// the same choice of pixel on exact half-way steps. Parts outside the buffer
// are clipped without changing which pixels inside are set.
#include "core/graph/pixel_buffer.h"

namespace pg {

void DrawLine(PixelBuffer& buffer, int x0, int y0, int x1, int y1, Pixel colour);

// A dotted line: pixel k of the line (k = 0 at the first point) is `colour`
// when k mod (on + off) < on and `gap` otherwise. Gaps are painted, as GDI
// does with an opaque background, so a dotted line crossing an earlier one
// breaks it where its own gaps fall.
void DrawStyledLine(PixelBuffer& buffer, int x0, int y0, int x1, int y1, Pixel colour, Pixel gap,
                    int on, int off);

} // namespace pg
