#include "core/layout/panel_columns.h"

namespace pg {
namespace {

constexpr int kSimpleRatesShift = 15;

constexpr const char* kAddresses[] = {
    "Current IP: 255.255.255.255",
    "Subnet mask: 255.255.255.255",
    "Default gateway: 255.255.255.255",
    "DHCP server: 255.255.255.255",
};
constexpr const char* kLink[] = {
    "Status: Network cable disconnected",
    "Adapter speed: 1000 Mb/s (125.00 MB/s)",
    "Type: Tunnel encapsulation",
    "MAC address: DD:DD:DD:DD:DD:DD:DD:DD",
};
constexpr const char* kRates[] = {
    "Data received per second: 1023.99 MB/s",
    "Avg. output transfer: 1023.99 MB/s",
};
constexpr const char* kTotals[] = {
    "Total data received: 1023.99 GB",
    "Latency: 10000 ms, loss 100 %",
};

} // namespace

int PanelColumnLeft(PanelColumn column, int clientWidth, const LayoutMetrics& m, bool detailed,
                    const ColumnGrowth& growth) {
    // The design's places in the width the window had without the growth.
    const int cw = clientWidth - growth.Total();
    const int addresses = growth.Of(PanelColumn::Addresses);
    const int link = addresses + growth.Of(PanelColumn::Link);
    const int rates = link + growth.Of(PanelColumn::Rates);
    switch (column) {
    case PanelColumn::Addresses:
        return m.HorzMargin;
    case PanelColumn::Link:
        return cw / 4 - m.ColumnShift + m.HorzMargin + addresses;
    case PanelColumn::Rates:
        return cw / 2 - m.ColumnShift + m.HorzMargin - (detailed ? 0 : kSimpleRatesShift) + link;
    case PanelColumn::Totals:
        return cw / 2 + cw / 4 + m.HorzMargin + rates;
    }
    return m.HorzMargin;
}

std::span<const char* const> WidestTexts(PanelColumn column) {
    switch (column) {
    case PanelColumn::Addresses:
        return kAddresses;
    case PanelColumn::Link:
        return kLink;
    case PanelColumn::Rates:
        return kRates;
    case PanelColumn::Totals:
        return kTotals;
    }
    return {};
}

} // namespace pg
