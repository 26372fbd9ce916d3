#pragma once
// Decisions of the notification icon and its form that depend only on
// numbers: which record form the shell gets, how long a tip may be, and how
// sizes designed at 96 pixels per inch grow with the screen.
#include <cstdint>
#include <string>
#include <string_view>

namespace pg {

// The three forms of the shell's notification record: the first one with a
// 64-byte tip, the Windows 2000 one with a 128-byte tip and balloons, and the
// later one that adds guidItem.
enum class NotifyRecordForm { First, Win2000, Later };

NotifyRecordForm NotifyRecordFormFor(unsigned major, unsigned minor);

// The longest tip, in single-byte characters without the terminating zero,
// that the shell of that Windows major version accepts.
constexpr std::size_t MaxToolTipLength(unsigned major) {
    return major < 5 ? 63 : 127;
}

// How often a tip that follows the figures reaches the shell while nobody
// can be seen reading it (TNotifyIcon::SetLiveToolTip): a keyboard user who
// reaches the icon, of which the shell tells nothing, finds figures this
// recent. The benchmark's floor hands its tip over at the same pace.
inline constexpr std::uint64_t kHeldTipMs = 10000;

// The first MaxToolTipLength(major) characters of the text; line breaks
// pass through unchanged.
std::string ClipToolTip(std::string_view text, unsigned major);

} // namespace pg
