#pragma once
// The notification icon's tool tip: what hovering the icon tells. Lines are
// separated by a single CR. Everything here writes into the caller's string
// and allocates only when it lacks capacity, so that a tick allocates nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pg {

// Appends "Received: 1.20 MB/s, sent: 56.00 KB/s" for rates in bytes per
// second ("Received: 10.07 Mb/s, sent: 458.75 kb/s" in bits per second when
// `bits`). The only place the tip writes rates.
void AppendRatesLine(std::string& out, uint64_t received, uint64_t sent, char decimalSep,
                     bool bits = false);

// Makes `tip` at most `maxLength` characters long by dropping its lines from
// the last one on, each with its line break, so that no figure is ever cut
// in half; when the first line alone is too long it is cut to the length.
// A tip that fits is left as it is.
void FitTipLines(std::string& tip, std::size_t maxLength);

// What the tip says while the icon shows the designed picture.
struct PlainTip {
    std::string_view Title;
    // Some adapter is shown: its rates and Today's volume. Without one the
    // line of `Count` stands in their place.
    bool AnyShown = false;
    uint64_t Received = 0; // bytes per second, summed over the adapters shown
    uint64_t Sent = 0;
    std::string_view Today;   // "Today: 1.40 GB", as the status bar shows it
    std::string_view Quality; // "Latency: 12 ms, loss 0 %"; empty without a target
    std::string_view Count;   // "2 network adapter(s) found"
    std::string_view Cap;     // the data cap's period line; empty with the cap off
    char DecimalSep = '.';
    bool Bits = false; // the rates in bits per second
};

// Title, rates, Today, the latency line and the cap's line (or title, count
// and the cap's line), fitted to `maxLength` by FitTipLines.
void AssignPlainTip(std::string& out, const PlainTip& tip, std::size_t maxLength);

} // namespace pg
