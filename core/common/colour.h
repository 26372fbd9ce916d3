#pragma once
// Colours as 32-bit 0xAARRGGBB values: the layout of a 32-bit DIB pixel (blue
// is the first byte in memory), so pictures reach Windows without conversion.
#include <cstdint>

namespace pg {

using Argb = uint32_t;

// The colour alone, alpha byte 0: what a plain 32-bit DIB holds, and what the
// graphs draw with.
constexpr Argb Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return (Argb{r} << 16) | (Argb{g} << 8) | Argb{b};
}

// The same colour fully opaque, for pictures whose alpha tells what shows.
constexpr Argb Opaque(Argb colour) {
    return colour | 0xFF000000u;
}

} // namespace pg
