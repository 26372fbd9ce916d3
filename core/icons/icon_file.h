#pragma once
// Pictures as a Windows icon file (.ico), the form the resource compiler
// embeds: one 32-bit image per picture with its alpha, plus the AND mask
// (set where the picture is transparent) that mask-only drawing uses.
#include "core/icons/pixmap.h"

#include <cstdint>
#include <vector>

namespace pg {

// Pictures of 1 to 256 pixels, in the order given; throws
// std::invalid_argument for none or for a size out of that range.
std::vector<uint8_t> EncodeIconFile(const std::vector<Pixmap>& images);

} // namespace pg
