#pragma once
// The version line of the About box: the file version without its last
// component (the build number), then the suffix.
#include <string>
#include <string_view>

namespace pg {

// "1.2.3.4" -> "1.2.3"; a text without any '.' becomes empty.
std::string CutVersion(std::string_view fileVersion);

// "Version %s%s" filled with the cut version and the suffix.
std::string VersionLine(std::string_view versionText, std::string_view suffix);

} // namespace pg
