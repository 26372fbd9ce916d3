/*
 * Cuts a version at its last dot and joins the line's parts.
 */
#include "core/about/version_text.h"

namespace pg {

std::string CutVersion(std::string_view fileVersion) {
    auto dot = fileVersion.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    return std::string(fileVersion.substr(0, dot));
}

std::string VersionLine(std::string_view versionText, std::string_view suffix) {
    // No space is added before the suffix: "1.2.3" and "b" give "Version 1.2.3b".
    std::string line = "Version ";
    line += versionText;
    line += suffix;
    return line;
}

} // namespace pg
