/*
 * Builds the texts shown with a graph and the icon's tool tip in strings the caller owns. The
 * Append functions add to what the string holds, while AssignScaleLabel and BuildTrayToolTip
 * replace it. The tip gets its middle line from TrimmedDescription and shortens only that line
 * when space runs out.
 */
#include "core/graph/graph_text.h"

#include "core/text/format_bytes.h"
#include "core/text/trimmed.h"

#include <algorithm>
#include <cstdio>

namespace pg {

namespace {

void AppendNumber(std::string& out, uint32_t n) {
    char digits[12];
    int len = std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(n));
    out.append(digits, static_cast<std::size_t>(len));
}

} // namespace

void AppendGridText(std::string& out, uint32_t periodSeconds) {
    // Minutes are whole: a period of 12 gives 180 and "3 minute(s)", a period of 5 gives 75 and "1
    // minute(s)".
    const uint32_t g = 15 * periodSeconds;
    out += "Grid: ";
    if (g >= 60) {
        AppendNumber(out, g / 60);
        out += " minute(s)";
    } else {
        AppendNumber(out, g);
        out += " second(s)";
    }
}

void AppendMaxLine(std::string& out, bool input, uint32_t periodSeconds, uint64_t value,
                   char decimalSeparator, bool bits) {
    out += input ? "Max. input value" : "Max. output value";
    if (periodSeconds > 1)
        out += " (avg.)";
    out += ": ";
    AppendRate(out, value, 2, decimalSeparator, bits, "/s");
}

void AssignScaleLabel(std::string& out, uint64_t scaleTop, char decimalSeparator, bool bits) {
    out.clear();
    AppendRate(out, scaleTop, 1, decimalSeparator, bits, "/s");
}

std::string_view TrimmedDescription(const IfRow& row) {
    const char* begin = row.bDescr.data();
    // The search ends with the array, so a description without a NUL is not read past it. The
    // result is a view, so the row must outlive it.
    const char* end = std::find(begin, begin + row.bDescr.size(), '\0');
    return Trimmed(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

void BuildTrayToolTip(std::string& out, std::string_view title, const IfRow* row,
                      std::string_view hint, std::size_t maxLength, std::string_view lastLine) {
    constexpr std::string_view kEllipsis = "...";
    std::string_view description = row ? TrimmedDescription(*row) : std::string_view();
    // Counts the two CRs, and a third when there is a last line.
    const std::size_t fixed =
        title.size() + 2 + hint.size() + (lastLine.empty() ? 0 : 1 + lastLine.size());
    // Compared before subtracting, as an unsigned difference below 0 would wrap to a huge room.
    const std::size_t room = maxLength > fixed ? maxLength - fixed : 0;
    bool cut = false;
    if (description.size() > room) {
        // Windows' descriptions often pass 73 characters, and the shell cuts
        // the tip's end: the figure went first.
        description = description.substr(0, room > kEllipsis.size() ? room - kEllipsis.size() : 0);
        // The cut may fall right after a blank, which would otherwise stand before the dots.
        description = Trimmed(description); // its start is trimmed already
        // With room for 87 characters, a longer description keeps at most 84 plus the dots; with
        // room below 3 it is empty and gets no dots.
        cut = room >= kEllipsis.size();
    }
    out.assign(title);
    out += '\r';
    out += description;
    if (cut)
        out += kEllipsis;
    out += '\r';
    out += hint;
    if (!lastLine.empty()) {
        out += '\r';
        out += lastLine;
    }
}

} // namespace pg
