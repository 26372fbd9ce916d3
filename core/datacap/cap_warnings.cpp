#include "core/datacap/cap_warnings.h"

#include <algorithm>
#include <charconv>

namespace pg {
namespace {

void AppendPadded(std::string& out, int value, int width) {
    char digits[8];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    const int length = static_cast<int>(end - digits);
    if (length < width)
        out.append(static_cast<std::size_t>(width - length), '0');
    out.append(digits, end);
}

// Exactly `width` digits at the front of `text`, consumed.
std::optional<int> TakeDigits(std::string_view& text, std::size_t width) {
    if (text.size() < width)
        return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(width);
    return value;
}

bool TakeText(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected))
        return false;
    text.remove_prefix(expected.size());
    return true;
}

} // namespace

uint64_t CapBytes(int32_t gigabytes) {
    return static_cast<uint64_t>(std::clamp(gigabytes, MinCapGigabytes, MaxCapGigabytes)) << 30;
}

std::string EncodeCapWarned(const CapWarned& w) {
    std::string s;
    AppendPadded(s, w.Period.Year, 4);
    s += '-';
    AppendPadded(s, w.Period.Month, 2);
    s += '-';
    AppendPadded(s, w.Period.Day, 2);
    if (w.Eighty)
        s += " 80";
    if (w.Full)
        s += " 100";
    return s;
}

std::optional<CapWarned> DecodeCapWarned(std::string_view text) {
    CapWarned w;
    auto year = TakeDigits(text, 4);
    if (!year || !TakeText(text, "-"))
        return std::nullopt;
    auto month = TakeDigits(text, 2);
    if (!month || !TakeText(text, "-"))
        return std::nullopt;
    auto day = TakeDigits(text, 2);
    if (!day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysInMonth(*year, *month))
        return std::nullopt;
    w.Period = {*year, *month, *day};
    w.Eighty = TakeText(text, " 80");
    w.Full = TakeText(text, " 100");
    if (!text.empty())
        return std::nullopt;
    return w;
}

std::optional<CapThreshold> CheckCap(CapWarned& warned, const CalendarDate& period, uint64_t volume,
                                     uint64_t capBytes) {
    if (warned.Period != period)
        warned = CapWarned{period};
    // 80 % of the cap, rounded up: reached only when volume * 5 >= cap * 4.
    const bool eighty = volume >= capBytes / 5 * 4 + (capBytes % 5 * 4 + 4) / 5;
    const bool full = volume >= capBytes;
    const bool newEighty = eighty && !warned.Eighty;
    const bool newFull = full && !warned.Full;
    warned.Eighty = eighty;
    warned.Full = full;
    if (newFull)
        return CapThreshold::Full;
    if (newEighty)
        return CapThreshold::Eighty;
    return std::nullopt;
}

} // namespace pg
