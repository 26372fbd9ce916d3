#pragma once
// Test helpers: an off-screen surface to read painted pixels from, and
// a traffic history filled with varied, repeatable traffic.
#include "core/traffic/traffic_store.h"
#include "ui/bitmap.h"
#include "ui/window.h"

#include <windows.h>

#include <cstdint>

namespace pg::test {

class DibSurface {
  public:
    DibSurface(int w, int h) { surface_.Create(w, h); }
    bool Ok() const { return surface_.Pixels() != nullptr; }
    HDC Dc() const { return surface_.Dc(); }
    HBITMAP Bitmap() const { return surface_.Get(); }
    // 0x00RRGGBB, like pg::Pixel.
    uint32_t At(int x, int y) const {
        GdiFlush();
        return surface_.Pixels()[y * surface_.Width() + x] & 0xFFFFFF;
    }
    int Width() const { return surface_.Width(); }
    int Height() const { return surface_.Height(); }

  private:
    ui::Bitmap surface_;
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
