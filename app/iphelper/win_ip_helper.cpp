#include "app/iphelper/win_ip_helper.h"

#include "core/traffic/traffic_store.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

namespace pg {

namespace {

// A table that grows between the size query and the read asks again; a few
// rounds settle any real change.
constexpr int kReadAttempts = 4;

template <std::size_t N> std::string Text(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

std::vector<IpAddrString> Addresses(const IP_ADDR_STRING& first) {
    std::vector<IpAddrString> out;
    for (const IP_ADDR_STRING* a = &first; a; a = a->Next)
        out.push_back({Text(a->IpAddress.String), Text(a->IpMask.String)});
    // An empty chain is one element with empty texts.
    if (out.size() == 1 && out[0].IpAddress.empty() && out[0].IpMask.empty())
        out.clear();
    return out;
}

// The text in the program's code page (UTF-8 where the system has it, see
// the manifest), from the wide form: at most `maxBytes`, cut before a
// character that would not fit whole.
std::string FromWide(const WCHAR* text, std::size_t maxBytes) {
    int wide = static_cast<int>(wcslen(text));
    std::string out(maxBytes, '\0');
    int len = 0;
    while (wide > 0) {
        len = WideCharToMultiByte(CP_ACP, 0, text, wide, out.data(), static_cast<int>(maxBytes),
                                  nullptr, nullptr);
        if (len > 0 || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            break;
        --wide;
    }
    out.resize(static_cast<std::size_t>(std::max(len, 0)));
    return out;
}

// An IPv6 address as text, with its zone where it has one ("fe80::1%12").
std::string Ipv6Text(const sockaddr_in6& a) {
    char text[INET6_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text))
        return {};
    std::string out = text;
    if (a.sin6_scope_id != 0) {
        out += '%';
        out += std::to_string(a.sin6_scope_id);
    }
    return out;
}

// The first IPv6 gateway among the adapter's: only these records list one.
std::string FirstIpv6Gateway(const IP_ADAPTER_ADDRESSES& a) {
    for (const IP_ADAPTER_GATEWAY_ADDRESS_LH* g = a.FirstGatewayAddress; g; g = g->Next) {
        const SOCKET_ADDRESS& s = g->Address;
        if (s.lpSockaddr && s.lpSockaddr->sa_family == AF_INET6 &&
            s.iSockaddrLength >= static_cast<INT>(sizeof(sockaddr_in6)))
            return Ipv6Text(*reinterpret_cast<const sockaddr_in6*>(s.lpSockaddr));
    }
    return {};
}

// From the adapters' address records: the descriptions in the wide form the
// system keeps (the adapter records' own are in the system's ANSI code page,
// which need not be the program's: localized descriptions would turn to "?"),
// and the IPv6 default gateway, which the adapter records lack.
void TakeAddressRecords(std::vector<AdapterInfo>& adapters) {
    std::vector<unsigned char> buffer;
    const ULONG flags = GAA_FLAG_SKIP_UNICAST | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST |
                        GAA_FLAG_SKIP_DNS_SERVER | GAA_FLAG_INCLUDE_GATEWAYS;
    ULONG size = 0;
    DWORD r = GetAdaptersAddresses(AF_UNSPEC, flags, nullptr, nullptr, &size);
    for (int attempt = 0; r == ERROR_BUFFER_OVERFLOW && attempt < kReadAttempts; ++attempt) {
        buffer.assign(size, 0);
        r = GetAdaptersAddresses(AF_UNSPEC, flags, nullptr,
                                 reinterpret_cast<PIP_ADAPTER_ADDRESSES>(buffer.data()), &size);
    }
    if (r != NO_ERROR || buffer.empty())
        return; // the records' own descriptions stay, and no IPv6 gateway is known
    for (auto* a = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data()); a; a = a->Next) {
        if (!a->AdapterName)
            continue;
        for (AdapterInfo& info : adapters) {
            if (info.AdapterName != a->AdapterName)
                continue;
            info.Ipv6Gateway = FirstIpv6Gateway(*a);
            // The record's field holds 131 bytes and its NUL.
            if (!a->Description)
                continue;
            if (std::string wide = FromWide(a->Description, MAX_ADAPTER_DESCRIPTION_LENGTH + 3);
                !wide.empty())
                info.Description = std::move(wide);
        }
    }
}

// The 64-bit rows' mark for a link speed the system does not know.
constexpr ULONG64 kLinkSpeedUnknown = ~ULONG64{0};
// dwOperStatus values of the 32-bit row.
constexpr uint32_t kNonOperational = 0;
constexpr uint32_t kDisconnected = 2;
constexpr uint32_t kOperational = 5;

// The status line's value from the 64-bit row: up is operational; a link
// without its medium (a cable pulled, a wireless network lost) is
// disconnected, which the status line tells apart by the interface type;
// anything else is not operational.
uint32_t OperStatusOf(const MIB_IF_ROW2& row) {
    if (row.OperStatus == IfOperStatusUp)
        return kOperational;
    if (row.MediaConnectState == MediaConnectStateDisconnected)
        return kDisconnected;
    return kNonOperational;
}

// Hands the 64-bit table back to the system however the read ends.
struct MibTableFree {
    WinIpHelper::FreeMibTableFn free;
    void operator()(MIB_IF_TABLE2* table) const { free(table); }
};

void Convert(const MIB_IFROW& from, IfRow& to) {
    to.dwIndex = from.dwIndex;
    to.dwType = from.dwType;
    to.ReceiveLinkSpeed = from.dwSpeed;
    to.dwOperStatus = from.dwOperStatus;
    to.InOctets = from.dwInOctets;
    to.OutOctets = from.dwOutOctets;
    to.InterfaceGuid = {};
    // The text ends at its first NUL or at the field's end; dwDescrLen is not
    // trusted (it may or may not count the NUL).
    const auto* descr = reinterpret_cast<const char*>(from.bDescr);
    const std::size_t len = strnlen(descr, std::min<std::size_t>(MAXLEN_IFDESCR, kMaxDescrLen));
    std::memcpy(to.bDescr.data(), descr, len);
    std::fill(to.bDescr.begin() + static_cast<std::ptrdiff_t>(len), to.bDescr.end(), '\0');
    to.dwDescrLen = static_cast<uint32_t>(len);
}

// The description in the ANSI code page, as the 32-bit row has it: at most
// kMaxDescrLen bytes, cut before a character that would not fit whole.
void ConvertDescription(const WCHAR* text, IfRow& to) {
    int wide = static_cast<int>(wcsnlen(text, IF_MAX_STRING_SIZE + 1));
    int len = 0;
    while (wide > 0) {
        len = WideCharToMultiByte(CP_ACP, 0, text, wide, to.bDescr.data(),
                                  static_cast<int>(kMaxDescrLen), nullptr, nullptr);
        if (len > 0 || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            break;
        --wide;
    }
    len = std::max(len, 0);
    std::fill(to.bDescr.begin() + len, to.bDescr.end(), '\0');
    to.dwDescrLen = static_cast<uint32_t>(strnlen(to.bDescr.data(), kMaxDescrLen));
}

void Convert(const MIB_IF_ROW2& from, IfRow& to) {
    to.dwIndex = from.InterfaceIndex;
    to.dwType = from.Type;
    to.ReceiveLinkSpeed = from.ReceiveLinkSpeed == kLinkSpeedUnknown ? 0 : from.ReceiveLinkSpeed;
    to.dwOperStatus = OperStatusOf(from);
    to.InOctets = from.InOctets;
    to.OutOctets = from.OutOctets;
    static_assert(sizeof from.InterfaceGuid == sizeof to.InterfaceGuid);
    std::memcpy(to.InterfaceGuid.data(), &from.InterfaceGuid, sizeof from.InterfaceGuid);
    ConvertDescription(from.Description, to);
}

// The two-call pattern: size query, then the read into a buffer of that size.
template <typename Call>
uint32_t ReadSized(std::vector<unsigned char>& buffer, uint32_t overflowCode, Call call) {
    ULONG size = 0;
    DWORD r = call(nullptr, &size);
    for (int attempt = 0; r == overflowCode && attempt < kReadAttempts; ++attempt) {
        buffer.assign(size, 0);
        r = call(buffer.data(), &size);
    }
    return r;
}

} // namespace

WinIpHelper::Table2Calls WinIpHelper::SystemTable2Calls() {
    Table2Calls calls;
    HMODULE iphlpapi = GetModuleHandleA("iphlpapi.dll");
    if (!iphlpapi)
        return calls;
    const FARPROC get = GetProcAddress(iphlpapi, "GetIfTable2");
    const FARPROC free = GetProcAddress(iphlpapi, "FreeMibTable");
    if (!get || !free)
        return calls;
    calls.getIfTable2 = reinterpret_cast<GetIfTable2Fn>(reinterpret_cast<void (*)()>(get));
    calls.freeMibTable = reinterpret_cast<FreeMibTableFn>(reinterpret_cast<void (*)()>(free));
    return calls;
}

WinIpHelper::WinIpHelper(GetIfTableFn getIfTable, Table2Calls table2)
    : getIfTable_(getIfTable), table2_(table2) {
    if (!table2_.getIfTable2 || !table2_.freeMibTable)
        table2_ = {};
    if (!Reads64())
        AllocateTableBuffer();
}

void WinIpHelper::AllocateTableBuffer() {
    if (ifBuffer_.empty())
        ifBuffer_.resize(offsetof(MIB_IFTABLE, table) + MaxInterfaceRows * sizeof(MIB_IFROW));
}

uint32_t WinIpHelper::GetIfTable(IfTable& table) {
    if (table2_.getIfTable2) {
        const uint32_t r = ReadTable2(table);
        if (r != ERROR_NOT_SUPPORTED)
            return r;
        // The system has the call but not the table: the 32-bit one from now on.
        table2_ = {};
    }
    return ReadTable(table);
}

uint32_t WinIpHelper::ReadTable2(IfTable& table) {
    PMIB_IF_TABLE2 raw = nullptr;
    const DWORD r = table2_.getIfTable2(&raw);
    if (r != NO_ERROR)
        return r;
    if (!raw)
        return ERROR_INVALID_DATA;
    const std::unique_ptr<MIB_IF_TABLE2, MibTableFree> held(raw, {table2_.freeMibTable});
    const uint32_t n = raw->NumEntries;
    table.rows.resize(n);
    for (uint32_t i = 0; i < n; ++i)
        Convert(raw->Table[i], table.rows[i]);
    // The 64-bit table comes in no promised order; rows stand by index as
    // the sorted 32-bit table has them.
    std::sort(table.rows.begin(), table.rows.end(),
              [](const IfRow& a, const IfRow& b) { return a.dwIndex < b.dwIndex; });
    table.dwNumEntries = n;
    table.Counters64 = true;
    return NO_ERROR;
}

uint32_t WinIpHelper::ReadTable(IfTable& table) {
    AllocateTableBuffer();
    DWORD r = ERROR_INSUFFICIENT_BUFFER;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        ULONG size = static_cast<ULONG>(ifBuffer_.size());
        r = getIfTable_(reinterpret_cast<PMIB_IFTABLE>(ifBuffer_.data()), &size, TRUE);
        // More interfaces than room: grow (only then is anything allocated)
        // and read again, instead of failing every second from now on.
        if (r != ERROR_INSUFFICIENT_BUFFER || size <= ifBuffer_.size())
            break;
        ifBuffer_.resize(size + 8 * sizeof(MIB_IFROW));
    }
    if (r != NO_ERROR)
        return r;

