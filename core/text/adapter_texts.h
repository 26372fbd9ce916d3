#pragma once
// The descriptive lines of an adapter panel, computed once when the panel is
// built: addresses, status, speed, type and hardware address.
#include "core/traffic/ip_helper.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

inline constexpr char kCurrentIpCaption[] = "Current IP: ";
inline constexpr char kSubnetMaskCaption[] = "Subnet mask: ";
inline constexpr char kDefaultGatewayCaption[] = "Default gateway: ";
inline constexpr char kDhcpServerCaption[] = "DHCP server: ";
inline constexpr char kStatusCaption[] = "Status: ";
inline constexpr char kAdapterSpeedCaption[] = "Adapter speed: ";
inline constexpr char kTypeCaption[] = "Type: ";
inline constexpr char kMacAddressCaption[] = "MAC address: ";

// Hints that lines get when they are created; a carriage return separates lines.
inline constexpr char kAdapterSpeedHint[] = "Megabits per second (Megabytes per second)";
inline constexpr char kTotalInputHint[] =
    "Total input\rNote: Windows reset the counter when it reaches 4 GB";
inline constexpr char kTotalOutputHint[] =
    "Total output\rNote: Windows reset the counter when it reaches 4 GB";
// The same over the 64-bit counters, which do not start again at 4 GB.
inline constexpr char kTotalInputHint64[] = "Total input";
inline constexpr char kTotalOutputHint64[] = "Total output";

// The addresses (or masks) of a chain joined by ", "; each read up to its
// first NUL within 16 characters. An empty element keeps its separator.
std::string JoinAddressList(const std::vector<IpAddrString>& chain, bool masks);

// The standard interface type numbers of the interface table; "(Unknown)" otherwise.
std::string_view InterfaceTypeText(uint32_t type);

// Operational status of an interface row; disconnected reads differently for
// wireless interfaces (type 71).
std::string_view OperStatusText(uint32_t status, uint32_t type);

// "100 Mb/s (12.50 MB/s)" above 1000000 bits per second, "1000 Kb/s (125.00 KB/s)"
// up to it; the bracketed value rounded half away from zero.
void AppendSpeedText(std::string& out, uint64_t bitsPerSecond, char decimalSep);

// The first `length` bytes (at most the 8 the record holds) as upper-case hex
// pairs joined by ":"; empty for a length of 0.
std::string HardwareAddressText(const std::array<uint8_t, 8>& address, uint32_t length);

// Full captions of the eight descriptive lines. Status and speed exist only
// for an adapter with an interface row (`row` non-null); the type comes from
// the row when there is one, else from the adapter record.
struct AdapterLineTexts {
    std::string CurrentIp;
    std::string SubnetMask;
    std::string DefaultGateway;
    std::string DhcpServer;
    std::string Status; // empty without an interface row
    std::string Speed;  // empty without an interface row
    std::string Type;
    std::string MacAddress;
};

AdapterLineTexts MakeAdapterLineTexts(const AdapterInfo& adapter, const IfRow* row,
                                      char decimalSep);

} // namespace pg
