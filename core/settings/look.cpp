/*
 * Tests high contrast first, then an explicit choice; otherwise only a system value of 0 gives
 * Dark, while 1 or none gives System.
 */
#include "core/settings/look.h"

namespace pg {

Look ChooseLook(int32_t choice, std::optional<uint32_t> appsUseLightTheme, bool highContrast) {
    if (highContrast)
        return Look::HighContrast;
    switch (static_cast<ThemeChoice>(choice)) {
    case ThemeChoice::Light:
        return Look::System;
    case ThemeChoice::Dark:
        return Look::Dark;
    case ThemeChoice::FollowWindows:
        break;
    }
    return appsUseLightTheme && *appsUseLightTheme == 0 ? Look::Dark : Look::System;
}

} // namespace pg
