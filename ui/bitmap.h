#pragma once
// An off-screen drawing surface: a 32-bit top-down DIB section selected into
// its own memory DC (the canvas), both released together.
#include <windows.h>

#include "ui/handle.h"

#include <cstdint>

namespace pg::ui {

class Bitmap {
  public:
    Bitmap() = default;
    ~Bitmap() { Reset(); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Makes a width x height surface (old contents are dropped). False on failure.
    bool Create(int width, int height);
    void Reset();

    HDC Dc() const { return dc_.Get(); }
    HBITMAP Get() const { return bmp_.Get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixels as 0x00RRGGBB, row by row from the top; null when empty.
    std::uint32_t* Pixels() const { return pixels_; }
    void Fill(COLORREF color);

  private:
    UniqueMemDc dc_;
    UniqueBitmap bmp_;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace pg::ui
