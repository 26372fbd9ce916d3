#pragma once
// Which series the notification icon shows, from the stored selector tag:
// -1 (any negative value) none, slot for received data, slot + 100 for sent;
// and what the notification area takes.
#include <algorithm>
#include <cstddef>

namespace pg {

// The notification area's icons have its small-icon size (16 pixels at
// 96 dpi, 20 at 120, 24 at 144); a shell that stretches a smaller picture
// blurs its bars. Tips have at most MaxTipLength characters.
struct TrayLimits {
    int IconSize = 16;
    std::size_t MaxTipLength = 127;
};

// The icon graph's side for a small-icon metric: icons run from 16 to 256
// pixels; a metric outside (0 when the call failed) is brought inside.
inline int TrayGraphSize(int smallIconMetric) {
    return std::clamp(smallIconMetric, 16, 256);
}

struct TrayGraphSelection {
    bool Shown = false;
    int Slot = 0;
    bool Received = true;
};

inline TrayGraphSelection DecodeTaskbarGraphIndex(int index) {
    if (index < 0)
        return {};
    return {true, index % 100, index < 100};
}

// Selector tags name a row below 100 (received) or that plus 100 (sent).
inline constexpr int kSentSelectorOffset = 100;

// Which of a panel's two selectors a build checks, and whether the panel
// takes the icon graph's series: with none chosen yet (-1) the first panel
// shown takes its received data. A row at 100 or more has no tag of its own
// (row 102's received tag is row 2's sent tag): neither is checked. A
// missing row's tags, -1 and 99, name no other row.
struct SelectorChoice {
    bool received = false;
    bool sent = false;
    bool takesGraph = false; // the index becomes the row's received tag
};

inline SelectorChoice ChooseSelector(int graphIndex, int rowIndex, std::size_t position) {
    SelectorChoice c;
    if (rowIndex >= kSentSelectorOffset)
        return c;
    if (rowIndex == graphIndex) {
        c.received = true;
    } else if (graphIndex == -1 && position == 0) {
        c.received = true;
        c.takesGraph = true;
    }
    c.sent = rowIndex + kSentSelectorOffset == graphIndex;
    return c;
}

} // namespace pg
