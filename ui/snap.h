#pragma once
// Snapping a window being moved to the edges of its work area.
#include <windows.h>

namespace pg::ui {

// Moves "r" (size kept) onto an edge of "work" when that edge is less than
// "distance" pixels away; horizontal and vertical edges independently.
void SnapToEdges(RECT& r, const RECT& work, int distance);

} // namespace pg::ui
