/*
 * Pulls a rectangle onto nearby work area edges by shifting opposite sides together.
 */
#include "ui/snap.h"

#include <cstdlib>

namespace pg::ui {
namespace {
void Shift(LONG& a, LONG& b, LONG by) {
    a += by;
    b += by;
}
} // namespace

void SnapToEdges(RECT& r, const RECT& work, int distance) {
    if (distance <= 0)
        return;
    // With distance 10, a left edge 9 pixels off snaps and one 10 off does not. The left edge wins
    // when both are near.
    if (std::abs(r.left - work.left) < distance)
        Shift(r.left, r.right, work.left - r.left);
    else if (std::abs(work.right - r.right) < distance)
        Shift(r.left, r.right, work.right - r.right);
    if (std::abs(r.top - work.top) < distance)
        Shift(r.top, r.bottom, work.top - r.top);
    else if (std::abs(work.bottom - r.bottom) < distance)
        Shift(r.top, r.bottom, work.bottom - r.bottom);
}

} // namespace pg::ui
