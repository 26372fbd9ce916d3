/*
 * Runs the helper and the clock against the live system, so the checks are relations that hold on
 * any machine, such as order, limits and growth, rather than fixed values. Known traffic comes
 * from datagrams sent to the loopback address: a test reads the table, sends, reads again and
 * compares the loopback row's counters. The sampling test takes the same path through the store,
 * where the table must be filled before the reset and the reset must precede the tick. The last
 * test holds the helper's rows against the system's own 32-bit table.
 */
#include "app/iphelper/system_clock.h"
#include "app/iphelper/win_ip_helper.h"
#include "core/traffic/sampling.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace pg {
namespace {

constexpr uint32_t kLoopbackType = 24; // MIB_IF_TYPE_LOOPBACK

// Gives the row's position in the table, not its interface index; the first loopback row wins, and
// nullopt means there is none.
std::optional<std::size_t> LoopbackPosition(const IfTable& t) {
    for (uint32_t i = 0; i < t.dwNumEntries; ++i) {
        if (t.Row(i).dwType == kLoopbackType)
            return i;
    }
    return std::nullopt;
}

// Sends `count` datagrams of `size` bytes to a socket of our own on 127.0.0.1.
void SendLoopback(int count, int size) {
    WSADATA wsa;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &wsa), 0);
    SOCKET rx = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    SOCKET tx = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    ASSERT_NE(rx, INVALID_SOCKET);
    ASSERT_NE(tx, INVALID_SOCKET);
    // The port stays 0, so bind picks a free one. getsockname then writes it into the same addr,
    // which is what sendto aims at.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(rx, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    int len = sizeof addr;
    ASSERT_EQ(getsockname(rx, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    // Nothing reads from rx: a UDP send does not wait for a reader, and the interface counts the
    // datagrams all the same.
    std::vector<char> payload(static_cast<std::size_t>(size), 'p');
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(
            sendto(tx, payload.data(), size, 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr),
            size);
    }
    closesocket(tx);
    closesocket(rx);
    WSACleanup();
}

TEST(WinIpHelper, InterfaceTableIsSortedAndHasTheLoopbackRow) {
    WinIpHelper ip;
    IfTable t;
    ASSERT_EQ(ip.GetIfTable(t), 0u);
    ASSERT_GE(t.dwNumEntries, 1u);
    ASSERT_EQ(t.rows.size(), t.dwNumEntries);
    // Strictly less, so a duplicate index fails as well as a wrong order.
    for (uint32_t i = 1; i < t.dwNumEntries; ++i)
        EXPECT_LT(t.Row(i - 1).dwIndex, t.Row(i).dwIndex) << "row " << i;
    const auto lo = LoopbackPosition(t);
    ASSERT_TRUE(lo.has_value());
    for (uint32_t i = 0; i < t.dwNumEntries; ++i) {
        const IfRow& r = t.Row(i);
        EXPECT_LE(r.dwDescrLen, kMaxDescrLen);
        EXPECT_EQ(std::memchr(r.bDescr.data(), '\0', r.dwDescrLen), nullptr)
            << "the length ends at the first NUL";
    }
    EXPECT_GT(t.Row(static_cast<uint32_t>(*lo)).dwDescrLen, 0u);
}

TEST(WinIpHelper, LoopbackCountersGrowWithLoopbackTraffic) {
    WinIpHelper ip;
    IfTable before, after;
    ASSERT_EQ(ip.GetIfTable(before), 0u);
    const auto lo = LoopbackPosition(before);
    ASSERT_TRUE(lo.has_value());
    SendLoopback(200, 1000);
    ASSERT_EQ(ip.GetIfTable(after), 0u);
    // An interface that came or went between the reads could shift the rows, and the counters
    // compared below would belong to different interfaces.
    ASSERT_EQ(LoopbackPosition(after), lo);
    const IfRow& a = before.Row(static_cast<uint32_t>(*lo));
    const IfRow& b = after.Row(static_cast<uint32_t>(*lo));
    // 200 datagrams of 1000 bytes are 200000 bytes of payload. Headers and other programs' traffic
    // only add to that, hence a lower bound. Loopback traffic leaves and arrives on the same
    // interface, so both directions grow.
    EXPECT_GE(b.InOctets - a.InOctets, 200u * 1000);
    EXPECT_GE(b.OutOctets - a.OutOctets, 200u * 1000);
}

