#pragma once
// Lengths designed at 96 pixels per inch, scaled to the screen's resolution.
#include <cstdint>

namespace pg {

inline constexpr int kDesignDpi = 96;

// base x dpi / 96 to the nearest integer, halves to the even neighbour
// (10 at 120 dpi is 12.5 and becomes 12). Computed in integers so that no
// floating-point error can move a value across a half.
constexpr int ScaleByDpi(int base, int dpi) {
    const int64_t n = static_cast<int64_t>(base) * dpi;
    int64_t q = n / kDesignDpi;
    int64_t r = n % kDesignDpi; // same sign as n
    if (r < 0) {
        q -= 1;
        r += kDesignDpi;
    }
    // Now n = q * 96 + r with 0 <= r < 96.
    if (r * 2 > kDesignDpi || (r * 2 == kDesignDpi && (q % 2) != 0))
        q += 1;
    return static_cast<int>(q);
}

} // namespace pg
