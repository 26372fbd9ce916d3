#pragma once
// An off-screen drawing surface: a top-down DIB section selected into its own
// memory DC (the canvas), both released together. 32 bits per pixel, or a
// colour table for pictures drawn in a few colours only.
#include <windows.h>

#include "ui/handle.h"

#include <cstdint>
#include <span>

namespace pg::ui {

class Bitmap {
  public:
    Bitmap() = default;
    ~Bitmap() { Reset(); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Makes a width x height surface (old contents are dropped). False on failure.
    bool Create(int width, int height);
    // The same with `colours` (1 to 256) as its colour table instead of 32-bit
    // pixels: 1, 4 or 8 bits per pixel, the fewest that index them (16 colours
    // take an eighth of the memory). Whatever is drawn on it becomes the
    // nearest of these colours, and GDI draws text on it unsmoothed.
    bool Create(int width, int height, std::span<const COLORREF> colours);
    void Reset();

    HDC Dc() const { return dc_.Get(); }
    HBITMAP Get() const { return bmp_.Get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    // Pixels as 0x00RRGGBB, row by row from the top; null when empty or when
    // the surface has a colour table.
    std::uint32_t* Pixels() const { return pixels_; }
    void Fill(COLORREF color);

  private:
    bool Make(int width, int height, const BITMAPINFO& info);

    UniqueMemDc dc_;
    UniqueBitmap bmp_;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 0;
};

} // namespace pg::ui
