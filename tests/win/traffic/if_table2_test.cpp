// GetIfTable2 answers scripted at the iphlpapi boundary: the 64-bit rows as
// the program sees them, and the fall back to GetIfTable where the system
// has no 64-bit table.
#include "app/iphelper/win_ip_helper.h"
#include "core/text/adapter_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

namespace pg {
namespace {

// One interface as a test scripts it. The tests fill it by position, so the order of the members
// is part of their tables; speed becomes the receive speed.
struct FakeRow2 {
    NET_IFINDEX index;
    ULONG64 in, out, speed;
    IF_OPER_STATUS oper;
    NET_IF_MEDIA_CONNECT_STATE media;
    std::wstring descr;
};

// What the fakes answer and what they were asked. error applies to the 64-bit table alone; the
// 32-bit fake does not look at it.
struct FakeSystem2 {
    DWORD error = NO_ERROR;
    std::vector<FakeRow2> rows;
    int calls = 0, frees = 0, table1Calls = 0;
    void* handedOut = nullptr; // the table not yet freed
    bool wrongFree = false;
    std::vector<NET_IFINDEX> wireless; // rows of type IF_TYPE_IEEE80211, the rest Ethernet
    ULONG claimed = 0;                 // nonzero: the table says it has this many rows
};
// Global because the fakes are plain functions with no parameter to carry state. Each test starts
// by assigning a fresh FakeSystem2, or counts from the test before would leak in.
FakeSystem2 g_sys2;

DWORD WINAPI FakeGetIfTable2(PMIB_IF_TABLE2* table) {
    ++g_sys2.calls;
    *table = nullptr;
    // A failing call is counted but allocates nothing, so no free is due for it.
    if (g_sys2.error != NO_ERROR)
        return g_sys2.error;
    // offsetof takes in the padding between the count and the 8-byte aligned rows, which sizeof of
    // the count would miss. Room for at least one row keeps an empty table a whole MIB_IF_TABLE2.
    const std::size_t bytes = offsetof(MIB_IF_TABLE2, Table) +
                              std::max<std::size_t>(g_sys2.rows.size(), 1) * sizeof(MIB_IF_ROW2);
    // The zeroed memory gives the fields not set below a known value. It must come from the
    // process heap, as FakeFreeMibTable returns it there.
    auto* t = static_cast<PMIB_IF_TABLE2>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes));
    // A claimed count changes this number only, not the memory behind it.
    t->NumEntries = g_sys2.claimed ? g_sys2.claimed : static_cast<ULONG>(g_sys2.rows.size());
    for (std::size_t i = 0; i < g_sys2.rows.size(); ++i) {
        const FakeRow2& f = g_sys2.rows[i];
        MIB_IF_ROW2& r = t->Table[i];
        r.InterfaceIndex = f.index;
        const bool radio = std::find(g_sys2.wireless.begin(), g_sys2.wireless.end(), f.index) !=
                           g_sys2.wireless.end();
        r.Type = radio ? IF_TYPE_IEEE80211 : IF_TYPE_ETHERNET_CSMACD;
        r.InOctets = f.in;
        r.OutOctets = f.out;
        r.ReceiveLinkSpeed = f.speed;
        r.TransmitLinkSpeed = 1000; // never shown
        r.OperStatus = f.oper;
        r.MediaConnectState = f.media;
        r.AdminStatus = NET_IF_ADMIN_STATUS_UP;
        // Gives each row a GUID of its own that can be checked by sum: index 12 yields the bytes
        // 12 to 27.
        for (int b = 0; b < 16; ++b)
            reinterpret_cast<unsigned char*>(&r.InterfaceGuid)[b] =
                static_cast<unsigned char>(f.index + b);
        // wcsncpy writes no NUL when the text fills the limit. The field is one character longer,
        // and that last one is still zero from the allocation.
        wcsncpy(r.Description, f.descr.c_str(), IF_MAX_STRING_SIZE);
    }
    g_sys2.handedOut = t;
    *table = t;
    return NO_ERROR;
}

// A pointer other than the one handed out sets wrongFree, which stays set until the next reset.
// Clearing handedOut makes a second free of the same table count as wrong too.
VOID WINAPI FakeFreeMibTable(PVOID table) {
    ++g_sys2.frees;
    if (table != g_sys2.handedOut)
        g_sys2.wrongFree = true;
    g_sys2.handedOut = nullptr;
    HeapFree(GetProcessHeap(), 0, table);
}