TEST(WinIpHelper, SamplingTheRealTableSeesLoopbackTraffic) {
    WinIpHelper ip;
    SystemClock clock;
    TrafficStore store;
    store.RefreshPeriod = 1000;
    // A counter still at 0 gives rate 0 by rule (a fresh namespace's loopback).
    SendLoopback(1, 100);
    ASSERT_EQ(ip.GetIfTable(store.InterfaceTable), 0u);
    Sampler sampler(ip, clock);
    const TickOutcome reset = sampler.Reset(store);
    ASSERT_EQ(reset.error, 0u);
    ASSERT_FALSE(reset.failed);
    const auto lo = LoopbackPosition(store.InterfaceTable);
    ASSERT_TRUE(lo.has_value());
    // The slot must be among the sampled ones before its statistics are read.
    ASSERT_LT(*lo, store.SampledSlots());
    EXPECT_EQ(store.AdapterStats[*lo].RateIn, 0u) << "nothing but the reset sample yet";

    SendLoopback(100, 1200);
    const TickOutcome o = sampler.Tick(store);
    ASSERT_EQ(o.error, 0u);
    EXPECT_TRUE(o.redraw);
    // 100 datagrams of 1200 bytes make at least 120000 bytes since the reset.
    EXPECT_GE(store.AdapterStats[*lo].RateIn, 100u * 1200);
    EXPECT_GE(store.AdapterStats[*lo].PeakOut, 100u * 1200);
    // Entry 0 of the history holds the sample just taken, so it must equal the counter in the
    // store's table.
    EXPECT_EQ(store.History.At(0, *lo).InOctets, store.InterfaceTable.Row(*lo).InOctets);
}

TEST(WinIpHelper, AdapterInfoMatchesTheInterfaceTableOrSaysThereIsNone) {
    WinIpHelper ip;
    std::vector<AdapterInfo> adapters;
    const uint32_t r = ip.GetAdaptersInfo(adapters);
    // A machine without adapters to report is no failure; then the list must be empty and there is
    // nothing to match.
    ASSERT_TRUE(r == 0 || r == kErrorNoData || r == kErrorNotSupported) << r;
    if (r != 0) {
        EXPECT_TRUE(adapters.empty());
        return;
    }
    ASSERT_FALSE(adapters.empty());
    IfTable t;
    ASSERT_EQ(ip.GetIfTable(t), 0u);
    for (const AdapterInfo& a : adapters) {
        const bool found = std::any_of(t.rows.begin(), t.rows.end(),
                                       [&](const IfRow& row) { return row.dwIndex == a.Index; });
        EXPECT_TRUE(found) << "adapter index " << a.Index << " has an interface row";
        // The system's field has 132 bytes, which leaves 131 characters before the NUL.
        EXPECT_LE(a.Description.size(), 131u);
        EXPECT_LE(a.AddressLength, 8u);
        for (const auto* list : {&a.IpAddressList, &a.GatewayList, &a.DhcpServer}) {
            for (const IpAddrString& s : *list) {
                // 15 characters are the longest dotted address, as in 255.255.255.255.
                EXPECT_LE(s.IpAddress.size(), 15u);
                EXPECT_LE(s.IpMask.size(), 15u);
            }
        }
    }
}

TEST(WinIpHelper, NetworkParamsGiveTheHostName) {
    WinIpHelper ip;
    NetworkParams p;
    ASSERT_EQ(ip.GetNetworkParams(p), 0u);
    EXPECT_FALSE(p.HostName.empty());
    EXPECT_LE(p.HostName.size(), 131u);
    EXPECT_LE(p.DomainName.size(), 131u);
    // A name copied with the whole field, not up to its end, would carry NULs inside.
    EXPECT_EQ(p.HostName.find('\0'), std::string::npos);
}

TEST(SystemClock, WallClockIsLocalDayCountAndTicksNeverGoBack) {
    SystemClock clock;
    TIME_ZONE_INFORMATION tz;
    const DWORD zone = GetTimeZoneInformation(&tz);
    // Bias is in minutes and is what must be added to local time to get UTC, so it is subtracted
    // below. One hour east of Greenwich it is -60, which moves the day count on by 60 / 1440 of a
    // day. Where the zone has no daylight rule, Bias alone counts.
    LONG bias = tz.Bias;
    if (zone == TIME_ZONE_ID_DAYLIGHT)
        bias += tz.DaylightBias;
    else if (zone == TIME_ZONE_ID_STANDARD)
        bias += tz.StandardBias;
    // Seconds since 1970 to days since 1899-12-30, shifted into local time.
    const double expected = static_cast<double>(std::time(nullptr)) / 86400.0 + 25569.0 -
                            static_cast<double>(bias) / 1440.0;
    // Five seconds of room, as the two clocks are read one after the other and std::time gives
    // whole seconds.
    EXPECT_NEAR(clock.NowDayCount(), expected, 5.0 / 86400);
    uint64_t last = clock.MonotonicMs();
    for (int i = 0; i < 1000; ++i) {
        const uint64_t now = clock.MonotonicMs();
        // Equal readings are allowed: many calls fit into one millisecond.
        ASSERT_GE(now, last);
        last = now;
    }
}

} // namespace
} // namespace pg

