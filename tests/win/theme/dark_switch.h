#pragma once
// A window switched live from light to dark and back as Windows switches the
// app theme ("Follow Windows": AppsUseLightTheme, then WM_SETTINGCHANGE with
// "ImmersiveColorSet"), and what a reader must see of it in dark: no light
// area outside text, frames and the pictures named, every text at 4.5:1 and
// every frame at 3:1 against what is beside it (tests/support/contrast.h).
#include "dark_pixels.h"
#include "screen_shot.h"

#include "ui/app.h"
#include "ui/theme.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace pg::test {

// The system's app theme under HKEY_CURRENT_USER (a scratch key in tests),
// announced to `window` as Windows announces it.
inline void SwitchAppTheme(HWND window, bool light) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER,
                              "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                              0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD v = light ? 1 : 0;
    RegSetValueExA(key, "AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v),
                   sizeof v);
    RegCloseKey(key);
    SendMessageA(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("ImmersiveColorSet"));
    ui::ProcessMessages();
}

inline RECT ChildRectIn(HWND child, HWND top) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Children drawn with a frame a user must see: group boxes, push buttons,
// fields (a client edge or border), list views and combo boxes.
inline bool Framed(HWND w) {
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
    const LONG_PTR ex = GetWindowLongPtrA(w, GWL_EXSTYLE);
    if (lstrcmpiA(cls, "Button") == 0) {
        const LONG_PTR type = style & BS_TYPEMASK;
        return type == BS_GROUPBOX || type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
    }
    return (ex & WS_EX_CLIENTEDGE) != 0 || (style & WS_BORDER) != 0 ||
           lstrcmpiA(cls, "ComboBox") == 0;
}

// Whether most of `r` lies in `areas` (a picture, or a part left out).
inline bool MostlyIn(const RECT& r, const std::vector<RECT>& areas) {
    long covered = 0;
    for (const RECT& a : areas) {
        RECT both{};
        if (IntersectRect(&both, &r, &a))
            covered += (both.right - both.left) * (both.bottom - both.top);
    }
    return 2 * covered > (r.right - r.left) * (r.bottom - r.top);
}

