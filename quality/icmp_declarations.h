#pragma once
// What the echo ports call that not every SDK declares: include after
// <iphlpapi.h> and <icmpapi.h>.
#include <cstddef>

// Exported by iphlpapi since Windows Vista.
extern "C" DWORD WINAPI IcmpSendEcho2Ex(HANDLE IcmpHandle, HANDLE Event, FARPROC ApcRoutine,
                                        PVOID ApcContext, IPAddr SourceAddress,
                                        IPAddr DestinationAddress, LPVOID RequestData,
                                        WORD RequestSize, PIP_OPTION_INFORMATION RequestOptions,
                                        LPVOID ReplyBuffer, DWORD ReplySize, DWORD Timeout);

namespace pg::quality {

// The reply Icmp6ParseReplies leaves in the buffer: the address block is
// byte-packed, the status follows it.
#pragma pack(push, 1)
struct Ipv6AddressEx {
    USHORT Port;
    ULONG FlowInfo;
    USHORT Address[8];
    ULONG ScopeId;
};
#pragma pack(pop)
struct Icmpv6EchoReply {
    Ipv6AddressEx Address;
    ULONG Status;
    unsigned int RoundTripTime;
};
static_assert(offsetof(Icmpv6EchoReply, Status) == 28);

} // namespace pg::quality
