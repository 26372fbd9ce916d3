/*
 * Collects the adapters' gateways once, at construction, and hands them to watch_, which each Tick
 * then drives with the current time, so a gateway that appears later gets no requests.
 */
#include "floor_echo.h"

// clang-format off
#include <winsock2.h>
#include <iphlpapi.h>
// clang-format on

#include <string>
#include <vector>

namespace pg::floor {

FloorEcho::FloorEcho() {
    ULONG size = 0;
    GetAdaptersInfo(nullptr, &size);
    std::vector<unsigned char> buffer(size ? size : 1);
    auto* info = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
    std::vector<EchoTarget> targets;
    if (size && GetAdaptersInfo(info, &size) == NO_ERROR) {
        for (const IP_ADAPTER_INFO* a = info; a; a = a->Next) {
            const std::string gateway = a->GatewayList.IpAddress.String;
            if (!gateway.empty() && gateway != "0.0.0.0")
                targets.push_back({a->Index, a->Description, "", gateway, "", false});
        }
    }
    watch_.SetTargets(targets);
}

void FloorEcho::Tick() {
    watch_.Tick(GetTickCount64(), *this);
}

} // namespace pg::floor
