#pragma once
// Texts of the About box that are computed: the copyright line and the
// addresses its two links open.
#include <string>
#include <string_view>

namespace pg {

// The design caption of the copyright line; "%s" receives the year.
inline constexpr std::string_view kAuthorCaption = "Copyright (c) %s Orvel Soft";

// Replaces the first "%s" of `caption` by `value`; other text, including
// further "%" signs, is kept as it stands.
std::string FillCaption(std::string_view caption, std::string_view value);

// "mailto:" + the address shown.
std::string MailAddress(std::string_view shownAddress);

// "http://" + the host shown + "/".
std::string WebAddress(std::string_view shownHost);

} // namespace pg
