#pragma once
// The main window's bars in a custom theme (dark, high contrast): the band
// (rebar), the tool bar's buttons and the status bar. Their themed drawing
// ignores the colours asked for, so they are drawn here in the theme's;
// the controls themselves (parts, buttons, tips, keyboard) stay the system's.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

namespace pg::ui {

// WM_PAINT of a band container: the face, and a gripper per band.
void PaintBands(HWND rebar, int dpi);

// NM_CUSTOMDRAW of a tool bar: each button drawn (face, state, image,
// drop-down arrow) and its separators; the answer to give.
LRESULT DrawToolBar(HWND bar, NMTBCUSTOMDRAW& cd, int dpi);

// WM_PAINT of a status bar: the face, each part's text and edge, the grip.
void PaintStatusBar(HWND bar, int dpi);

// A window's own vertical scroll bar, by part, as the system lays it out
// (GetScrollBarInfo), in window coordinates; empty when there is none.
struct ScrollBarParts {
    RECT bar{}, up{}, down{}, thumb{};
    bool shown = false;
};
ScrollBarParts VerticalScrollBar(HWND window);

// Paints that scroll bar: track, thumb (lit when `lit`) and arrows.
void PaintVerticalScrollBar(HWND window, bool lit, int dpi);

// The tool bar's and status bar's background (WM_ERASEBKGND).
void EraseBar(HWND bar, HDC dc);

} // namespace pg::ui
