#pragma once
// The lines of an adapter panel, one description each: its column, whether
// an adapter's panel has it in a view, the text it starts with, its hint and
// what keeps it up to date. A panel is built by walking the list; a new line in
// every panel is a new description.
#include "core/text/adapter_texts.h"
#include "core/traffic/ip_helper.h"

#include <cstdint>
#include <span>
#include <string>

namespace pg {

class EchoProbe;
class StatisticsTexts;

// The text columns of a panel, left to right.
enum class PanelColumn { Addresses, Link, Rates, Totals };

// The icon-graph selector beside a line.
enum class LineSelector { None, Received, Sent };

// What decides whether a panel has a line.
struct PanelFacts {
    const AdapterInfo& adapter;
    const IfRow* row; // null: the adapter has no row in the interface table
    bool detailed;
    bool counters64;       // the table's counters are 64-bit
    bool measured = false; // its connection quality is measured (it has a target)
};

// What a refresh gives a panel's lines: the sources it has, the rest null.
struct LineSources {
    const IfRow* row = nullptr; // every tick: the row of the panel's adapter
    char decimalSeparator = '.';
    const StatisticsTexts* statistics = nullptr; // every refresh of the statistics
    bool quality = false;                        // every tick of a measured panel, with
    const EchoProbe* probe = nullptr;            // its probe (null: none yet)
    uint64_t nowMs = 0;                          // and the monotonic clock
};

// A line's text and hint after a refresh; null where it leaves them.
struct LineUpdate {
    const std::string* text = nullptr;
    const std::string* hint = nullptr;
};

struct LineDescription;
// What a line shows now of `sources`; a text or hint it makes goes into the
// reused `text` and `hint`, so that a steady refresh allocates nothing.
using LineWriter = LineUpdate (*)(const LineDescription& line, const LineSources& sources,
                                  std::string& text, std::string& hint);

struct LineDescription {
    PanelColumn column;
    bool (*present)(const PanelFacts&);
    // The text it is built with; null: empty until the first refresh.
    std::string AdapterLineTexts::*text = nullptr;
    // What keeps it up to date after the build; null: its text is the build's.
    LineWriter refresh = nullptr;
    int tag = 0; // a statistics line's tag
    // Its hint when it is built; null: none (or the refresh's).
    const char* (*hint)(const PanelFacts&) = nullptr;
    LineSelector selector = LineSelector::None;
    // The first line of its column stands below the addresses' last line
    // instead of at the top.
    bool belowAddresses = false;
    // The widest text it shows in the detailed view (the longest status,
    // addresses of four three-digit parts, the largest figures), by which its
    // column's room is measured; null: another line of its column stands for it.
    const char* widest = nullptr;
};

// Top to bottom within each column; the order the labels are made in.
std::span<const LineDescription> PanelLines();

} // namespace pg