// Every fault of `top` in dark, read from `shot` (its client area), one line
// each: light areas anywhere but in `pictures` (client coordinates: the
// chart's field, an icon); each child's background dark, its text at 4.5:1
// and its frame, if it has one, at 3:1 against what is beside it and not light.
inline std::vector<std::string> DarkWindowFaults(HWND top, const ScreenShot& shot, int dpi,
                                                 const std::vector<RECT>& pictures) {
    std::vector<std::string> faults =
        DarkAreaFaults(shot, {0, 0, shot.width, shot.height}, pictures, dpi, "the window");
    struct Walk {
        HWND top;
        const ScreenShot* shot;
        int dpi;
        const std::vector<RECT>* pictures;
        std::vector<std::string>* faults;
    } walk{top, &shot, dpi, &pictures, &faults};
    EnumChildWindows(
        top,
        [](HWND w, LPARAM lp) -> BOOL {
            auto& k = *reinterpret_cast<Walk*>(lp);
            const RECT r = ChildRectIn(w, k.top);
            if (!IsWindowVisible(w) || r.right - r.left < 4 || r.bottom - r.top < 4 ||
                MostlyIn(r, *k.pictures))
                return TRUE;
            char cls[64] = {}, text[128] = {};
            GetClassNameA(w, cls, sizeof cls);
            GetWindowTextA(w, text, sizeof text);
            const std::string what = std::string(cls) + " \"" + text + "\"";
            const auto add = [&](const std::vector<std::string>& more) {
                k.faults->insert(k.faults->end(), more.begin(), more.end());
            };
            const bool group = lstrcmpiA(cls, "Button") == 0 &&
                               (GetWindowLongPtrA(w, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
            // A group's caption: the strip at its top, apart from what it holds.
            const RECT inked =
                group ? RECT{r.left, r.top, r.right, r.top + MulDiv(13, k.dpi, 96)} : r;
            const uint32_t back = DominantColour(*k.shot, inked);
            if (Luminance(back) > kDarkest)
                k.faults->push_back(what + ": background " + Hex(back) + " is not dark");
            if (text[0])
                add(InkFaults(*k.shot, inked, what));
            if (Framed(w)) {
                // Across the left edge at half height (below a group's caption).
                const int reach = MulDiv(3, k.dpi, 96), y = (r.top + r.bottom) / 2;
                const RECT edge{r.left - reach, y, r.left + reach, y + 3};
                add(InkFaults(*k.shot, edge, what, true));
                // Seen, but no lighter than a dark frame: a light one is the light
                // look's. Only the frames drawn in the theme: the default button's
                // is the accent, edits' and lists' client edges the system's.
                const LONG type = GetWindowLongPtrA(w, GWL_STYLE) & BS_TYPEMASK;
                const bool themed =
                    lstrcmpiA(cls, "Button") == 0 && (type == BS_GROUPBOX || type == BS_PUSHBUTTON);
                const uint32_t ink = StrongestColour(*k.shot, edge, DominantColour(*k.shot, edge));
                if (themed && Luminance(ink) > kLight)
                    k.faults->push_back(what + ": frame " + Hex(ink) + " is light");
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return faults;
}

// Parts the system still draws light in the dark look, left out of the check
// until they are drawn in the theme (then each goes from this list): the
// list views' scroll bars.
inline std::vector<RECT> NotDarkYet(HWND top) {
    std::vector<RECT> parts;
    struct Walk {
        HWND top;
        std::vector<RECT>* parts;
    } walk{top, &parts};
    EnumChildWindows(
        top,
        [](HWND w, LPARAM lp) -> BOOL {
            auto& k = *reinterpret_cast<Walk*>(lp);
            if (!IsWindowVisible(w))
                return TRUE;
            const auto inTop = [&](HWND from, RECT r) {
                MapWindowPoints(from, k.top, reinterpret_cast<POINT*>(&r), 2);
                k.parts->push_back(r);
            };
            char cls[64] = {};
            GetClassNameA(w, cls, sizeof cls);
            if (lstrcmpiA(cls, WC_LISTVIEWA) == 0) {
                SCROLLBARINFO bars[2]{};
                for (int i = 0; i < 2; ++i) {
                    bars[i].cbSize = sizeof bars[i];
                    if (GetScrollBarInfo(w, i == 0 ? OBJID_VSCROLL : OBJID_HSCROLL, &bars[i]) &&
                        !(bars[i].rgstate[0] & STATE_SYSTEM_INVISIBLE))
                        inTop(HWND_DESKTOP, bars[i].rcScrollBar);
                }
                // The square where both bars meet.
                inTop(HWND_DESKTOP, {bars[0].rcScrollBar.left, bars[1].rcScrollBar.top,
                                     bars[0].rcScrollBar.right, bars[1].rcScrollBar.bottom});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return parts;
}

// The box of each check box and radio button of `top` (where the theme draws
// it, 13 px at 96 dpi, at the side BS_LEFTTEXT says): its mark, light on dark
// like text, is no light area; the box's own face is checked apart (theme_test).
inline std::vector<RECT> MarkBoxes(HWND top, int dpi) {
    struct Walk {
        HWND top;
        int dpi;
        std::vector<RECT> boxes;
    } walk{top, dpi, {}};
    EnumChildWindows(
        top,
        [](HWND w, LPARAM lp) -> BOOL {
            auto& k = *reinterpret_cast<Walk*>(lp);
            char cls[64] = {};
            GetClassNameA(w, cls, sizeof cls);
            const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
            const LONG_PTR type = style & BS_TYPEMASK;
            if (!IsWindowVisible(w) || lstrcmpiA(cls, "Button") != 0 ||
                (type != BS_CHECKBOX && type != BS_AUTOCHECKBOX && type != BS_RADIOBUTTON &&
                 type != BS_AUTORADIOBUTTON))
                return TRUE;
            const RECT r = ChildRectIn(w, k.top);
            const int side = MulDiv(13, k.dpi, 96) + 1, top = (r.top + r.bottom - side) / 2;
            const int left = (style & BS_LEFTTEXT) ? r.right - side : r.left;
            k.boxes.push_back({left, top, left + side, top + side + 1});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.boxes;
}

// `window` (open in light) switched to dark: no fault; and back to light: the
// very pixels it had before, without a restart. `pictures` as above, asked
// for in dark (a layout may move them).
template <typename Pictures>
void ExpectLiveSwitchToDarkAndBack(HWND window, int dpi, Pictures pictures) {
    ASSERT_FALSE(ui::CurrentTheme().Custom()) << "light to start with";
    const ScreenShot light = CaptureClient(window);
    SwitchAppTheme(window, false);
    ASSERT_EQ(ui::CurrentTheme().look, Look::Dark);
    const ScreenShot dark = CaptureClient(window);
    std::vector<RECT> left = pictures();
    for (const RECT& r : NotDarkYet(window))
        left.push_back(r);
    for (const RECT& r : MarkBoxes(window, dpi))
        left.push_back(r);
    const std::vector<std::string> faults = DarkWindowFaults(window, dark, dpi, left);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    SwitchAppTheme(window, true);
    POINT first{-1, -1};
    EXPECT_EQ(DifferingPixels(CaptureClient(window), light, &first), 0)
        << "back in light, pixels unlike before the switch, the first at " << first.x << ","
        << first.y;
}

} // namespace pg::test
