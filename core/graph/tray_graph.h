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

} // namespace pg
