/*
 * Manages a reusable pixel array in which just the first width x height entries belong to the
 * current picture.
 */
#include "core/graph/pixel_buffer.h"

#include <algorithm>

namespace pg {

// Pixels are not cleared or rearranged for the new row length, so the caller must repaint them, as
// CopyFrom() does.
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

void PixelBuffer::CopyFrom(const PixelBuffer& other) {
    Resize(other.width_, other.height_);
    std::copy_n(other.pixels_.begin(), static_cast<std::size_t>(width_) * height_, pixels_.begin());
}

bool PixelBuffer::SamePicture(const PixelBuffer& other) const {
    // The sizes are compared first so that std::equal cannot run past the other buffer's storage.
    return width_ == other.width_ && height_ == other.height_ &&
           std::equal(pixels_.begin(),
                      pixels_.begin() + static_cast<std::ptrdiff_t>(width_) * height_,
                      other.pixels_.begin());
}

} // namespace pg
