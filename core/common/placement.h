#pragma once
// Where a window goes on its monitor: centred in an area, or moved back
// inside it. Plain integers, the same edges as a Win32 RECT (right and bottom
// exclusive), so that the rules are tested without a screen.

namespace pg {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
};

// `rect` moved, never resized, so that it lies inside `area`. The bottom and
// right edges are tested first, so a rectangle larger than the area ends up
// with its top left corner inside it.
Rect KeptInside(const Rect& area, const Rect& rect);

// A rectangle of `size` centred in `area` (odd remainders toward the top
// left), then kept inside it like KeptInside.
Rect CenteredIn(const Rect& area, Size size);

// A window placement's normal rectangle (in the work-area coordinates of
// its monitor, as Windows gives it) on the screen: moved by the work area's
// offset from the monitor's corner, the size of a taskbar at the top or left.
Rect PlacementOnScreen(const Rect& normal, const Rect& monitor, const Rect& work);

} // namespace pg
