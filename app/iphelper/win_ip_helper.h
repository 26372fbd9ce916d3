#pragma once
// The IP Helper reads over iphlpapi, converted into the portable records.
#include "core/traffic/ip_helper.h"

#include <windows.h>

#include <iphlpapi.h>

#include <cstdint>
#include <vector>

namespace pg {

class WinIpHelper : public IpHelper {
  public:
    using GetIfTableFn = DWORD(WINAPI*)(PMIB_IFTABLE, PULONG, BOOL);

    // `getIfTable` is iphlpapi's unless a test hands in its own.
    explicit WinIpHelper(GetIfTableFn getIfTable = ::GetIfTable);

    uint32_t GetIfTable(IfTable& table) override;
    uint32_t GetAdaptersInfo(std::vector<AdapterInfo>& adapters) override;
    uint32_t GetNetworkParams(NetworkParams& params) override;

    // Bytes offered to GetIfTable: room for 128 rows at first, more once the
    // system asked for more.
    std::size_t IfTableBufferSize() const { return ifBuffer_.size(); }

  private:
    GetIfTableFn getIfTable_;
    std::vector<unsigned char> ifBuffer_;
};

} // namespace pg
