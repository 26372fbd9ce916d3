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

} // namespace pg::ui
