/*
 * Translates the 64-bit row's status pair into the 32-bit row's numbers; the first matching test
 * decides.
 */
#include "core/traffic/oper_status.h"

namespace pg {

namespace {
constexpr uint32_t kIfOperStatusUp = 1;
constexpr uint32_t kIfOperStatusDormant = 5;
constexpr uint32_t kMediaConnectStateDisconnected = 2;

constexpr uint32_t kNonOperational = 0;
constexpr uint32_t kDisconnected = 2;
constexpr uint32_t kConnecting = 3;
constexpr uint32_t kOperational = 5;
} // namespace

uint32_t OperStatusOfRow2(uint32_t operStatus, uint32_t mediaConnectState) {
    if (operStatus == kIfOperStatusUp)
        return kOperational;
    if (operStatus == kIfOperStatusDormant)
        return kConnecting;
    // The medium counts only when neither up nor dormant matched: (1, 2) still gives 5, while (2,
    // 2) gives 2.
    if (mediaConnectState == kMediaConnectStateDisconnected)
        return kDisconnected;
    return kNonOperational;
}

} // namespace pg
