#pragma once
// Leak tests under Wine. GetGuiResources is a stub there, but the handle
// tables are finite (about 65,000 GDI handles, 32,700 USER handles: windows,
// menus, icons). Filling both tables up to a small margin makes any leak of
// one handle per cycle fail a creation within `margin` cycles, instead of
// after tens of thousands of slow ones.
#include "ui/handle.h"

#include <windows.h>

#include <vector>

namespace pg::test {

class HandleHeadroom {
  public:
    explicit HandleHeadroom(size_t margin) {
        // GDI: 1x1 bitmaps cost microseconds each.
        for (;;) {
            HBITMAP b = CreateBitmap(1, 1, 1, 1, nullptr);
            if (!b)
                break;
            gdi_.emplace_back(b);
        }
        // USER: menus are the cheapest USER objects.
        for (;;) {
            HMENU m = CreateMenu();
            if (!m)
                break;
            user_.emplace_back(m);
        }
        Free(margin);
    }
    ~HandleHeadroom() { Free(gdi_.size() + user_.size()); }
    HandleHeadroom(const HandleHeadroom&) = delete;
    HandleHeadroom& operator=(const HandleHeadroom&) = delete;

    // How many handles of each table are held (a sanity figure for the test).
    size_t GdiHeld() const { return gdi_.size(); }
    size_t UserHeld() const { return user_.size(); }

  private:
    void Free(size_t n) {
        for (size_t i = 0; i < n && !gdi_.empty(); ++i) {
            gdi_.pop_back();
        }
        for (size_t i = 0; i < n && !user_.empty(); ++i) {
            user_.pop_back();
        }
    }
    std::vector<ui::UniqueBitmap> gdi_;
    std::vector<ui::UniqueMenu> user_;
};

} // namespace pg::test
