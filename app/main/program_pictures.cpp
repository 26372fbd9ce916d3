/*
 * Turns the drawn pictures into an image list and icons; the list is filled by the same
 * replacement that redraws it at another resolution, so references to the list object stay valid.
 */
#include "app/main/program_pictures.h"

#include "app/icons/program_icons.h"
#include "ui/app.h"

namespace pg {

ui::ImageList& AddProgramImages(ui::Form& form) {
    ui::ImageList& list = form.Add<ui::ImageList>(16, 16, 10);
    ScaleProgramImages(list, form.Dpi());
    return list;
}

void ScaleProgramImages(ui::ImageList& list, int dpi) {
    list.Replace(MakeProgramImageList(dpi).Get());
}

ui::UniqueIcon MakeNotifyIconPicture() {
    return MakeIcon(DrawNotifyIcon(GetSystemMetrics(SM_CXSMICON)));
}

ui::UniqueIcon MakeApplicationIcon() {
    return MakeIcon(DrawAppIcon(GetSystemMetrics(SM_CXICON)));
}

} // namespace pg
