#pragma once
// Work the floor program does beside its reads, once per tick: none in the
// plain floor, the panel repaint in the repaint floor.
#include <windows.h>
#include <winsock2.h>

#include <ws2ipdef.h>

#include <iphlpapi.h>

#include <memory>

namespace pg::floor {

class Extra {
  public:
    virtual ~Extra() = default;
    virtual void Tick(const MIB_IF_TABLE2& table) = 0;
};

std::unique_ptr<Extra> MakeExtra();

} // namespace pg::floor
