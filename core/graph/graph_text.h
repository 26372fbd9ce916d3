#pragma once
// The texts that go with a graph: hint lines, grid text, scale label and the
// notification icon's tool tip. Lines are separated by a single CR.
#include "core/traffic/ip_helper.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pg {

// "Grid: 15 second(s)" / "Grid: 3 minute(s)" for 15 columns of b seconds.
void AppendGridText(std::string& out, uint32_t periodSeconds);

// "Max. input value" (or output), " (avg.)" when b > 1, ": ", the value with
// 2 decimals and "/s" (in bits per second when `bits`).
void AppendMaxLine(std::string& out, bool input, uint32_t periodSeconds, uint64_t value,
                   char decimalSeparator, bool bits = false);

// The scale label: the value with 1 decimal and "/s" (in bits per second when `bits`).
void AssignScaleLabel(std::string& out, uint64_t scaleTop, char decimalSeparator,
                      bool bits = false);

// bDescr up to its first NUL (at most 256 characters), without leading and
// trailing blanks and control characters.
std::string_view TrimmedDescription(const IfRow& row);

// Title CR description CR hint. `row` may be null (a slot without an
// interface row): the description line is then empty. When the whole is
// longer than `maxLength` (the shell's tip length), the description is cut
// to end in "..." so that the hint, the figure the tip is read for, stays
// whole; a tip that fits is left as it is. When even the title and the hint
// are too long, the description is empty and the shell cuts the end. A
// non-empty `lastLine` follows the hint on a line of its own and stays whole
// as the hint does.
void BuildTrayToolTip(std::string& out, std::string_view title, const IfRow* row,
                      std::string_view hint, std::size_t maxLength, std::string_view lastLine = {});

} // namespace pg