DWORD WINAPI FakeGetIfTable(PMIB_IFTABLE table, PULONG size, BOOL) {
    ++g_sys2.table1Calls;
    // Follows the real call's contract: a buffer too small gets the size needed written back and
    // an error, and the caller asks again. Such a call counts in table1Calls as well.
    if (*size < sizeof(DWORD) + sizeof(MIB_IFROW)) {
        *size = sizeof(DWORD) + sizeof(MIB_IFROW);
        return ERROR_INSUFFICIENT_BUFFER;
    }
    table->dwNumEntries = 1;
    MIB_IFROW& r = table->table[0];
    std::memset(&r, 0, sizeof r);
    r.dwIndex = 4;
    r.dwType = IF_TYPE_ETHERNET_CSMACD;
    // The largest 32-bit value, so a widening through a signed type would show.
    r.dwSpeed = 4294967295u;
    r.dwOperStatus = 5;
    r.dwInOctets = 1079520426u;
    r.dwOutOctets = 77;
    // The five bytes include the NUL, and so does the length given below.
    std::memcpy(r.bDescr, "veth", 5);
    r.dwDescrLen = 5;
    return NO_ERROR;
}

const WinIpHelper::Table2Calls kFake2{FakeGetIfTable2, FakeFreeMibTable};

TEST(WinIpHelper64, RowsOfTheSixtyFourBitTableSortedByIndex) {
    g_sys2 = FakeSystem2{};
    const std::wstring longDescr(IF_MAX_STRING_SIZE, L'x');
    // The indexes come as 12, 3, 7 so that the sorting has work to do. The first count,
    // 5374487722, is 2^32 + 1079520426: cut to 32 bits it would read as 1079520426, the very count
    // the 32-bit fake gives. A speed of all ones means unknown.
    g_sys2.rows = {
        {12, 5374487722u, 9u << 30, 10000000000u, IfOperStatusUp, MediaConnectStateConnected,
         L"Fast NIC \u00e9\u00df"},
        {3, 1, 2, ~ULONG64{0}, IfOperStatusDown, MediaConnectStateDisconnected, longDescr},
        {7, 0, 0, 0, IfOperStatusDormant, MediaConnectStateUnknown, L""},
    };
    WinIpHelper ip(FakeGetIfTable, kFake2);
    EXPECT_TRUE(ip.Reads64());
    EXPECT_EQ(ip.IfTableBufferSize(), 0u) << "no 32-bit buffer while the 64-bit table answers";
    IfTable t;
    // Repeated reads show that no table is kept from one call to the next: calls and frees rise
    // together, one per read.
    for (int read = 1; read <= 3; ++read) {
        ASSERT_EQ(ip.GetIfTable(t), 0u);
        EXPECT_TRUE(t.Counters64);
        EXPECT_EQ(g_sys2.calls, read) << "one table read per call";
        EXPECT_EQ(g_sys2.frees, read) << "every table freed";
        ASSERT_EQ(t.dwNumEntries, 3u);
        EXPECT_EQ(t.Row(0).dwIndex, 3u);
        EXPECT_EQ(t.Row(1).dwIndex, 7u);
        EXPECT_EQ(t.Row(2).dwIndex, 12u);
    }
    EXPECT_FALSE(g_sys2.wrongFree);
    EXPECT_EQ(g_sys2.table1Calls, 0);

    // The system's tables are freed by now, so these values must be copies held in t.
    const IfRow& fast = t.Row(2);
    EXPECT_EQ(fast.InOctets, 5374487722u);
    EXPECT_EQ(fast.OutOctets, 9u << 30);
    EXPECT_EQ(fast.ReceiveLinkSpeed, 10000000000u) << "the receive speed, not the transmit one";
    EXPECT_EQ(fast.dwType, 6u);
    EXPECT_EQ(fast.dwOperStatus, 5u);
    EXPECT_EQ(fast.InterfaceGuid[0], 12);
    // The last byte is 12 + 15 = 27, so the GUID came over whole and in order.
    EXPECT_EQ(fast.InterfaceGuid[15], 27);
    // In the ANSI code page (1252 here): one byte per character.
    EXPECT_EQ(std::string(fast.bDescr.data()), "Fast NIC \xe9\xdf");
    // Eleven characters, eleven bytes; in UTF-8 the last two would take two bytes each and make it
    // 13.
    EXPECT_EQ(fast.dwDescrLen, 11u);

    const IfRow& unplugged = t.Row(0);
    EXPECT_EQ(unplugged.ReceiveLinkSpeed, 0u) << "an unknown speed reads as 0";
    EXPECT_EQ(unplugged.dwOperStatus, 2u) << "down without its medium: disconnected";
    // The long description is cut to kMaxDescrLen, and the string read below shows that a NUL
    // still follows it.
    EXPECT_EQ(unplugged.dwDescrLen, kMaxDescrLen);
    EXPECT_EQ(std::string(unplugged.bDescr.data()), std::string(kMaxDescrLen, 'x'));
    EXPECT_EQ(t.Row(1).dwOperStatus, 0u) << "dormant: non-operational";
    EXPECT_EQ(t.Row(1).dwDescrLen, 0u);
}

