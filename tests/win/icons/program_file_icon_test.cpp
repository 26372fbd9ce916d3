// The program file's own icon as the shell reads it: the first icon resource
// of pulsegauge.exe at the sizes Explorer and the task switcher ask for,
// showing the pixels the program draws for its window at run time.
#include "app/main/program_pictures.h"
#include "core/icons/program_images.h"
#include "program_file.h"
#include "render_icon.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using pg::test::LoadProgramResources;
using pg::test::ProgramFile;
using pg::test::UniqueModule;

constexpr int kShellSizes[] = {16, 20, 24, 32, 40, 48};

BOOL CALLBACK TakeFirstName(HMODULE, LPCSTR, LPSTR name, LONG_PTR out) {
    *reinterpret_cast<LPCSTR*>(out) = name;
    return FALSE;
}

struct GroupEntry {
    int size;
    int bits;
};

// The image list of an icon group resource (GRPICONDIR: three 16-bit words,
// then 14-byte entries).
std::vector<GroupEntry> GroupEntries(HMODULE module, LPCSTR name) {
    HRSRC res = FindResourceA(module, name, RT_GROUP_ICON);
    if (!res)
        return {};
    const auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(module, res)));
    const DWORD bytes = SizeofResource(module, res);
    if (!dir || bytes < 6)
        return {};
    const int count = dir[4] | (dir[5] << 8);
    std::vector<GroupEntry> out;
    for (int i = 0; i < count && 6 + 14u * (i + 1) <= bytes; ++i) {
        const BYTE* e = dir + 6 + 14 * i;
        out.push_back({e[0] == 0 ? 256 : e[0], e[6] | (e[7] << 8)});
    }
    return out;
}

// The icon is an image of exactly `size` pixels (not one scaled from another
// size) and shows the run-time drawing of the application icon.
void ExpectShowsAppIcon(HICON icon, int size, const char* source) {
    ASSERT_TRUE(icon) << source << " " << size;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info)) << source << " " << size;
    pg::ui::UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
    BITMAP bm{};
    ASSERT_TRUE(colour) << source << " " << size << ": no colour image";
    GetObjectA(colour.Get(), sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, size) << source;
    EXPECT_EQ(bm.bmHeight, size) << source;
    EXPECT_EQ(bm.bmBitsPixel, 32) << source;

    const pg::Pixmap drawn = pg::DrawAppIcon(size);
    const std::vector<pg::Argb> shown = pg::test::RenderIcon(icon, size);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ASSERT_EQ(shown[y * size + x], pg::test::OverMagenta(drawn.At(x, y)))
                << source << " " << size << ": " << x << "," << y;
}

TEST(ProgramFileIcon, FirstIconGroupIsIdOneWithEveryShellSize) {
    UniqueModule module = LoadProgramResources();
    ASSERT_TRUE(module) << ProgramFile() << ": error " << GetLastError();
    LPCSTR first = nullptr;
    EnumResourceNamesA(module.Get(), RT_GROUP_ICON, TakeFirstName,
                       reinterpret_cast<LONG_PTR>(&first));
    ASSERT_NE(first, nullptr) << "no icon resource";
    ASSERT_TRUE(IS_INTRESOURCE(first)) << "the first icon is named " << first;
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(first), 1u);

    const std::vector<GroupEntry> entries = GroupEntries(module.Get(), MAKEINTRESOURCEA(1));
    for (int size : kShellSizes) {
        auto hit = std::find_if(entries.begin(), entries.end(),
                                [size](const GroupEntry& e) { return e.size == size; });
        ASSERT_NE(hit, entries.end()) << "no " << size << "-pixel image";
        EXPECT_EQ(hit->bits, 32) << size;
    }
}

TEST(ProgramFileIcon, EverySizeShowsTheRunTimeDrawing) {
    UniqueModule module = LoadProgramResources();
    ASSERT_TRUE(module) << ProgramFile() << ": error " << GetLastError();
    for (int size : kShellSizes) {
        pg::ui::UniqueIcon icon(static_cast<HICON>(
            LoadImageA(module.Get(), MAKEINTRESOURCEA(1), IMAGE_ICON, size, size, 0)));
        ExpectShowsAppIcon(icon.Get(), size, "LoadImage");
    }

    // And the very icon the window gets, at the screen's large-icon size.
    const int large = GetSystemMetrics(SM_CXICON);
    pg::ui::UniqueIcon resource(static_cast<HICON>(
        LoadImageA(module.Get(), MAKEINTRESOURCEA(1), IMAGE_ICON, large, large, 0)));
    pg::ui::UniqueIcon window = pg::MakeApplicationIcon();
    ASSERT_TRUE(resource);
    ASSERT_TRUE(window);
    EXPECT_EQ(pg::test::RenderIcon(resource.Get(), large),
              pg::test::RenderIcon(window.Get(), large));
}

TEST(ProgramFileIcon, ShellExtractsTheLargeAndSmallIcon) {
    const std::string file = ProgramFile();
    EXPECT_GE(ExtractIconExA(file.c_str(), -1, nullptr, nullptr, 0), 1u);
    // One size per call: asked for both at once, Wine scales the small icon
    // down from the large image instead of taking the small one.
    HICON large = nullptr, small = nullptr;
    EXPECT_EQ(ExtractIconExA(file.c_str(), 0, &large, nullptr, 1), 1u);
    EXPECT_EQ(ExtractIconExA(file.c_str(), 0, nullptr, &small, 1), 1u);
    pg::ui::UniqueIcon largeIcon(large), smallIcon(small);
    ExpectShowsAppIcon(largeIcon.Get(), GetSystemMetrics(SM_CXICON), "ExtractIconEx large");
    ExpectShowsAppIcon(smallIcon.Get(), GetSystemMetrics(SM_CXSMICON), "ExtractIconEx small");
}

} // namespace
