#pragma once
// The one way the main window's refresh writes a line's text.
#include "ui/controls.h"

#include <string>

namespace pg {

// Sets a label's caption only when it changed; compared without the string
// copy of the general text call, so that a steady refresh allocates nothing.
void WriteLabel(ui::Label& label, const std::string& text);

} // namespace pg
