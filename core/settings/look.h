#pragma once
// Which look the windows take: the user's choice, the system's app theme
// and high contrast, which wins over both.
#include <cstdint>
#include <optional>

namespace pg {

// The stored "Theme" setting.
enum class ThemeChoice : int32_t { FollowWindows = 0, Light = 1, Dark = 2 };

enum class Look { System, Dark, HighContrast };

// `appsUseLightTheme`: the system's AppsUseLightTheme value, none where the
// system has no such value (light, as before it had one). A stored choice
// outside the three counts as following the system.
Look ChooseLook(int32_t choice, std::optional<uint32_t> appsUseLightTheme, bool highContrast);

} // namespace pg
