#pragma once
// Process-wide pieces of the widget layer: common-control start-up, the
// message loop (accelerators and dialog keys of our forms), the screen's
// pixels per inch and the hint hide pause shared by every form.
#include <windows.h>

namespace pg::ui {

// InitCommonControlsEx for every class the layer uses; call once at start.
void InitControls();

// Gives a message to the form it belongs to (accelerators, Tab, Enter,
// Escape); true when it was consumed and must not be dispatched.
bool PreTranslateMessage(MSG& msg);

// Runs until WM_QUIT; returns its exit code.
int RunMessageLoop();

// Handles every message already queued, then returns. False when WM_QUIT
// was seen (it is posted again for the outer loop).
bool ProcessMessages();

// Pixels per inch of the screen (LOGPIXELSY), read once.
int ScreenDpi();

// How long a hint stays up, in milliseconds; applied to every form's tool tips.
void SetHintHidePause(int ms);
int HintHidePause();

} // namespace pg::ui
