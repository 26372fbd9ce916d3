#pragma once
// Roundings used everywhere: integers go to the nearest value with halves to
// the even neighbour (2.5 -> 2, 3.5 -> 4).
#include <cmath>
#include <cstdint>

namespace pg {

inline double RoundHalfEven(double v) {
    double r = std::nearbyint(v); // default rounding mode is to-nearest-even
    if (std::fabs(v - std::trunc(v)) == 0.5) {
        double t = std::trunc(v);
        r = (std::fmod(t, 2.0) == 0.0) ? t : t + (v > 0 ? 1.0 : -1.0);
    }
    return r;
}

// Rounded and taken as an unsigned 32-bit number (what the averages and the
// elapsed seconds need); values outside the range wrap like the original did.
inline uint32_t RoundToU32(double v) {
    double r = RoundHalfEven(v);
    if (!(r == r)) // NaN
        return 0;
    if (r >= 0 && r < 4294967296.0)
        return static_cast<uint32_t>(r);
    return static_cast<uint32_t>(static_cast<int64_t>(std::fmod(r, 18446744073709551616.0)));
}

inline int32_t RoundToI32(double v) {
    return static_cast<int32_t>(RoundHalfEven(v));
}

} // namespace pg