// The status line follows the 64-bit row's operational status and media
// state: a pulled cable and a lost wireless link read apart.
TEST(WinIpHelper64, StatusFromOperationalAndMediaState) {
    // oper, media and wireless are scripted; status is the number the row must carry, and text
    // what that number and the row's type must read as.
    struct Case {
        IF_OPER_STATUS oper;
        NET_IF_MEDIA_CONNECT_STATE media;
        bool wireless;
        uint32_t status;
        const char* text;
    };
    // Status 2 needs both a link that is down and a medium that is disconnected: down with the
    // medium connected gives 0. Wireless leaves the number alone and changes only the text.
    const Case cases[] = {
        {IfOperStatusUp, MediaConnectStateConnected, false, 5, "Connected"},
        {IfOperStatusUp, MediaConnectStateConnected, true, 5, "Connected"},
        {IfOperStatusDown, MediaConnectStateDisconnected, false, 2, "Network cable disconnected"},
        {IfOperStatusDown, MediaConnectStateDisconnected, true, 2, "Disconnected"},
        {IfOperStatusLowerLayerDown, MediaConnectStateDisconnected, false, 2,
         "Network cable disconnected"},
        {IfOperStatusDown, MediaConnectStateConnected, false, 0, "Not connected"},
        {IfOperStatusDormant, MediaConnectStateUnknown, true, 0, "Not connected"},
        {IfOperStatusNotPresent, MediaConnectStateUnknown, false, 0, "Not connected"},
    };
    for (const Case& c : cases) {
        g_sys2 = FakeSystem2{};
        g_sys2.rows = {{9, 1, 1, 0, c.oper, c.media, L"link"}};
        // Must name the index of the row above, as the fake looks the type up by index.
        if (c.wireless)
            g_sys2.wireless = {9};
        WinIpHelper ip(FakeGetIfTable, kFake2);
        IfTable t;
        ASSERT_EQ(ip.GetIfTable(t), 0u);
        ASSERT_EQ(t.dwNumEntries, 1u);
        EXPECT_EQ(t.Row(0).dwOperStatus, c.status) << c.oper << " " << c.media;
        EXPECT_EQ(OperStatusText(t.Row(0).dwOperStatus, t.Row(0).dwType), c.text)
            << c.oper << " " << c.media << " wireless " << c.wireless;
    }
}

// No interface at all is still a 64-bit read: the table is handed back and
// the rows are marked as 64-bit ones.
TEST(WinIpHelper64, AnEmptyTableIsFreedAndMarked) {
    g_sys2 = FakeSystem2{};
    WinIpHelper ip(FakeGetIfTable, kFake2);
    IfTable t;
    // Stale values on purpose: a read that returned early on zero rows would leave them standing.
    t.Counters64 = false;
    t.dwNumEntries = 3;
    ASSERT_EQ(ip.GetIfTable(t), 0u);
    EXPECT_EQ(t.dwNumEntries, 0u);
    EXPECT_TRUE(t.Counters64);
    EXPECT_EQ(g_sys2.frees, 1);
    EXPECT_EQ(g_sys2.handedOut, nullptr);
    EXPECT_FALSE(g_sys2.wrongFree);
    EXPECT_EQ(g_sys2.table1Calls, 0);
}

