/*
 * Matches the first start parameter against the quiet switch, ignoring ASCII case.
 */
#include "core/shell/start_switch.h"

namespace pg {

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsQuietStart(const std::vector<std::string>& params) {
    // front() needs a non-empty vector.
    return !params.empty() && AsciiLower(params.front()) == QuietSwitch;
}

} // namespace pg
