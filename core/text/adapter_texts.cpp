/*
 * Turns an adapter record and its optional interface row into the finished captions of a panel.
 * MakeAdapterLineTexts puts a fixed caption before what each helper returns or appends. The
 * helpers keep no state, so their order does not matter, and a type or status number without a
 * text reads "(Unknown)" instead of failing.
 */
#include "core/text/adapter_texts.h"

#include "core/text/fixed_decimal.h"

#include <algorithm>

namespace pg {

namespace {

// The system's records hold 16 characters that need not end in a NUL.
constexpr std::size_t kAddrChars = 16;

std::string_view AddrText(const std::string& s) {
    // Clamping comes first, so the NUL search cannot leave the 16 characters; without a NUL, find
    // gives npos and substr keeps the whole view.
    std::string_view v(s.data(), std::min(s.size(), kAddrChars));
    return v.substr(0, v.find('\0'));
}

} // namespace

std::string JoinAddressList(const std::vector<IpAddrString>& chain, bool masks) {
    std::string out;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += AddrText(masks ? chain[i].IpMask : chain[i].IpAddress);
    }
    return out;
}

std::string_view InterfaceTypeText(uint32_t type) {
    switch (type) {
    case 1:
        return "Other";
    case 6:
        return "Ethernet";
    case 9:
        return "Token ring";
    case 15:
        return "FDDI";
    case 23:
        return "PPP";
    case 24:
        return "software loopback";
    case 28:
        return "SLIP";
    case 37:
        return "ATM";
    case 71:
        return "802.11 (wireless)";
    case 131:
        return "Tunnel encapsulation";
    case 144:
        return "Firewire";
    default:
        return "(Unknown)";
    }
}

std::string_view OperStatusText(uint32_t status, uint32_t type) {
    switch (status) {
    case 0:
    case 1:
        return "Not connected";
    case 2:
        // The interface type matters for this status alone.
        return type == 71 ? "Disconnected" : "Network cable disconnected";
    case 3:
        return "Connecting";
    case 4:
    case 5:
        return "Connected";
    default:
        return "(Unknown)";
    }
}

void AppendSpeedText(std::string& out, uint64_t bitsPerSecond, char decimalSep) {
    // The bracketed quotient is taken exactly, so halves round the same way
    // whatever the floating-point representation of the quotient would be.
    if (bitsPerSecond > 1000000) {
        // Integer division drops the fraction here, unlike in the brackets: 1500000 reads "1 Mb/s
        // (0.19 MB/s)".
        AppendDecimal(out, bitsPerSecond / 1000000);
        out += " Mb/s (";
        // 8000000 is 8 bits times 1000000, so one division goes from bits to megabytes and
        // rounding happens once.
        AppendFixed(out, bitsPerSecond, 8000000, 2, decimalSep);
        out += " MB/s)";
    } else {
        AppendDecimal(out, bitsPerSecond / 1000);
        out += " Kb/s (";
        // At 1000 bits per second the quotient is exactly 0.125, which reads "0.13 KB/s".
        AppendFixed(out, bitsPerSecond, 8000, 2, decimalSep);
        out += " KB/s)";
    }
}

std::string HardwareAddressText(const std::array<uint8_t, 8>& address, uint32_t length) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Bounds the loop by the array, since length is a separate number that could be larger.
    const std::size_t n = std::min<std::size_t>(length, address.size());
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            out += ':';
        // High half first, and always two digits: 0x0A gives "0A".
        out += kHex[address[i] >> 4];
        out += kHex[address[i] & 0x0F];
    }
    return out;
}

AdapterLineTexts MakeAdapterLineTexts(const AdapterInfo& adapter, const IfRow* row,
                                      char decimalSep) {
    AdapterLineTexts t;
    t.CurrentIp = kCurrentIpCaption + JoinAddressList(adapter.IpAddressList, false);
    t.SubnetMask = kSubnetMaskCaption + JoinAddressList(adapter.IpAddressList, true);
    t.DefaultGateway = kDefaultGatewayCaption + JoinAddressList(adapter.GatewayList, false);
    t.DhcpServer = kDhcpServerCaption;
    // With DHCP off the caption stands alone, even if the record still lists a server.
    if (adapter.DhcpEnabled != 0)
        t.DhcpServer += JoinAddressList(adapter.DhcpServer, false);
    if (row != nullptr) {
        t.Status = kStatusCaption;
        t.Status += OperStatusText(row->dwOperStatus, row->dwType);
        t.Speed = kAdapterSpeedCaption;
        AppendSpeedText(t.Speed, row->ReceiveLinkSpeed, decimalSep);
    }
    t.Type = kTypeCaption;
    t.Type += InterfaceTypeText(row != nullptr ? row->dwType : adapter.Type);
    t.MacAddress = kMacAddressCaption + HardwareAddressText(adapter.Address, adapter.AddressLength);
    return t;
}

} // namespace pg
