/*
 * Decides when the cap's balloons are due and turns the record of what was warned into text and
 * back. CheckCap compares the thresholds now reached with the flags of the last look, then
 * replaces those flags, so the caller must keep the record between calls.
 */
#include "core/datacap/cap_warnings.h"

#include <algorithm>

namespace pg {
namespace {

bool TakeText(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected))
        return false;
    text.remove_prefix(expected.size());
    return true;
}

} // namespace

uint64_t CapBytes(int32_t gigabytes) {
    // Widened before the shift, since from 4 GB on the result no longer fits 32 bits; the clamp
    // rules out negative values.
    return static_cast<uint64_t>(std::clamp(gigabytes, MinCapGigabytes, MaxCapGigabytes)) << 30;
}

std::string EncodeCapWarned(const CapWarned& w) {
    std::string s = DateText(w.Period);
    if (w.Eighty)
        s += " 80";
    if (w.Full)
        s += " 100";
    return s;
}

std::optional<CapWarned> DecodeCapWarned(std::string_view text) {
    constexpr std::size_t kDateLength = 10; // YYYY-MM-DD
    CapWarned w;
    if (!ParseDate(text.substr(0, kDateLength), w.Period))
        return std::nullopt;
    text.remove_prefix(kDateLength);
    // The order matters: " 100 80" leaves " 80" unread, and the whole text is refused.
    w.Eighty = TakeText(text, " 80");
    w.Full = TakeText(text, " 100");
    if (!text.empty())
        return std::nullopt;
    return w;
}

std::optional<CapThreshold> CheckCap(CapWarned& warned, const UsageDate& period, uint64_t volume,
                                     uint64_t capBytes) {
    if (warned.Period != period)
        warned = CapWarned{period};
    // 80 % of the cap, rounded up: reached only when volume * 5 >= cap * 4.
    const bool eighty = volume >= capBytes / 5 * 4 + (capBytes % 5 * 4 + 4) / 5;
    const bool full = volume >= capBytes;
    // The new flags must be worked out before the old ones are overwritten below.
    const bool newEighty = eighty && !warned.Eighty;
    const bool newFull = full && !warned.Full;
    warned.Eighty = eighty;
    warned.Full = full;
    // Both flags are stored by now, so after a jump from 70 % to 100 % the 80 % balloon does not
    // follow on the next look.
    if (newFull)
        return CapThreshold::Full;
    if (newEighty)
        return CapThreshold::Eighty;
    return std::nullopt;
}

} // namespace pg
