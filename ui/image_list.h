#pragma once
// A list of same-sized images (ImageList_*), for tool bars and menus.
#include "ui/component.h"
#include "ui/handle.h"

namespace pg::ui {

class Form;

class ImageList : public Component {
  public:
    ImageList(Form& form, int width, int height, int capacity = 8);
    HIMAGELIST Get() const { return list_.Get(); }
    // Adds a copy of the icon; returns its index or -1.
    int AddIcon(HICON icon);
    // Adds a bitmap, with colour "mask" transparent; returns its index or -1.
    int AddMasked(HBITMAP bitmap, COLORREF mask);
    int Count() const { return ImageList_GetImageCount(list_.Get()); }
    // Takes the size and images of `source` (copies), keeping its own handle:
    // tool bars and menus showing it need only be told to measure again.
    void Replace(HIMAGELIST source);

  private:
    UniqueImageList list_;
};

} // namespace pg::ui
