/*
 * Builds the About box's strings by plain joining and a single replacement, without checking or
 * escaping what is passed in.
 */
#include "core/about/about_texts.h"

namespace pg {

std::string FillCaption(std::string_view caption, std::string_view value) {
    std::string out(caption);
    auto at = out.find("%s");
    // A "%s" inside value stays as it is, because only one replacement is made.
    if (at != std::string::npos)
        out.replace(at, 2, value);
    return out;
}

std::string MailAddress(std::string_view shownAddress) {
    std::string out = "mailto:";
    out += shownAddress;
    return out;
}

std::string WebAddress(std::string_view shownHost) {
    std::string out = "http://";
    out += shownHost;
    out += '/';
    return out;
}

} // namespace pg