    const auto* raw = reinterpret_cast<const MIB_IFTABLE*>(ifBuffer_.data());
    // Never believe a count the buffer cannot hold.
    const std::size_t room = (ifBuffer_.size() - offsetof(MIB_IFTABLE, table)) / sizeof(MIB_IFROW);
    const auto n = static_cast<uint32_t>(std::min<std::size_t>(raw->dwNumEntries, room));
    table.rows.resize(n);
    for (uint32_t i = 0; i < n; ++i)
        Convert(raw->table[i], table.rows[i]);
    table.dwNumEntries = n;
    table.Counters64 = false;
    return NO_ERROR;
}

uint32_t WinIpHelper::GetAdaptersInfo(std::vector<AdapterInfo>& adapters) {
    std::vector<unsigned char> buffer;
    const uint32_t r = ReadSized(buffer, ERROR_BUFFER_OVERFLOW, [](unsigned char* b, ULONG* size) {
        return ::GetAdaptersInfo(reinterpret_cast<PIP_ADAPTER_INFO>(b), size);
    });
    adapters.clear();
    if (r != NO_ERROR || buffer.empty())
        return r;
    for (auto* a = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data()); a; a = a->Next) {
        AdapterInfo info;
        info.AdapterName = Text(a->AdapterName);
        info.Description = Text(a->Description);
        info.AddressLength = std::min<uint32_t>(a->AddressLength, MAX_ADAPTER_ADDRESS_LENGTH);
        std::copy(a->Address, a->Address + info.AddressLength, info.Address.begin());
        info.Index = a->Index;
        info.Type = a->Type;
        info.DhcpEnabled = a->DhcpEnabled;
        info.IpAddressList = Addresses(a->IpAddressList);
        info.GatewayList = Addresses(a->GatewayList);
        info.DhcpServer = Addresses(a->DhcpServer);
        adapters.push_back(std::move(info));
    }
    TakeAddressRecords(adapters);
    return NO_ERROR;
}

