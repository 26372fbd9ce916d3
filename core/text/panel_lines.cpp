#include "core/text/panel_lines.h"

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

using T = AdapterLineTexts;
using C = PanelColumn;
using R = LineRefresh;

const std::array kLines{
    LineDescription{C::Addresses, Always, &T::CurrentIp},
    LineDescription{C::Addresses, Detailed, &T::SubnetMask},
    LineDescription{C::Addresses, Detailed, &T::DefaultGateway},
    LineDescription{C::Addresses, Detailed, &T::DhcpServer},
    LineDescription{C::Addresses, SimpleWithRow, &T::Status, R::Status},
    LineDescription{C::Link, DetailedWithRow, &T::Status, R::Status},
    LineDescription{C::Link, DetailedWithRow, &T::Speed, R::Speed, 0, SpeedHint},
    // Without a row, status and speed are missing and the type moves down.
    LineDescription{C::Link, DetailedWithoutRow, &T::Type, R::None, 0, nullptr, LineSelector::None,
                    true},
    LineDescription{C::Link, DetailedWithRow, &T::Type},
    LineDescription{C::Link, Detailed, &T::MacAddress},
    LineDescription{C::Totals, Detailed, nullptr, R::Statistic,
                    TagOf(StatisticsLine::TotalReceived), TotalInputHint},
    LineDescription{C::Totals, Detailed, nullptr, R::Statistic, TagOf(StatisticsLine::TotalSent),
                    TotalOutputHint},
    LineDescription{C::Rates, Always, nullptr, R::Statistic, TagOf(StatisticsLine::DataReceived),
                    nullptr, LineSelector::Received},
    LineDescription{C::Rates, Always, nullptr, R::Statistic, TagOf(StatisticsLine::DataSent),
                    nullptr, LineSelector::Sent},
    LineDescription{C::Rates, Detailed, nullptr, R::Statistic, TagOf(StatisticsLine::AverageInput)},
    LineDescription{C::Rates, Detailed, nullptr, R::Statistic,
                    TagOf(StatisticsLine::AverageOutput)},
    // Below the totals in the detailed view, below the rates in the simple one.
    LineDescription{C::Totals, DetailedMeasured, nullptr, R::Quality},
    LineDescription{C::Rates, SimpleMeasured, nullptr, R::Quality},
};

} // namespace

std::span<const LineDescription> PanelLines() {
    return kLines;
}

} // namespace pg
