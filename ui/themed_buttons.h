#pragma once
// Push buttons, check boxes and radio buttons drawn in a custom theme (dark,
// high contrast): their themed drawing keeps the system's light faces and
// boxes whatever colours the parent answers with, so the control's own
// custom-draw notice (NM_CUSTOMDRAW) is answered by drawing it here.
#include <windows.h>

#include <commctrl.h>

namespace pg::ui {

enum class ButtonShape { Push, Check, Radio };

// Draws the button of `cd` whole in the current theme at `dpi` and answers
// CDRF_SKIPDEFAULT; in the System look, CDRF_DODEFAULT without drawing.
LRESULT DrawThemedButton(const NMCUSTOMDRAW& cd, ButtonShape shape, int dpi);

// Paints a group box (WM_PAINT) in the current theme: face, frame and caption.
void PaintThemedGroup(HWND group, int dpi);

} // namespace pg::ui
