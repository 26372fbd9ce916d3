#pragma once
// Windows objects made from the program's own pictures.
#include "core/icons/program_images.h"
#include "ui/handle.h"

#include <commctrl.h>

namespace pg {

struct ImageListTraits {
    static HIMAGELIST Invalid() { return nullptr; }
    static void Close(HIMAGELIST h) { ImageList_Destroy(h); }
};
using UniqueImageList = ui::Handle<HIMAGELIST, ImageListTraits>;

// A 32-bit top-down DIB section holding the picture (alpha kept).
ui::UniqueBitmap MakeBitmap(const Pixmap& p);
// An icon whose mask follows the picture's alpha.
ui::UniqueIcon MakeIcon(const Pixmap& p);
// The ten tool-bar and menu images at the size for `dpi`.
UniqueImageList MakeProgramImageList(int dpi);

} // namespace pg