namespace pg {
namespace {

// Against the 32-bit table of iphlpapi itself with room for any count: our
// read (from the 64-bit table) lists the same interfaces in the same order
// with the same type, description and speed, up where they are up, also beyond 128 rows
// (tests/win/traffic/many_interfaces.sh runs this with 131, some up, some
// without carrier, some down, in a namespace of its own where counters
// hardly move: there our counters, read after the others, are theirs modulo
// 2^32 or at most a few packets on).
TEST(WinIpHelper, ReadsEveryRowOfTheSystemTable) {
    // Four bytes for the count and room for 4096 rows, so one call is enough.
    std::vector<unsigned char> big(4 + 4096 * sizeof(MIB_IFROW));
    ULONG size = static_cast<ULONG>(big.size());
    // The global function, not the helper's method. TRUE asks for rows sorted by index, without
    // which comparing them by position would mean nothing.
    ASSERT_EQ(::GetIfTable(reinterpret_cast<PMIB_IFTABLE>(big.data()), &size, TRUE), 0u);
    const auto* raw = reinterpret_cast<const MIB_IFTABLE*>(big.data());

    WinIpHelper ip;
    EXPECT_TRUE(ip.Reads64()) << "the system has GetIfTable2";
    IfTable t;
    ASSERT_EQ(ip.GetIfTable(t), 0u);
    EXPECT_TRUE(t.Counters64);
    // The loop below indexes both tables with one counter, so it may run only when the counts
    // agree.
    ASSERT_EQ(t.dwNumEntries, raw->dwNumEntries);
    // The variable's presence marks the quiet namespace; elsewhere the counters may move too far
    // between the two reads to be compared.
    const bool quiet = std::getenv("PG_EXPECT_MIN_ROWS") != nullptr;
    for (uint32_t i = 0; i < t.dwNumEntries; ++i) {
        const IfRow& row = t.Row(i);
        const MIB_IFROW& old = raw->table[i];
        EXPECT_EQ(row.dwIndex, old.dwIndex) << "row " << i;
        EXPECT_EQ(row.dwType, old.dwType) << "row " << i;
        // Up where the 32-bit table says operational; otherwise the 64-bit
        // row may tell a link without its medium apart (Wine's 32-bit table
        // gives every interface that is not up 0).
        EXPECT_EQ(row.dwOperStatus == 5, old.dwOperStatus == 5) << "row " << i;
        if (row.dwOperStatus != 5) {
            EXPECT_TRUE(row.dwOperStatus == 0 || row.dwOperStatus == 2) << "row " << i;
        }
        EXPECT_EQ(row.ReceiveLinkSpeed, old.dwSpeed) << "row " << i;
        // strnlen stops at the field's end, since a description that fills the field has no NUL.
        const std::string oldDescr(
            reinterpret_cast<const char*>(old.bDescr),
            strnlen(reinterpret_cast<const char*>(old.bDescr), sizeof old.bDescr));
        EXPECT_EQ(std::string(row.bDescr.data()), oldDescr) << "row " << i;
        if (quiet) {
            // The cast keeps the difference modulo 2^32, so a 64-bit counter past the wrap still
            // compares. Ours at 4294967400 against theirs at 100 differs by 4294967300, which the
            // cast turns into 4.
            EXPECT_LT(static_cast<uint32_t>(row.InOctets - old.dwInOctets), 4096u) << "row " << i;
            EXPECT_LT(static_cast<uint32_t>(row.OutOctets - old.dwOutOctets), 4096u) << "row " << i;
        }
    }
    // The variable's value is the least number of rows to find, so a run meant for many interfaces
    // cannot pass on a few.
    if (const char* want = std::getenv("PG_EXPECT_MIN_ROWS")) {
        EXPECT_GE(t.dwNumEntries, static_cast<uint32_t>(std::atoi(want)));
    }
}

} // namespace
} // namespace pg
