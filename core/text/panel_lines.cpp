/*
 * Holds the table that describes the panel lines, and the small functions its entries point to:
 * tests of PanelFacts that decide whether a line is there, hint choices, and writers that refresh
 * a line from LineSources. A writer first checks the source it needs and returns an empty update
 * without it, so one set of sources can be offered to lines of different kinds. What a writer
 * returns points either into the caller's reused buffers or into the strings of StatisticsTexts,
 * so the update must be used before those are written again.
 */
#include "core/text/panel_lines.h"

#include "core/quality/echo_probe.h"
#include "core/quality/quality_texts.h"
#include "core/text/statistics_texts.h"

#include <array>

namespace pg {
namespace {

// The table stores these tests as plain function pointers, so they can keep no state and must
// decide from the facts alone.
bool Always(const PanelFacts&) {
    return true;
}
bool Detailed(const PanelFacts& f) {
    return f.detailed;
}
bool DetailedWithRow(const PanelFacts& f) {
    return f.detailed && f.row;
}
// The counterpart of DetailedWithRow: in the detailed view exactly one of the two holds, so the
// type line, which the table lists once for each, appears once.
bool DetailedWithoutRow(const PanelFacts& f) {
    return f.detailed && !f.row;
}
bool SimpleWithRow(const PanelFacts& f) {
    return !f.detailed && f.row;
}
bool DetailedMeasured(const PanelFacts& f) {
    return f.detailed && f.measured;
}
// With DetailedMeasured this splits the measured panels by view, so that the latency line, listed
// under two columns, is made only once per panel.
bool SimpleMeasured(const PanelFacts& f) {
    return !f.detailed && f.measured;
}

const char* SpeedHint(const PanelFacts&) {
    return kAdapterSpeedHint;
}
const char* TotalInputHint(const PanelFacts& f) {
    return f.counters64 ? kTotalInputHint64 : kTotalInputHint;
}
const char* TotalOutputHint(const PanelFacts& f) {
    return f.counters64 ? kTotalOutputHint64 : kTotalOutputHint;
}

// The link's status and speed, followed at every tick.
LineUpdate WriteStatus(const LineDescription&, const LineSources& s, std::string& text,
                       std::string&) {
    // Without a row both pointers stay null, which leaves the line's text and hint as they were.
    if (!s.row)
        return {};
    // Assigning replaces whatever an earlier line left in the shared buffer; the status is then
    // appended to the caption.
    text = kStatusCaption;
    text += OperStatusText(s.row->dwOperStatus, s.row->dwType);
    return {&text};
}
LineUpdate WriteSpeed(const LineDescription&, const LineSources& s, std::string& text,
                      std::string&) {
    if (!s.row)
        return {};
    text = kAdapterSpeedCaption;
    AppendSpeedText(text, s.row->ReceiveLinkSpeed, s.decimalSeparator);
    return {&text};
}
// A statistics line (its tag), at every refresh of the statistics.
LineUpdate WriteStatistic(const LineDescription& line, const LineSources& s, std::string&,
                          std::string&) {
    if (!s.statistics)
        return {};
    // These pointers lead into the StatisticsTexts object, not into the two buffers. For the
    // totals Hint gives null, so the hint chosen by TotalInputHint or TotalOutputHint at the build
    // stays in place.
    return {s.statistics->Caption(line.tag), s.statistics->Hint(line.tag)};
}
// The latency and loss of the adapter's echo requests, every tick.
LineUpdate WriteQuality(const LineDescription&, const LineSources& s, std::string& text,
                        std::string& hint) {
    // The flag is separate from the probe pointer because a null probe alone is ambiguous: with
    // the flag set it means that the probe is yet to come and a placeholder is shown, without it
    // that this refresh has nothing for the line.
    if (!s.quality)
        return {};
    if (!s.probe) {
        // Its target comes with the build's targets, just after the panels.
        text = "Latency: no answer, loss 0 %";
        // Only the text is handed back here, so the hint is left alone until there is a probe.
        return {&text};
    }
    AssignQualityLine(text, s.probe->Meter().Now(s.nowMs));
    const EchoTarget& t = s.probe->Target();
    AssignQualityHint(hint, {t.Adapter, t.Host, t.Address}, s.probe->Meter().SinceStart());
    return {&text, &hint};
}

using T = AdapterLineTexts;
using C = PanelColumn;

using D = LineDescription;
using Tag = StatisticsLine;

// The order of the entries is the order of the lines within a column, so a new one goes where it
// should stand. A simple panel with a row and a measured connection gets current IP, status, the
// two rates and latency; a detailed one without a row starts its link column with the type, then
// the MAC address. Designated initializers must follow the order in which LineDescription declares
// its members.
const std::array kLines{
    D{.column = C::Addresses,
      .present = Always,
      .text = &T::CurrentIp,
      .widest = "Current IP: 255.255.255.255"},
    D{.column = C::Addresses,
      .present = Detailed,
      .text = &T::SubnetMask,
      .widest = "Subnet mask: 255.255.255.255"},
    D{.column = C::Addresses,
      .present = Detailed,
      .text = &T::DefaultGateway,
      .widest = "Default gateway: 255.255.255.255"},
    D{.column = C::Addresses,
      .present = Detailed,
      .text = &T::DhcpServer,
      .widest = "DHCP server: 255.255.255.255"},
    D{.column = C::Addresses, .present = SimpleWithRow, .text = &T::Status, .refresh = WriteStatus},
    D{.column = C::Link,
      .present = DetailedWithRow,
      .text = &T::Status,
      .refresh = WriteStatus,
      .widest = "Status: Network cable disconnected"},
    D{.column = C::Link,
      .present = DetailedWithRow,
      .text = &T::Speed,
      .refresh = WriteSpeed,
      .hint = SpeedHint,
      .widest = "Adapter speed: 1000 Mb/s (125.00 MB/s)"},
    // Without a row, status and speed are missing and the type moves down.
    D{.column = C::Link,
      .present = DetailedWithoutRow,
      .text = &T::Type,
      .belowAddresses = true,
      .widest = "Type: Tunnel encapsulation"},
    D{.column = C::Link, .present = DetailedWithRow, .text = &T::Type},
    D{.column = C::Link,
      .present = Detailed,
      .text = &T::MacAddress,
      .widest = "MAC address: DD:DD:DD:DD:DD:DD:DD:DD"},
    D{.column = C::Totals,
      .present = Detailed,
      .refresh = WriteStatistic,
      .tag = TagOf(Tag::TotalReceived),
      .hint = TotalInputHint,
      .widest = "Total data received: 1023.99 GB"},
    D{.column = C::Totals,
      .present = Detailed,
      .refresh = WriteStatistic,
      .tag = TagOf(Tag::TotalSent),
      .hint = TotalOutputHint},
    D{.column = C::Rates,
      .present = Always,
      .refresh = WriteStatistic,
      .tag = TagOf(Tag::DataReceived),
      .selector = LineSelector::Received,
      .widest = "Data received per second: 1023.99 MB/s"},
    D{.column = C::Rates,
      .present = Always,
      .refresh = WriteStatistic,
      .tag = TagOf(Tag::DataSent),
      .selector = LineSelector::Sent},
    D{.column = C::Rates,
      .present = Detailed,
      .refresh = WriteStatistic,
      .tag = TagOf(Tag::AverageInput)},
    D{.column = C::Rates,
      .present = Detailed,
      .refresh = WriteStatistic,
      .tag = TagOf(Tag::AverageOutput),
      .widest = "Avg. output transfer: 1023.99 MB/s"},
    // Below the totals in the detailed view, below the rates in the simple one.
    D{.column = C::Totals,
      .present = DetailedMeasured,
      .refresh = WriteQuality,
      .widest = "Latency: 10000 ms, loss 100 %"},
    D{.column = C::Rates, .present = SimpleMeasured, .refresh = WriteQuality},
};

} // namespace

// The table has static storage, so the span and the pointers to its entries stay valid while the
// program runs.
std::span<const LineDescription> PanelLines() {
    return kLines;
}

} // namespace pg
