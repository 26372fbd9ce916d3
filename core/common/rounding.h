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
// elapsed seconds need); values outside the range wrap modulo 2^32, as an
// unsigned conversion of the integer would.
inline uint32_t RoundToU32(double v) {
    const double r = RoundHalfEven(v);
    if (!std::isfinite(r))
        return 0;
    // fmod is exact; going through a 64-bit integer would overflow beyond 2^63.
    double m = std::fmod(r, 4294967296.0);
    if (m < 0)
        m += 4294967296.0;
    return static_cast<uint32_t>(m);
}

// Rounded as an unsigned 64-bit number, for rates and averages (never
// negative): below 0 or not finite gives 0, 2^64 and above the largest value.
inline uint64_t RoundToU64(double v) {
    const double r = RoundHalfEven(v);
    if (!(r > 0))
        return 0;
    if (r >= 18446744073709551616.0)
        return UINT64_MAX;
    return static_cast<uint64_t>(r);
}

// n / d rounded to the nearest integer, halves to even, exactly: a rate of a
// rise beyond 2^53 bytes would lose its last digits through a double.
inline uint64_t RoundedQuotient(uint64_t n, uint32_t d) {
    const uint64_t q = n / d;
    const uint64_t twice = 2 * (n % d); // below 2^33, no overflow
    return q + (twice > d || (twice == d && (q & 1)));
}

inline int32_t RoundToI32(double v) {
    return static_cast<int32_t>(RoundHalfEven(v));
}

} // namespace pg
