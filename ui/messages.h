#pragma once
// The program's own window messages, all in the application range (WM_APP up):
// numbers from WM_USER up belong to a window's class, and the system classes
// under our windows use them. Senders in other processes (the end-to-end
// driver) take them from here too.
#include <windows.h>

namespace pg::ui {

// The shell's callback to the notification icon's message window.
inline constexpr UINT WM_NOTIFYICON = WM_APP + 1;
// Posted to the main window (by a panel's hide button): rebuild the panels
// once the click is over.
inline constexpr UINT WM_REBUILD_ADAPTERS = WM_APP + 2;
// A scroll box's range, recomputed once after a burst of child moves.
inline constexpr UINT WM_SCROLL_BOX_UPDATE = WM_APP + 3;

} // namespace pg::ui
