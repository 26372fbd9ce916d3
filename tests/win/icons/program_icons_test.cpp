#include "app/icons/program_icons.h"
#include "handle_headroom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws an icon over magenta the way the shell and menus draw it, and reads
// the result back as top-down 0xAARRGGBB pixels.
std::vector<pg::Argb> RenderIcon(HICON icon, int size) {
    HDC screen = GetDC(nullptr);
    pg::ui::UniqueMemDc dc(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = size;
    bi.bmiHeader.biHeight = -size;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    pg::ui::UniqueBitmap bmp(CreateDIBSection(dc.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    pg::ui::SelectGuard sel(dc.Get(), bmp.Get());
    RECT r{0, 0, size, size};
    pg::ui::UniqueBrush magenta(CreateSolidBrush(RGB(255, 0, 255)));
    FillRect(dc.Get(), &r, magenta.Get());
    DrawIconEx(dc.Get(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    const auto* px = static_cast<const pg::Argb*>(bits);
    std::vector<pg::Argb> out(px, px + size * size);
    for (auto& c : out)
        c |= 0xFF000000u;
    return out;
}

TEST(ProgramIcons, IconShowsThePictureAndItsTransparency) {
    for (int size : {16, 20, 24}) {
        pg::Pixmap p = pg::DrawImage(pg::ImageId::ShowWindow, size);
        pg::ui::UniqueIcon icon = pg::MakeIcon(p);
        ASSERT_TRUE(icon) << size;
        std::vector<pg::Argb> shown = RenderIcon(icon.Get(), size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                pg::Argb want = (p.At(x, y) >> 24) ? p.At(x, y) : pg::Opaque(pg::Rgb(255, 0, 255));
                ASSERT_EQ(shown[y * size + x], want) << size << ":" << x << "," << y;
            }
    }
}

TEST(ProgramIcons, ImageListHoldsNineImagesAtTheScreenSize) {
    struct Case {
        int dpi, size;
    } cases[] = {{96, 16}, {120, 20}, {144, 24}};
    for (auto c : cases) {
        pg::UniqueImageList list = pg::MakeProgramImageList(c.dpi);
        ASSERT_TRUE(list);
        EXPECT_EQ(ImageList_GetImageCount(list.Get()), pg::kImageCount);
        int w = 0, h = 0;
        ImageList_GetIconSize(list.Get(), &w, &h);
        EXPECT_EQ(w, c.size);
        EXPECT_EQ(h, c.size);
    }
}

// A tray program rebuilds icons for weeks: with the handle tables filled up
// to a margin, a leaked bitmap or icon per cycle makes a creation fail.
TEST(ProgramIcons, MakingIconsLeaksNothing) {
    pg::Pixmap p = pg::DrawNotifyIcon(16);
    pg::test::HandleHeadroom room(200);
    ASSERT_GT(room.GdiHeld(), 10000u);
    ASSERT_GT(room.UserHeld(), 10000u);
    for (int i = 0; i < 1000; ++i) {
        pg::ui::UniqueIcon icon = pg::MakeIcon(p);
        ASSERT_TRUE(icon) << "creation failed at cycle " << i;
    }
}

} // namespace
