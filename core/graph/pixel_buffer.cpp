#include "core/graph/pixel_buffer.h"

#include <algorithm>

namespace pg {

void PixelBuffer::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    std::size_t needed = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (needed > pixels_.size())
        pixels_.resize(needed);
}

void PixelBuffer::Fill(Pixel colour) {
    std::fill_n(pixels_.begin(), static_cast<std::size_t>(width_) * height_, colour);
}

} // namespace pg
