#pragma once
// Test helpers: a 32-bit top-down DIB section selected into a memory DC, and
// a traffic history filled with varied, repeatable traffic.
#include "core/traffic/traffic_store.h"
#include "ui/handle.h"
#include "ui/window.h"

#include <windows.h>

#include <cstdint>
#include <memory>

namespace pg::test {

class DibSurface {
  public:
    DibSurface(int w, int h) : w_(w), h_(h), dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.Reset(CreateDIBSection(dc_.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<uint32_t*>(bits);
        select_ = std::make_unique<ui::SelectGuard>(dc_.Get(), bitmap_.Get());
    }
    bool Ok() const { return dc_ && bitmap_ && bits_; }
    HDC Dc() const { return dc_.Get(); }
    HBITMAP Bitmap() const { return bitmap_.Get(); }
    // 0x00RRGGBB, like pg::Pixel.
    uint32_t At(int x, int y) const {
        GdiFlush();
        return bits_[y * w_ + x] & 0xFFFFFF;
    }
    int Width() const { return w_; }
    int Height() const { return h_; }

  private:
    int w_, h_;
    ui::UniqueMemDc dc_;
    ui::UniqueBitmap bitmap_;
    uint32_t* bits_ = nullptr;
    std::unique_ptr<ui::SelectGuard> select_; // released first: deselects the bitmap
};

// Cumulative counters of `adapters` slots over the whole history: bursts,
// silences and steep steps in both directions, so that the polylines take
// every slope; adapter a is scaled by a + 1. Counters start near 4 GB so
// that they wrap on the way.
inline void FillHistory(TrafficHistory& history, std::size_t adapters, uint32_t seed) {
    history.SetAdapters(adapters);
    uint32_t state = seed;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    std::vector<uint32_t> in(adapters, 0xFFF00000u), out(adapters, 0xFFFF0000u);
    for (uint32_t s = HistorySlots; s-- > 0;) {
        const uint32_t r = next();
        uint32_t rate = 0;
        switch (r % 5) {
        case 0:
            rate = 0;
            break;
        case 1:
            rate = r % 4000;
            break;
        case 2:
            rate = r % 400000;
            break;
        case 3:
            rate = 150000 + r % 1000;
            break;
        default:
            rate = r % 900000;
            break;
        }
        for (std::size_t a = 0; a < adapters; ++a) {
            in[a] += rate * static_cast<uint32_t>(a + 1);
            out[a] += (rate / 3 + (r % 7) * 20000) * static_cast<uint32_t>(a + 1);
            history.At(s, a) = {in[a], out[a]};
        }
    }
}

} // namespace pg::test
