#pragma once
// The lines of an adapter panel, one description each: its column, whether
// an adapter's panel has it in a view, the text it starts with, its hint and
// what refreshes it. A panel is built by walking the list; a new line in
// every panel is a new description.
#include "core/text/adapter_texts.h"
#include "core/traffic/ip_helper.h"

#include <span>
#include <string>

namespace pg {

// The text columns of a panel, left to right.
enum class PanelColumn { Addresses, Link, Rates, Totals };

// What writes a line after the build.
enum class LineRefresh {
    None,      // its text is the build's
    Status,    // the link's status, followed at every tick
    Speed,     // the link's speed, followed at every tick
    Statistic, // a statistics line (its tag), written by every refresh
    Quality,   // the latency and loss of the adapter's echo requests, every tick
};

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

struct LineDescription {
    PanelColumn column;
    bool (*present)(const PanelFacts&);
    // The text it is built with; null: empty until the first refresh.
    std::string AdapterLineTexts::*text = nullptr;
    LineRefresh refresh = LineRefresh::None;
    int tag = 0; // a statistics line's tag
    // Its hint when it is built; null: none (or the refresh's).
    const char* (*hint)(const PanelFacts&) = nullptr;
    LineSelector selector = LineSelector::None;
    // The first line of its column stands below the addresses' last line
    // instead of at the top.
    bool belowAddresses = false;
};

// Top to bottom within each column; the order the labels are made in.
std::span<const LineDescription> PanelLines();

} // namespace pg
