// pg_rebuild_floor: the IP Helper calls of one adapter-list rebuild, and
// nothing else, again and again: the network parameters (for the caption),
// the interface table and the adapters. A soak runs it beside the program
// to tell a growth of Wine's own, below these calls, from one of ours.
//
//   pg_rebuild_floor SECONDS PERIOD_MS [params|table|adapters]...   (default: all three)
// Prints the number of rounds at the end.
#include <windows.h>
#include <winsock2.h>

#include <ws2ipdef.h>

#include <iphlpapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The size asked first, then the call again with that much room: as the
// program does.
template <typename Call> void TwoStep(Call call) {
    ULONG size = 0;
    std::vector<unsigned char> buffer(1);
    if (call(buffer.data(), &size) == ERROR_BUFFER_OVERFLOW) {
        buffer.assign(size, 0);
        call(buffer.data(), &size);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 1;
    const ULONGLONG seconds = std::strtoull(argv[1], nullptr, 10);
    const DWORD period = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10));
    bool params = argc == 3, table = argc == 3, adapters = argc == 3;
    for (int i = 3; i < argc; ++i) {
        params = params || std::strcmp(argv[i], "params") == 0;
        table = table || std::strcmp(argv[i], "table") == 0;
        adapters = adapters || std::strcmp(argv[i], "adapters") == 0;
    }
    const ULONGLONG end = GetTickCount64() + seconds * 1000;
    long rounds = 0;
    while (GetTickCount64() < end) {
        if (params)
            TwoStep([](unsigned char* b, ULONG* size) {
                return GetNetworkParams(reinterpret_cast<PFIXED_INFO>(b), size);
            });
        if (table) {
            PMIB_IF_TABLE2 t = nullptr;
            if (GetIfTable2(&t) == NO_ERROR && t)
                FreeMibTable(t);
        }
        if (adapters)
            TwoStep([](unsigned char* b, ULONG* size) {
                return GetAdaptersInfo(reinterpret_cast<PIP_ADAPTER_INFO>(b), size);
            });
        ++rounds;
        Sleep(period);
    }
    std::printf("%ld rounds\n", rounds);
    return 0;
}
