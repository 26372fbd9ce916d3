#include "core/shell/notify_rules.h"

#include "core/common/rounding.h"

namespace pg {

NotifyRecordForm NotifyRecordFormFor(unsigned major, unsigned minor) {
    if (major < 5)
        return NotifyRecordForm::First;
    if (major == 5 && minor == 0)
        return NotifyRecordForm::Win2000;
    return NotifyRecordForm::Later;
}

std::string ClipToolTip(std::string_view text, unsigned major) {
    return std::string(text.substr(0, MaxToolTipLength(major)));
}

int ScaleDesignedSize(int value, int pixelsPerInch) {
    return RoundToI32(static_cast<double>(value) * pixelsPerInch / 96.0);
}

} // namespace pg
