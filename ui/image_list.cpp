/*
 * Fills one comctl32 image list with copies of icons and bitmaps; Replace refills it image by
 * image through AddIcon.
 */
#include "ui/image_list.h"

namespace pg::ui {

ImageList::ImageList(Form&, int width, int height, int capacity)
    : Component(Kind::ImageList),
      list_(ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, capacity, capacity)) {}

int ImageList::AddIcon(HICON icon) {
    return ImageList_AddIcon(list_.Get(), icon);
}

int ImageList::AddMasked(HBITMAP bitmap, COLORREF mask) {
    return ImageList_AddMasked(list_.Get(), bitmap, mask);
}

void ImageList::Replace(HIMAGELIST source) {
    int cx = 16, cy = 16;
    ImageList_GetIconSize(source, &cx, &cy);
    ImageList_SetIconSize(list_.Get(), cx, cy); // removes every image
    const int count = ImageList_GetImageCount(source);
    for (int i = 0; i < count; ++i) {
        // ImageList_GetIcon creates a new icon at each call, so this one is destroyed at the end
        // of the pass, after AddIcon has copied it.
        UniqueIcon icon(ImageList_GetIcon(source, i, ILD_NORMAL));
        AddIcon(icon.Get());
    }
}

} // namespace pg::ui
