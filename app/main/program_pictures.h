#pragma once
// Windows objects of the program's own pictures, for the main window and the
// start-up: the ten tool-bar and menu images, the designed notification
// icon and the application icon, all at the screen's resolution.
#include "ui/form.h"
#include "ui/handle.h"
#include "ui/image_list.h"

namespace pg {

ui::ImageList& AddProgramImages(ui::Form& form);
ui::UniqueIcon MakeNotifyIconPicture();
ui::UniqueIcon MakeApplicationIcon();

} // namespace pg
