#pragma once
// Windows objects of the program's own pictures, for the main window and the
// start-up: the ten tool-bar and menu images, the designed notification
// icon and the application icon; the images at the form's resolution, the
// icons at the screen's.
#include "ui/form.h"
#include "ui/handle.h"
#include "ui/image_list.h"

namespace pg {

ui::ImageList& AddProgramImages(ui::Form& form);
// The same images drawn anew at `dpi` (the window moved to another screen).
void ScaleProgramImages(ui::ImageList& list, int dpi);
ui::UniqueIcon MakeNotifyIconPicture();
ui::UniqueIcon MakeApplicationIcon();

} // namespace pg
