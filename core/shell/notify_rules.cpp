/*
 * Maps Windows version numbers to a notification record form and a tip length.
 */
#include "core/shell/notify_rules.h"

namespace pg {

NotifyRecordForm NotifyRecordFormFor(unsigned major, unsigned minor) {
    if (major < 5)
        return NotifyRecordForm::First;
    if (major == 5 && minor == 0)
        return NotifyRecordForm::Win2000;
    // Version 5.1 and up, so 6.0 as well.
    return NotifyRecordForm::Later;
}

std::string ClipToolTip(std::string_view text, unsigned major) {
    return std::string(text.substr(0, MaxToolTipLength(major)));
}

} // namespace pg
