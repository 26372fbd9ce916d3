#pragma once
// The program's own pictures: the ten tool-bar and menu images, the designed
// notification icon and the application icon, drawn at any size.
#include "core/icons/pixmap.h"

namespace pg {

enum class ImageId {
    Exit = 0,
    ShowWindow = 1,
    RefreshList = 2,
    AdapterDetails = 3,
    UpdateSpeed = 4,
    TrayGraph = 5,
    HistoryGraphs = 6,
    ClearHistory = 7,
    Options = 8,
    Usage = 9,
};
inline constexpr int kImageCount = 10;

// Image size for a screen: 16 at 96 dpi, 20 at 120, 24 at 144.
int ImageSizeForDpi(int dpi);

Pixmap DrawImage(ImageId id, int size);
// The notification icon as designed (opaque, graph-like).
Pixmap DrawNotifyIcon(int size);
// The application icon (window, taskbar, About box).
Pixmap DrawAppIcon(int size);

} // namespace pg
