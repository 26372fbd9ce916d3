#pragma once
// The IP Helper reads the program relies on, as a seam: the Win32 build
// calls iphlpapi, tests script the tables. Records mirror only the members read.
// The interface rows come from the 64-bit table where the system has one and
// from the 32-bit table otherwise; IfTable::Counters64 tells which.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pg {

// Windows error codes the program distinguishes.
inline constexpr uint32_t kErrorSuccess = 0;
inline constexpr uint32_t kErrorNotSupported = 50;
inline constexpr uint32_t kErrorBufferOverflow = 111;
inline constexpr uint32_t kErrorInsufficientBuffer = 122;
inline constexpr uint32_t kErrorNoData = 232;

inline constexpr uint32_t kMaxDescrLen = 256; // MIB_IFROW.bDescr

struct IfRow {
    uint32_t dwIndex = 0;
    uint32_t dwType = 0;
    uint32_t dwOperStatus = 0;
    // Cumulative byte counters and the receive link speed in bits per second;
    // from the 32-bit table they are its values widened (the counters wrap at 2^32).
    uint64_t InOctets = 0;
    uint64_t OutOctets = 0;
    uint64_t ReceiveLinkSpeed = 0;
    // The 64-bit row's interface GUID as it lies in memory; all zero from the 32-bit table.
    std::array<uint8_t, 16> InterfaceGuid{};
    uint32_t dwDescrLen = 0; // bytes of bDescr in use (up to the first NUL)
    // One byte beyond the system's field, so that even a full-length
    // description stays NUL-terminated.
    std::array<char, kMaxDescrLen + 1> bDescr{};
};

// MIB_IFTABLE: rows in ascending dwIndex. `rows` keeps its capacity between
// reads, so a steady read allocates nothing; only dwNumEntries rows are valid.
struct IfTable {
    uint32_t dwNumEntries = 0;
    // The rows came from the 64-bit table: a counter that goes down was reset.
    // Otherwise a counter below its older value may have wrapped at 2^32.
    bool Counters64 = false;
    std::vector<IfRow> rows;
    const IfRow& Row(uint32_t i) const { return rows[i]; }
};

struct IpAddrString {
    std::string IpAddress; // dotted text, at most 15 characters
    std::string IpMask;
};

// IP_ADAPTER_INFO, and what only the adapter's address records give; the
// chain is a vector in the order the system returned it.
struct AdapterInfo {
    std::string AdapterName; // the adapter's GUID text, "{...}"; its identity across reboots
    std::string Description; // up to 132 characters
    uint32_t AddressLength = 0;
    std::array<uint8_t, 8> Address{};
    uint32_t Index = 0;
    uint32_t Type = 0;
    uint32_t DhcpEnabled = 0;
    std::vector<IpAddrString> IpAddressList; // empty = no first element
    std::vector<IpAddrString> GatewayList;
    std::vector<IpAddrString> DhcpServer;
    // The first IPv6 default gateway, from the adapter's address records
    // ("fe80::1%12": a link-local one carries its zone); empty: none.
    std::string Ipv6Gateway;
};

struct NetworkParams {
    std::string HostName;
    std::string DomainName;
};

// An IPv4 default route (MIB_IPFORWARDROW with destination and mask 0).
struct DefaultRoute {
    uint32_t IfIndex = 0;
    uint32_t Metric = 0; // dwForwardMetric1: the lower one is taken first
};

class IpHelper {
  public:
    virtual ~IpHelper() = default;
    // Interface table sorted by dwIndex into `table` (reusing its capacity), with
    // Counters64 set by the table read. 0 or a Windows error code; on error
    // `table` is unspecified.
    virtual uint32_t GetIfTable(IfTable& table) = 0;
    // 0, kErrorNoData / kErrorNotSupported when there is no adapter, or another code.
    virtual uint32_t GetAdaptersInfo(std::vector<AdapterInfo>& adapters) = 0;
    virtual uint32_t GetNetworkParams(NetworkParams& params) = 0;
    // The IPv4 default routes of the route table, in its order; 0 or a Windows
    // error code (then `routes` is empty).
    virtual uint32_t GetDefaultRoutes(std::vector<DefaultRoute>& routes) = 0;
};

} // namespace pg
