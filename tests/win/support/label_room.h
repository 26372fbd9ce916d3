#pragma once
// Whether the texts of a window's labels have room: each label's text, as the
// STATIC draws it (its font, alignment, word wrap and access-key marks), must
// lie inside the label's own window and keep at least one pixel away from
// every other visible control beside it. A frame around a label (the About
// box's link frames) must hold the text inside its edges instead.
#include "window_rect.h"
#include "window_text.h"

#include <windows.h>

#include <string>
#include <vector>

namespace pg::test {

// The rectangle the text of `label` takes when drawn, in its parent's client
// coordinates.
inline RECT DrawnTextRect(HWND label) {
    const LONG style = GetWindowLongA(label, GWL_STYLE);
    const LONG type = style & SS_TYPEMASK;
    RECT client{};
    GetClientRect(label, &client);
    const std::string text = WindowText(label);
    UINT flags = DT_CALCRECT | DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
    const bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
    if (wraps)
        flags |= DT_WORDBREAK;
    RECT r{0, 0, wraps ? client.right : 0, 0};
    HDC dc = GetDC(label);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    const LONG width = r.right - r.left;
    LONG left = 0;
    if (type == SS_CENTER)
        left = (client.right - width) / 2;
    else if (type == SS_RIGHT)
        left = client.right - width;
    RECT drawn{left, 0, left + width, r.bottom - r.top};
    MapWindowPoints(label, GetParent(label), reinterpret_cast<POINT*>(&drawn), 2);
    return drawn;
}

// Shown with its parent (a dialog not shown yet is measured too).
inline bool Shown(HWND h) {
    return (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0;
}

inline bool IsTextLabel(HWND h) {
    if (ClassOf(h) != "Static" || !Shown(h) || WindowText(h).empty())
        return false;
    const LONG type = GetWindowLongA(h, GWL_STYLE) & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
           type == SS_SIMPLE;
}

// Every label of `window` (at any depth) whose text is cut by its own window
// or overlaps or touches a control beside it; one line each, naming both.
inline std::vector<std::string> CrowdedLabels(HWND window) {
    std::vector<HWND> labels;
    EnumChildWindows(
        window,
        [](HWND h, LPARAM p) {
            if (IsTextLabel(h))
                reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&labels));
    std::vector<std::string> faults;
    const auto rectText = [](const RECT& r) {
        return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
               std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
    };
    for (HWND label : labels) {
        HWND parent = GetParent(label);
        const RECT text = DrawnTextRect(label);
        const RECT own = RectIn(label, parent);
        const std::string name = "\"" + WindowText(label) + "\" " + rectText(text);
        RECT inside{};
        IntersectRect(&inside, &text, &own);
        if (!EqualRect(&inside, &text))
            faults.push_back(name + " is cut by its window " + rectText(own));
        RECT room = text; // the text and the one pixel around it
        InflateRect(&room, 1, 1);
        for (HWND s = GetWindow(parent, GW_CHILD); s; s = GetWindow(s, GW_HWNDNEXT)) {
            if (s == label || !Shown(s))
                continue;
            RECT other = RectIn(s, parent);
            RECT common{};
            IntersectRect(&common, &own, &other);
            if (EqualRect(&common, &own)) {
                // A frame around the label: the text stays inside its edges.
                InflateRect(&other, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
                IntersectRect(&common, &room, &other);
                if (!EqualRect(&common, &room))
                    faults.push_back(name + " reaches the edge of the frame " + rectText(other));
            } else if (IntersectRect(&common, &room, &other)) {
                faults.push_back(name + " overlaps or touches \"" + WindowText(s) + "\" " +
                                 ClassOf(s) + " " + rectText(other));
            }
        }
    }
    return faults;
}

// The size of a window's text in its own font, "&" marks taken out.
inline SIZE OwnTextSize(HWND h) {
    const std::string text = WindowText(h);
    RECT r{};
    HDC dc = GetDC(h);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(h, WM_GETFONT, 0, 0)));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    return {r.right, r.bottom};
}

// Every push button, check box and radio button of `window` (at any depth)
// whose text has no room in it (after a check box's square and its gap,
// `square` pixels), and every two controls side by side that overlap; one
// line each. A control wholly inside a sibling (a label in its frame) is no
// overlap. Only the buttons in the font `face` are measured (a control with
// a font of its own keeps its design). (Under Wine a check box in Tahoma 8
// draws its text narrower than GDI measures it: ask this of other fonts.)
inline std::vector<std::string> CrowdedControls(HWND window, int square, const char* face) {
    std::vector<HWND> all;
    EnumChildWindows(
        window,
        [](HWND h, LPARAM p) {
            if (Shown(h) && IsWindowVisible(GetParent(h)) == IsWindowVisible(h))
                reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    std::vector<std::string> faults;
    const auto name = [](HWND h) { return "\"" + WindowText(h) + "\" " + ClassOf(h); };
    for (HWND h : all) {
        if (ClassOf(h) != "Button" || WindowText(h).empty())
            continue;
        const LONG type = GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK;
        LOGFONTA lf{};
        const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(h, WM_GETFONT, 0, 0));
        if (type == BS_GROUPBOX || !font || !GetObjectA(font, sizeof lf, &lf) ||
            lstrcmpA(lf.lfFaceName, face) != 0)
            continue;
        const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
        RECT r{};
        GetClientRect(h, &r);
        const SIZE text = OwnTextSize(h);
        const int need = text.cx + (push ? 2 * GetSystemMetrics(SM_CXEDGE) : square);
        if (need > r.right || text.cy > r.bottom)
            faults.push_back(name(h) + " needs " + std::to_string(need) + "x" +
                             std::to_string(text.cy) + ", has " + std::to_string(r.right) + "x" +
                             std::to_string(r.bottom));
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            HWND a = all[i], b = all[j];
            if (GetParent(a) != GetParent(b))
                continue;
            const RECT ra = RectIn(a, GetParent(a)), rb = RectIn(b, GetParent(b));
            RECT common{};
            if (!IntersectRect(&common, &ra, &rb) || EqualRect(&common, &ra) ||
                EqualRect(&common, &rb))
                continue;
            faults.push_back(name(a) + " overlaps " + name(b));
        }
    return faults;
}

} // namespace pg::test
