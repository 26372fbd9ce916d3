#pragma once
// The IP Helper reads over iphlpapi, converted into the portable records.
#include "core/traffic/ip_helper.h"

#include <windows.h>
#include <winsock2.h>

// MIB_IF_ROW2 and GetIfTable2 are declared only with ws2ipdef.h first.
#include <ws2ipdef.h>
#include <ws2tcpip.h>

#include <iphlpapi.h>

#include <cstdint>
#include <vector>

namespace pg {

class WinIpHelper : public IpHelper {
  public:
    using GetIfTableFn = DWORD(WINAPI*)(PMIB_IFTABLE, PULONG, BOOL);
    using GetIfTable2Fn = DWORD(WINAPI*)(PMIB_IF_TABLE2*);
    using FreeMibTableFn = VOID(WINAPI*)(PVOID);
    // The 64-bit table read; both null where the system has none.
    struct Table2Calls {
        GetIfTable2Fn getIfTable2 = nullptr;
        FreeMibTableFn freeMibTable = nullptr;
    };
    // iphlpapi's GetIfTable2 and FreeMibTable, found at run time.
    static Table2Calls SystemTable2Calls();

    // The calls are iphlpapi's unless a test hands in its own.
    explicit WinIpHelper(GetIfTableFn getIfTable = ::GetIfTable,
                         Table2Calls table2 = SystemTable2Calls());

    // GetIfTable2's rows, sorted by interface index; GetIfTable's where the
    // system lacks it or answers that it is not supported (from then on).
    uint32_t GetIfTable(IfTable& table) override;
    uint32_t GetAdaptersInfo(std::vector<AdapterInfo>& adapters) override;
    uint32_t GetNetworkParams(NetworkParams& params) override;
    uint32_t GetDefaultRoutes(std::vector<DefaultRoute>& routes) override;

    // Bytes offered to GetIfTable: room for 128 rows at first, more once the
    // system asked for more; none while GetIfTable2 answers.
    std::size_t IfTableBufferSize() const { return ifBuffer_.size(); }
    // Whether the reads go to GetIfTable2.
    bool Reads64() const { return table2_.getIfTable2 != nullptr; }

  private:
    uint32_t ReadTable2(IfTable& table);
    uint32_t ReadTable(IfTable& table);
    void AllocateTableBuffer();

    GetIfTableFn getIfTable_;
    Table2Calls table2_;
    std::vector<unsigned char> ifBuffer_;
};

} // namespace pg
