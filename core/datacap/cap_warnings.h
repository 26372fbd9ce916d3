#pragma once
// When a monthly data cap warns: the first time in a period the volume
// counted reaches 80 % and 100 % of the cap. What was already warned is kept
// with its period (stored as text, so that a restart does not warn again).
#include "core/datacap/cap_period.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pg {

inline constexpr int32_t MinCapGigabytes = 1;
inline constexpr int32_t MaxCapGigabytes = 99999;

// The cap in bytes (units of 1024, as every byte text counts), bounded to
// 1..99999 GB first.
uint64_t CapBytes(int32_t gigabytes);

enum class CapThreshold { Eighty, Full };

struct CapWarned {
    UsageDate Period; // First day of the period the flags belong to
    bool Eighty = false;
    bool Full = false;

    bool operator==(const CapWarned&) const = default;
};

// "2026-12-01", then " 80" and " 100" for the thresholds warned. The empty
// text is nothing warned.
std::string EncodeCapWarned(const CapWarned& warned);
// Only what EncodeCapWarned writes is read; anything else is nothing.
std::optional<CapWarned> DecodeCapWarned(std::string_view text);

// One look at the volume of `period`: moves `warned` to the period (a new
// one starts with nothing warned) and marks every threshold reached. The
// balloon to show is the highest threshold newly reached, so a tick that
// jumps past both shows only that the cap is reached. A threshold the
// volume no longer reaches (the cap was raised, or another adapter is
// counted) is forgotten, so it warns again when it is reached.
std::optional<CapThreshold> CheckCap(CapWarned& warned, const UsageDate& period, uint64_t volume,
                                     uint64_t capBytes);

} // namespace pg
