#include "app/main/program_pictures.h"

#include "app/icons/program_icons.h"
#include "ui/app.h"

namespace pg {

ui::ImageList& AddProgramImages(ui::Form& form) {
    UniqueImageList images = MakeProgramImageList(form.Dpi());
    int cx = 16, cy = 16;
    ImageList_GetIconSize(images.Get(), &cx, &cy);
    const int count = ImageList_GetImageCount(images.Get());
    ui::ImageList& list = form.Add<ui::ImageList>(cx, cy, count);
    for (int i = 0; i < count; ++i) {
        ui::UniqueIcon icon(ImageList_GetIcon(images.Get(), i, ILD_NORMAL));
        list.AddIcon(icon.Get());
    }
    return list;
}

ui::UniqueIcon MakeNotifyIconPicture() {
    return MakeIcon(DrawNotifyIcon(GetSystemMetrics(SM_CXSMICON)));
}

ui::UniqueIcon MakeApplicationIcon() {
    return MakeIcon(DrawAppIcon(GetSystemMetrics(SM_CXICON)));
}

} // namespace pg
