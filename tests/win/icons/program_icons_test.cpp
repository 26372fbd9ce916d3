/*
 * Checks the icons and the image list the program makes from its own pictures. A picture drawn as
 * a Pixmap goes through MakeIcon, and RenderIcon reads the icon back from a magenta background, so
 * that lost transparency shows up as a wrong pixel. The image list is checked for its count and
 * its image size at three screen resolutions. The last test makes icons over and over with few
 * handles left.
 */
#include "app/icons/program_icons.h"
#include "handle_headroom.h"
#include "render_icon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProgramIcons, IconShowsThePictureAndItsTransparency) {
    for (int size : {16, 20, 24}) {
        pg::Pixmap p = pg::DrawImage(pg::ImageId::ShowWindow, size);
        pg::ui::UniqueIcon icon = pg::MakeIcon(p);
        ASSERT_TRUE(icon) << size;
        std::vector<pg::Argb> shown = pg::test::RenderIcon(icon.Get(), size);
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(size * size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                pg::Argb want = pg::test::OverMagenta(p.At(x, y));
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
    // With a margin of 200 handles, one leaked per cycle would use it up long before the 1000
    // cycles end.
    pg::test::HandleHeadroom room(200);
    ASSERT_GT(room.GdiHeld(), 10000u);
    ASSERT_GT(room.UserHeld(), 10000u);
    for (int i = 0; i < 1000; ++i) {
        pg::ui::UniqueIcon icon = pg::MakeIcon(p);
        ASSERT_TRUE(icon) << "creation failed at cycle " << i;
    }
}

} // namespace