// A copy that throws (no room for the rows the table claims) still hands
// the table back.
TEST(WinIpHelper64, ATableIsFreedWhenTheCopyThrows) {
    g_sys2 = FakeSystem2{};
    // The fake allocates room for a single row, so the copy has to fail while making space for
    // 4294967295 rows, before it reads any of them.
    g_sys2.claimed = 0xFFFFFFFFu;
    WinIpHelper ip(FakeGetIfTable, kFake2);
    IfTable t;
    EXPECT_THROW(ip.GetIfTable(t), std::bad_alloc);
    EXPECT_EQ(g_sys2.frees, 1);
    EXPECT_EQ(g_sys2.handedOut, nullptr);
}

// Without the 64-bit table, or where it answers that it is not supported,
// the 32-bit one is read as before: its counters and speed widened, no GUID.
TEST(WinIpHelper64, FallsBackToTheThirtyTwoBitTable) {
    struct Case {
        const char* name;
        bool has2;
        DWORD error2;
        int calls2; // GetIfTable2 calls over three reads
    };
    for (Case c : {Case{"no GetIfTable2", false, NO_ERROR, 0},
                   Case{"not supported", true, ERROR_NOT_SUPPORTED, 1}}) {
        g_sys2 = FakeSystem2{};
        g_sys2.error = c.error2;
        // An empty Table2Calls tells the helper that the system has no such functions.
        WinIpHelper ip(FakeGetIfTable, c.has2 ? kFake2 : WinIpHelper::Table2Calls{});
        IfTable t;
        for (int read = 1; read <= 3; ++read) {
            ASSERT_EQ(ip.GetIfTable(t), 0u) << c.name;
            EXPECT_FALSE(t.Counters64) << c.name;
            ASSERT_EQ(t.dwNumEntries, 1u) << c.name;
            EXPECT_EQ(t.Row(0).InOctets, 1079520426u) << c.name;
            EXPECT_EQ(t.Row(0).OutOctets, 77u) << c.name;
            EXPECT_EQ(t.Row(0).ReceiveLinkSpeed, 4294967295u) << c.name;
            EXPECT_EQ(t.Row(0).InterfaceGuid, (std::array<uint8_t, 16>{})) << c.name;
            EXPECT_STREQ(t.Row(0).bDescr.data(), "veth") << c.name;
        }
        // Asked after the reads, because in the second case it takes the first answer to learn
        // that the table is not supported.
        EXPECT_FALSE(ip.Reads64()) << c.name;
        EXPECT_EQ(g_sys2.calls, c.calls2) << c.name << ": asked once, then left alone";
        // Three and not four: a first buffer too small for the one row would have cost an extra
        // call.
        EXPECT_EQ(g_sys2.table1Calls, 3) << c.name << ": one read each";
        EXPECT_EQ(g_sys2.frees, 0) << c.name;
    }
}

// Any other error of the 64-bit table is the tick's error, and the next
// read asks the 64-bit table again.
TEST(WinIpHelper64, OtherErrorsPassThroughWithoutFallingBack) {
    g_sys2 = FakeSystem2{};
    g_sys2.rows = {{5, 1, 1, 0, IfOperStatusUp, MediaConnectStateConnected, L"a"}};
    // The row is scripted already, so clearing the error is all the second read needs to succeed.
    g_sys2.error = ERROR_NOT_ENOUGH_MEMORY;
    WinIpHelper ip(FakeGetIfTable, kFake2);
    IfTable t;
    EXPECT_EQ(ip.GetIfTable(t), static_cast<uint32_t>(ERROR_NOT_ENOUGH_MEMORY));
    g_sys2.error = NO_ERROR;
    ASSERT_EQ(ip.GetIfTable(t), 0u);
    EXPECT_TRUE(t.Counters64);
    EXPECT_EQ(t.Row(0).dwIndex, 5u);
    // The failed read and the good one: the error did not make the helper give up on the 64-bit
    // table.
    EXPECT_EQ(g_sys2.calls, 2);
    EXPECT_EQ(g_sys2.frees, 1) << "only the table handed out is freed";
    EXPECT_EQ(g_sys2.table1Calls, 0);
}

} // namespace
} // namespace pg