uint32_t WinIpHelper::GetNetworkParams(NetworkParams& params) {
    std::vector<unsigned char> buffer;
    const uint32_t r = ReadSized(buffer, ERROR_BUFFER_OVERFLOW, [](unsigned char* b, ULONG* size) {
        return ::GetNetworkParams(reinterpret_cast<PFIXED_INFO>(b), size);
    });
    if (r != NO_ERROR)
        return r;
    if (buffer.size() < sizeof(FIXED_INFO))
        return ERROR_INVALID_DATA;
    const auto* info = reinterpret_cast<const FIXED_INFO*>(buffer.data());
    params.HostName = Text(info->HostName);
    params.DomainName = Text(info->DomainName);
    return NO_ERROR;
}

uint32_t WinIpHelper::GetDefaultRoutes(std::vector<DefaultRoute>& routes) {
    routes.clear();
    std::vector<unsigned char> buffer;
    const uint32_t r =
        ReadSized(buffer, ERROR_INSUFFICIENT_BUFFER, [](unsigned char* b, ULONG* size) {
            return ::GetIpForwardTable(reinterpret_cast<PMIB_IPFORWARDTABLE>(b), size, FALSE);
        });
    // No route at all is no default route, not a failure.
    if (r == ERROR_NO_DATA)
        return NO_ERROR;
    if (r != NO_ERROR)
        return r;
    if (buffer.size() < offsetof(MIB_IPFORWARDTABLE, table))
        return ERROR_INVALID_DATA;
    const auto* raw = reinterpret_cast<const MIB_IPFORWARDTABLE*>(buffer.data());
    // Never believe a count the buffer cannot hold.
    const std::size_t room =
        (buffer.size() - offsetof(MIB_IPFORWARDTABLE, table)) / sizeof(MIB_IPFORWARDROW);
    const std::size_t n = std::min<std::size_t>(raw->dwNumEntries, room);
    for (std::size_t i = 0; i < n; ++i) {
        const MIB_IPFORWARDROW& row = raw->table[i];
        if (row.dwForwardDest == 0 && row.dwForwardMask == 0)
            routes.push_back({row.dwForwardIfIndex, row.dwForwardMetric1});
    }
    return NO_ERROR;
}

} // namespace pg
