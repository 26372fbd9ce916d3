#pragma once
// The off-screen picture every graph is drawn into: 32-bit pixels, top row
// first, 0x00RRGGBB (the memory layout of a top-down 32-bit DIB, so the Win32
// side copies it to the screen in one call).
#include "core/common/colour.h"

#include <cstddef>
#include <vector>

namespace pg {

// Alpha stays 0: graph pixels are made with Rgb().
using Pixel = Argb;

class PixelBuffer {
  public:
    // Takes the new size; the storage only ever grows, so redrawing graphs of
    // the same or smaller sizes allocates nothing. Negative sizes count as 0.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    const Pixel* Data() const { return pixels_.data(); }
    std::size_t Capacity() const { return pixels_.size(); }

    void Fill(Pixel colour);
    // Takes over another picture's size and pixels, only its width x height of
    // them (not the rest of its storage), allocating only to grow.
    void CopyFrom(const PixelBuffer& other);
    // The same size and the same pixels, whatever storage either keeps beyond.
    bool SamePicture(const PixelBuffer& other) const;
    Pixel At(int x, int y) const { return pixels_[Index(x, y)]; }
    // Points outside the picture are ignored (lines may start or end there).
    void Set(int x, int y, Pixel colour) {
        if (Inside(x, y))
            pixels_[Index(x, y)] = colour;
    }
    bool Inside(int x, int y) const {
        return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(height_);
    }

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

} // namespace pg
