#include "core/common/placement.h"

namespace pg {

Rect KeptInside(const Rect& area, const Rect& rect) {
    const int width = rect.Width();
    const int height = rect.Height();
    int left = rect.left;
    int top = rect.top;
    if (area.bottom < top + height)
        top = area.bottom - height;
    // Must follow the bottom test: with an area of 0..100 and a height of 150, top becomes -50
    // there and 0 here.
    if (area.top > top)
        top = area.top;
    if (area.right < left + width)
        left = area.right - width;
    if (area.left > left)
        left = area.left;
    return {left, top, left + width, top + height};
}

Rect CenteredIn(const Rect& area, Size size) {
    const int left = area.left + (area.Width() - size.width) / 2;
    const int top = area.top + (area.Height() - size.height) / 2;
    return KeptInside(area, {left, top, left + size.width, top + size.height});
}

Rect PlacementOnScreen(const Rect& normal, const Rect& monitor, const Rect& work) {
    const int dx = work.left - monitor.left;
    const int dy = work.top - monitor.top;
    return {normal.left + dx, normal.top + dy, normal.right + dx, normal.bottom + dy};
}

} // namespace pg
