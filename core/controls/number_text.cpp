/*
 * Converts edit-box text to numbers and back, and decides when the box's text must be replaced.
 * Text that is no number counts as 0 when reformatted. Formatting an already formatted text
 * changes nothing, so a replacement that raises another change event asks for no second one.
 */
#include "core/controls/number_text.h"

#include <charconv>

namespace pg {

std::int32_t ParseNumberText(std::string_view text, std::int32_t fallback) {
    // from_chars takes a minus but no plus; a sign alone or two signs are not a number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would be read as -5, since from_chars accepts the minus left
        // after the plus is removed.
        if (!text.empty() && (text.front() == '-' || text.front() == '+'))
            return fallback;
    }
    if (text.empty() || text == "-")
        return fallback;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // from_chars stops at the first character it can't use, so "12a" yields 12 without an error;
    // only the end position shows the rest.
    if (ec != std::errc{} || end != text.data() + text.size())
        return fallback;
    return value;
}

std::string NumberText(std::int32_t value) {
    return std::to_string(value);
}

std::string PaddedNumberText(std::string_view text, int minDigits) {
    // Held in 64 bits so that -2147483648 can be negated.
    const std::int64_t value = ParseNumberText(text, 0);
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    if (value < 0)
        out.push_back('-');
    if (minDigits > static_cast<int>(digits.size()))
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
    return out;
}

std::string UnpaddedNumberText(std::string_view text) {
    return NumberText(ParseNumberText(text, 0));
}

bool NumberEditRules::Reformat(std::string_view text, std::string& out) const {
    if (!padNumber_ || keyHeld_)
        return false;
    // The maximum length serves as the digit count: "42" with length 5 becomes "00042", and length
    // 0 adds no zeros.
    out = PaddedNumberText(text, maxLength_);
    return out != text;
}

bool NumberEditRules::SetPadNumber(bool on, std::string_view text, std::string& out) {
    padNumber_ = on;
    if (on)
        return Reformat(text, out);
    // Stripping happens even while a key is held, unlike padding, which Reformat puts off.
    out = UnpaddedNumberText(text);
    return out != text;
}

} // namespace pg
