#pragma once
// The one trimming of texts the system hands over (adapter descriptions,
// domain names): blanks and control characters off both ends.
#include <string_view>

namespace pg {

// s without its leading and trailing bytes up to and including ' ' (tabs,
// line breaks, other control characters); bytes above ' ' are kept, also
// those of other code pages.
constexpr std::string_view Trimmed(std::string_view s) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace pg
