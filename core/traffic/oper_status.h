#pragma once
// The 64-bit interface row states its operation as IF_OPER_STATUS (1 up,
// 2 down, 3 testing, 4 unknown, 5 dormant, 6 not present, 7 lower layer
// down) beside a media-connect state (0 unknown, 1 connected, 2
// disconnected); the program's texts read the 32-bit row's numbers.
#include <cstdint>

namespace pg {

// The 32-bit row's dwOperStatus for the same interface: 5 operational when
// up, 3 connecting when dormant, 2 disconnected when the medium is, 0
// non-operational otherwise.
uint32_t OperStatusOfRow2(uint32_t operStatus, uint32_t mediaConnectState);

} // namespace pg
