#include "core/text/panel_lines.h"

#include "core/quality/echo_probe.h"
#include "core/quality/quality_texts.h"
#include "core/text/statistics_texts.h"

#include <array>

namespace pg {
namespace {

bool Always(const PanelFacts&) {
    return true;
}
bool Detailed(const PanelFacts& f) {
    return f.detailed;
}
bool DetailedWithRow(const PanelFacts& f) {
    return f.detailed && f.row;
}
bool DetailedWithoutRow(const PanelFacts& f) {
    return f.detailed && !f.row;
}
bool SimpleWithRow(const PanelFacts& f) {
    return !f.detailed && f.row;
}
bool DetailedMeasured(const PanelFacts& f) {
    return f.detailed && f.measured;
}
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
    if (!s.row)
        return {};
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
    return {s.statistics->Caption(line.tag), s.statistics->Hint(line.tag)};
}
// The latency and loss of the adapter's echo requests, every tick.
LineUpdate WriteQuality(const LineDescription&, const LineSources& s, std::string& text,
                        std::string& hint) {
    if (!s.quality)
        return {};
    if (!s.probe) {
        // Its target comes with the build's targets, just after the panels.
        text = "Latency: no answer, loss 0 %";
        return {&text};
    }
    AssignQualityLine(text, s.probe->Meter().Now(s.nowMs));
    const EchoTarget& t = s.probe->Target();
    AssignQualityHint(hint, {t.Adapter, t.Host, t.Address}, s.probe->Meter().SinceStart());
    return {&text, &hint};
}

using T = AdapterLineTexts;
using C = PanelColumn;

const std::array kLines{
    LineDescription{C::Addresses, Always, &T::CurrentIp},
    LineDescription{C::Addresses, Detailed, &T::SubnetMask},
    LineDescription{C::Addresses, Detailed, &T::DefaultGateway},
    LineDescription{C::Addresses, Detailed, &T::DhcpServer},
    LineDescription{C::Addresses, SimpleWithRow, &T::Status, WriteStatus},
    LineDescription{C::Link, DetailedWithRow, &T::Status, WriteStatus},
    LineDescription{C::Link, DetailedWithRow, &T::Speed, WriteSpeed, 0, SpeedHint},
    // Without a row, status and speed are missing and the type moves down.
    LineDescription{C::Link, DetailedWithoutRow, &T::Type, nullptr, 0, nullptr, LineSelector::None,
                    true},
    LineDescription{C::Link, DetailedWithRow, &T::Type},
    LineDescription{C::Link, Detailed, &T::MacAddress},
    LineDescription{C::Totals, Detailed, nullptr, WriteStatistic,
                    TagOf(StatisticsLine::TotalReceived), TotalInputHint},
    LineDescription{C::Totals, Detailed, nullptr, WriteStatistic, TagOf(StatisticsLine::TotalSent),
                    TotalOutputHint},
    LineDescription{C::Rates, Always, nullptr, WriteStatistic, TagOf(StatisticsLine::DataReceived),
                    nullptr, LineSelector::Received},
    LineDescription{C::Rates, Always, nullptr, WriteStatistic, TagOf(StatisticsLine::DataSent),
                    nullptr, LineSelector::Sent},
    LineDescription{C::Rates, Detailed, nullptr, WriteStatistic,
                    TagOf(StatisticsLine::AverageInput)},
    LineDescription{C::Rates, Detailed, nullptr, WriteStatistic,
                    TagOf(StatisticsLine::AverageOutput)},
    // Below the totals in the detailed view, below the rates in the simple one.
    LineDescription{C::Totals, DetailedMeasured, nullptr, WriteQuality},
    LineDescription{C::Rates, SimpleMeasured, nullptr, WriteQuality},
};

} // namespace

std::span<const LineDescription> PanelLines() {
    return kLines;
}

} // namespace pg
