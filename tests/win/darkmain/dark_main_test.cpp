// The real main window in the dark look, as the screen shows it: the menu
// bar, the tool bar and its band, the panels' scroll box with its scroll bar
// and the status bar all dark, with no light area outside the graphs, their
// texts at 4.5:1 and their marks at 3:1, at 96, 120 and 144 dpi and in both
// views; back in the light look, every pixel as it was.
#include "dark_pixels.h"
#include "main_fixture.h"

#include "ui/messages.h"
#include "ui/theme.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace pg::maintest {
namespace {

using pg::test::DarkAreaFaults;
using pg::test::InkFaults;
using pg::test::Lines;

// The main window on a screen of `ppi` pixels per inch.
class ResolutionWindow : public TfMain_Pulsegauge {
  public:
    ResolutionWindow(MainWindowDeps deps, int ppi) : TfMain_Pulsegauge(deps) { SetDpi(ppi); }
};

void ChooseTheme(ThemeChoice choice) {
    ui::SetThemeChoice(static_cast<int32_t>(choice));
    ui::Form::ReloadThemeEverywhere();
    Pump();
}

// With PG_DARK_SHOTS set to a folder, a picture is kept there as a .bmp (to look at a failure).
void Keep(const ScreenShot& shot, const std::string& name) {
    const char* folder = std::getenv("PG_DARK_SHOTS");
    if (!folder || shot.width == 0)
        return;
    const std::string path = std::string(folder) + "\\" + name + ".bmp";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    BITMAPINFOHEADER bi{};
    bi.biSize = sizeof bi;
    bi.biWidth = shot.width;
    bi.biHeight = -shot.height;
    bi.biPlanes = 1;
    bi.biBitCount = 32;
    const DWORD bytes = static_cast<DWORD>(shot.pixels.size() * 4);
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof bi;
    fh.bfSize = fh.bfOffBits + bytes;
    std::fwrite(&fh, sizeof fh, 1, f);
    std::fwrite(&bi, sizeof bi, 1, f);
    std::fwrite(shot.pixels.data(), 4, shot.pixels.size(), f);
    std::fclose(f);
}

RECT Offset(RECT r, POINT by) {
    OffsetRect(&r, -by.x, -by.y);
    return r;
}

struct ViewCase {
    int dpi;
    bool detailed;
};

class DarkMainWindow : public MainWindowTest, public ::testing::WithParamInterface<ViewCase> {
  protected:
    std::unique_ptr<TfMain_Pulsegauge> MakeForm(MainWindowDeps deps) override {
        return std::make_unique<ResolutionWindow>(deps, GetParam().dpi);
    }
    void TearDown() override {
        ChooseTheme(ThemeChoice::Light);
        MainWindowTest::TearDown();
    }
    // More adapters than the screen holds, with some traffic, in the view
    // asked for: the scroll box shows its scroll bar.
    void BuildWindow() {
        // The pointer off the window: a graph's hint would open under it.
        RECT desktop{};
        GetWindowRect(GetDesktopWindow(), &desktop);
        SetCursorPos(desktop.right - 1, desktop.bottom - 1);
        for (uint32_t i = 1; i <= 16; ++i)
            AddAdapter({.index = i, .description = "Adapter " + std::to_string(i)});
        Build();
        if (GetParam().detailed != MenuChecked("Adapter &details"))
            Key('D', true);
        for (int t = 0; t < 3; ++t) {
            ip.Count(1, 40000 + 9000 * t, 3000);
            ip.Count(2, 1200, 25000 * t);
            Tick();
        }
        Pump();
    }
    // The window from the top of its menu bar to the bottom of its client
    // area, read from the screen; `origin` is its top-left corner on it.
    ScreenShot Shot(POINT& origin) {
        SetForegroundWindow(Main());
        RedrawWindow(Main(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pg::test::PaintPending(Main());
        MENUBARINFO bar{};
        bar.cbSize = sizeof bar;
        GetMenuBarInfo(Main(), OBJID_MENU, 0, &bar);
        RECT client{};
        GetClientRect(Main(), &client);
        MapWindowPoints(Main(), HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
        origin = {client.left, bar.rcBar.top};
        return pg::test::CaptureScreen({client.left, bar.rcBar.top, client.right, client.bottom});
    }
    // The graphs keep their black field and traffic colours: left out.
    std::vector<RECT> Graphs(POINT origin) const {
        std::vector<RECT> out;
        for (HWND panel : Panels())
            for (HWND g : Children(panel, "PgImage"))
                out.push_back(Offset(WindowRect(g), origin));
        return out;
    }
    // The tool bar's buttons, whose images are pictures.
    std::vector<RECT> Buttons(POINT origin) const {
        std::vector<RECT> out;
        HWND bar = FindDescendant(Main(), TOOLBARCLASSNAMEA);
        if (!bar || !IsWindowVisible(bar))
            return out;
        const int n = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            TBBUTTON b{};
            SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
            if (b.fsStyle & BTNS_SEP)
                continue;
            RECT r{};
            SendMessageA(bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            MapWindowPoints(bar, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
            out.push_back(Offset(r, origin));
        }
        return out;
    }
    std::vector<std::string> Faults(const ScreenShot& shot, POINT origin) {
        const int dpi = GetParam().dpi;
        std::vector<RECT> pictures = Graphs(origin);
        const std::vector<RECT> buttons = Buttons(origin);
        pictures.insert(pictures.end(), buttons.begin(), buttons.end());
        std::vector<std::string> faults =
            DarkAreaFaults(shot, {0, 0, shot.width, shot.height}, pictures, dpi, "window");
        const auto add = [&faults](const std::vector<std::string>& more) {
            faults.insert(faults.end(), more.begin(), more.end());
        };
        // Each tool bar button on a face that is not light (a checked one
        // shows the theme's selection colour), its image apart.
        for (const RECT& b : buttons)
            if (const uint32_t face = pg::test::DominantColour(shot, b);
                pg::test::Luminance(face) > pg::test::kLight)
                faults.push_back("tool bar button at " + std::to_string(b.left) + " on " +
                                 pg::test::Hex(face));
        // The menu bar's titles.
        HMENU menu = GetMenu(Main());
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            MENUBARINFO item{};
            item.cbSize = sizeof item;
            GetMenuBarInfo(Main(), OBJID_MENU, i + 1, &item);
            char text[64] = {};
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            add(InkFaults(shot, Offset(item.rcBar, origin), std::string("menu bar ") + text));
        }
        // The status bar's parts.
        HWND status = StatusBar();
        const int parts = static_cast<int>(SendMessageA(status, SB_GETPARTS, 0, 0));
        for (int i = 0; i < parts; ++i) {
            if (Status(i).empty())
                continue;
            RECT part{};
            SendMessageA(status, SB_GETRECT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&part));
            MapWindowPoints(status, HWND_DESKTOP, reinterpret_cast<POINT*>(&part), 2);
            add(InkFaults(shot, Offset(part, origin), "status part \"" + Status(i) + "\""));
        }
        // The scroll bar's thumb against its track, its arrows against their buttons.
        SCROLLBARINFO sb{};
        sb.cbSize = sizeof sb;
        if (GetScrollBarInfo(ScrollBox(), OBJID_VSCROLL, &sb) &&
            !(sb.rgstate[0] & STATE_SYSTEM_INVISIBLE)) {
            const RECT track = Offset(sb.rcScrollBar, origin);
            add(InkFaults(shot, track, "scroll bar", true));
            // Square arrow buttons, as both systems draw them (Wine's
            // dxyLineButton gives the thumb's length).
            const int arrow =
                std::min<int>(track.right - track.left, (track.bottom - track.top) / 2);
            add(InkFaults(shot, {track.left, track.top, track.right, track.top + arrow},
                          "scroll bar's up arrow", true));
            add(InkFaults(shot, {track.left, track.bottom - arrow, track.right, track.bottom},
                          "scroll bar's down arrow", true));
        } else {
            faults.push_back("no scroll bar shown");
        }
        return faults;
    }
};

TEST_P(DarkMainWindow, BarsMenuBarAndScrollBarAreDarkAndReadableAndLightComesBack) {
    BuildWindow();
    POINT origin{};
    const ScreenShot light = Shot(origin);
    Keep(light, "light-" + std::to_string(GetParam().dpi) + (GetParam().detailed ? "-d" : "-s"));

    ChooseTheme(ThemeChoice::Dark);
    const ScreenShot dark = Shot(origin);
    Keep(dark, "dark-" + std::to_string(GetParam().dpi) + (GetParam().detailed ? "-d" : "-s"));
    const auto faults = Faults(dark, origin);
    EXPECT_TRUE(faults.empty()) << Lines(faults);

    ChooseTheme(ThemeChoice::Light);
    const ScreenShot back = Shot(origin);
    Keep(back, "back-" + std::to_string(GetParam().dpi) + (GetParam().detailed ? "-d" : "-s"));
    POINT first{};
    EXPECT_EQ(pg::test::DifferingPixels(light, back, &first), 0)
        << "pixels not as before the dark look, the first at " << first.x << "," << first.y;
}

// Started in the dark look, and after a new caption (the system paints the
// frame and menu bar again from its own default handling), the menu bar is
// dark to its right end as it is first painted, with no redraw asked.
TEST_P(DarkMainWindow, StartedDarkTheMenuBarIsDarkToItsEnd) {
    StoreDword("Theme", 2);
    BuildWindow();
    const auto faults = [&](const char* when) {
        SetForegroundWindow(Main());
        pg::test::PaintPending(Main());
        MENUBARINFO bar{};
        bar.cbSize = sizeof bar;
        GetMenuBarInfo(Main(), OBJID_MENU, 0, &bar);
        const ScreenShot shot = pg::test::CaptureScreen(bar.rcBar);
        return DarkAreaFaults(shot, {0, 0, shot.width, shot.height}, {}, GetParam().dpi, when);
    };
    EXPECT_TRUE(faults("menu bar at the start").empty()) << Lines(faults("menu bar at the start"));
    char caption[256] = {};
    GetWindowTextA(Main(), caption, sizeof caption);
    SetWindowTextA(Main(), (std::string(caption) + " ").c_str());
    EXPECT_TRUE(faults("menu bar after a caption").empty())
        << Lines(faults("menu bar after a caption"));
    SetWindowTextA(Main(), caption);
}

// Switched while minimised (the window paints nothing then), the window
// comes back in the new look, and in the old one's very pixels after a
// switch back.
TEST_P(DarkMainWindow, ALiveSwitchWhileMinimisedShowsOnRestore) {
    BuildWindow();
    POINT origin{};
    const ScreenShot light = Shot(origin);
    const auto roundTrip = [this](ThemeChoice choice) {
        SendMessageA(Main(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        Pump();
        ASSERT_TRUE(IsIconic(Main()));
        ChooseTheme(choice);
        SendMessageA(Main(), WM_SYSCOMMAND, SC_RESTORE, 0);
        Pump();
    };
    roundTrip(ThemeChoice::Dark);
    const ScreenShot dark = Shot(origin);
    const auto faults = Faults(dark, origin);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    roundTrip(ThemeChoice::Light);
    POINT first{};
    EXPECT_EQ(pg::test::DifferingPixels(light, Shot(origin), &first), 0)
        << "pixels not as before the dark look, the first at " << first.x << "," << first.y;
}

// What a menu's own loop shows: each open menu read from the screen, then
// a key pressed (a mnemonic) or the menu closed. A second tick closes a
// menu still open, so that a fault cannot hang the test.
struct OpenMenus {
    std::vector<ScreenShot> shots;
    WORD key = 0;
    int ticks = 0;
};
OpenMenus g_menus;

void CALLBACK ReadOpenMenus(HWND, UINT, UINT_PTR id, DWORD) {
    if (++g_menus.ticks > 1) {
        EndMenu();
        KillTimer(nullptr, id);
        return;
    }
    for (HWND w = FindWindowExA(nullptr, nullptr, "#32768", nullptr); w;
         w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
        if (!IsWindowVisible(w))
            continue;
        g_menus.shots.push_back(pg::test::CaptureScreen(WindowRect(w)));
    }
    if (g_menus.key) {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = g_menus.key;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
    } else {
        EndMenu();
    }
}

// Opens menus with `open`, reads them in their loop, then presses `key`.
OpenMenus ReadMenusOpenedBy(const std::function<void()>& open, WORD key) {
    g_menus = {};
    g_menus.key = key;
    const UINT_PTR timer = SetTimer(nullptr, 0, 400, ReadOpenMenus);
    open();
    Pump();
    KillTimer(nullptr, timer);
    return g_menus;
}

// An open menu's faults: a light area (the column of check marks and
// images apart), its texts below 4.5:1 on its background, its check marks
// and images below 3:1. (GetMenuItemRect does not place Wine's open popup
// items on the screen, so the menu is read as a whole.)
std::vector<std::string> MenuFaults(const ScreenShot& shot, int dpi, const std::string& name) {
    const int column = MulDiv(32, dpi, 96), edge = MulDiv(3, dpi, 96);
    std::vector<std::string> faults = DarkAreaFaults(shot, {0, 0, shot.width, shot.height},
                                                     {{0, 0, column, shot.height}}, dpi, name);
    const auto add = [&faults](const std::vector<std::string>& more) {
        faults.insert(faults.end(), more.begin(), more.end());
    };
    add(InkFaults(shot, {column, edge, shot.width - edge, shot.height - edge}, name + "'s texts"));
    add(InkFaults(shot, {edge, edge, column, shot.height - edge}, name + "'s marks", true));
    return faults;
}

TEST_P(DarkMainWindow, OpenedMenusAreDarkKeepTheirTextsAndTakeTheirMnemonics) {
    BuildWindow();
    ChooseTheme(ThemeChoice::Dark);
    const int dpi = GetParam().dpi;
    // The menu bar's "View", opened from the keyboard (Alt+V as the system
    // sends it), its texts and check marks read from the screen.
    HMENU view = GetSubMenu(GetMenu(Main()), 1);
    const OpenMenus bar =
        ReadMenusOpenedBy([this] { SendMessageA(Main(), WM_SYSCOMMAND, SC_KEYMENU, 'v'); }, 0);
    ASSERT_EQ(bar.shots.size(), 1u) << "the View menu did not open";
    Keep(bar.shots[0], "view-menu-" + std::to_string(dpi));
    auto faults = MenuFaults(bar.shots[0], dpi, "View");
    EXPECT_TRUE(faults.empty()) << pg::test::Lines(faults);
    // Owner-drawn, the items keep their texts with mnemonic and shortcut.
    char text[128] = {};
    GetMenuStringA(view, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_EQ(std::string(text), "Adapter &details\tCtrl+D");

    // The notification icon's menu (TrackPopupMenu), its "&Show" taken by its mnemonic.
    ShowWindow(Main(), SW_HIDE);
    Pump();
    const OpenMenus tray = ReadMenusOpenedBy(
        [this] {
            SendMessageA(form->NotifyIcon.MessageWindow(), ui::WM_NOTIFYICON, 0, WM_RBUTTONUP);
        },
        'S');
    ASSERT_EQ(tray.shots.size(), 1u) << "the icon's menu did not open";
    Keep(tray.shots[0], "tray-menu-" + std::to_string(dpi));
    faults = MenuFaults(tray.shots[0], dpi, "icon menu");
    EXPECT_TRUE(faults.empty()) << pg::test::Lines(faults);
    EXPECT_EQ(tray.ticks, 1) << "the menu did not take the key";
    EXPECT_TRUE(IsWindowVisible(Main())) << "\"&Show\" was not run by its mnemonic";
}

INSTANTIATE_TEST_SUITE_P(Views, DarkMainWindow,
                         ::testing::Values(ViewCase{96, false}, ViewCase{96, true},
                                           ViewCase{120, false}, ViewCase{120, true},
                                           ViewCase{144, false}, ViewCase{144, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.dpi) +
                                    (info.param.detailed ? "Detailed" : "Simple");
                         });

} // namespace
} // namespace pg::maintest
