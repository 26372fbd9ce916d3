#pragma once
// The start-up switch that keeps the main window hidden (used by the log-on
// entry). Only the first parameter counts, and only as a whole word.
#include <string>
#include <string_view>
#include <vector>

namespace pg {

inline constexpr std::string_view QuietSwitch = "-quiet";

// Lower case for the letters A to Z only; every other byte stays as it is,
// whatever the C locale or the ANSI code page says.
std::string AsciiLower(std::string_view text);

// True when the first parameter (program name excluded) is "-quiet" in any
// letter case.
bool IsQuietStart(const std::vector<std::string>& params);

} // namespace pg
