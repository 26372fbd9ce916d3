// GetIfTable answers scripted at the iphlpapi boundary: what the system does
// with more interfaces than the first buffer holds, or with a bad count.
#include "app/iphelper/win_ip_helper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace pg {
namespace {

struct FakeSystem {
    DWORD rows = 0;
    DWORD claimed = 0; // dwNumEntries written; 0 = rows
    DWORD error = NO_ERROR;
    int calls = 0;
    std::vector<ULONG> offered;
};
FakeSystem g_sys;

DWORD WINAPI FakeGetIfTable(PMIB_IFTABLE table, PULONG size, BOOL sorted) {
    ++g_sys.calls;
    g_sys.offered.push_back(*size);
    if (!sorted)
        return ERROR_INVALID_PARAMETER;
    if (g_sys.error != NO_ERROR)
        return g_sys.error;
    const ULONG needed = sizeof(DWORD) + g_sys.rows * sizeof(MIB_IFROW);
    if (*size < needed) {
        *size = needed;
        return ERROR_INSUFFICIENT_BUFFER;
    }
    table->dwNumEntries = g_sys.claimed ? g_sys.claimed : g_sys.rows;
    for (DWORD i = 0; i < g_sys.rows; ++i) {
        MIB_IFROW& r = table->table[i];
        std::memset(&r, 0, sizeof r);
        r.dwIndex = 10 + i;
        r.dwInOctets = 1000 * i;
        r.dwOutOctets = 7 * i;
        if (i == 0) {
            const char descr[] = "veth";
            std::memcpy(r.bDescr, descr, sizeof descr); // the length counts the NUL
            r.dwDescrLen = sizeof descr;
        } else {
            std::memset(r.bDescr, 'd', sizeof r.bDescr); // the whole field, no NUL
            r.dwDescrLen = 0;
        }
    }
    return NO_ERROR;
}

TEST(WinIpHelperGrowth, MoreThan128InterfacesAreReadAfterOneGrowth) {
    struct Case {
        DWORD rows;
        int growths; // reads answered with ERROR_INSUFFICIENT_BUFFER
    };
    for (Case c : {Case{1, 0}, Case{128, 0}, Case{129, 1}, Case{600, 1}}) {
        g_sys = FakeSystem{};
        g_sys.rows = c.rows;
        WinIpHelper ip(FakeGetIfTable, {}); // the 32-bit table only
        const std::size_t initial = ip.IfTableBufferSize();
        EXPECT_EQ(initial, 4 + 128 * sizeof(MIB_IFROW));
        IfTable t;
        for (int read = 0; read < 3; ++read) {
            ASSERT_EQ(ip.GetIfTable(t), 0u) << c.rows << " rows, read " << read;
            ASSERT_EQ(t.dwNumEntries, c.rows);
            EXPECT_EQ(t.Row(c.rows - 1).dwIndex, 10 + c.rows - 1);
            EXPECT_EQ(t.Row(c.rows - 1).InOctets, 1000 * (c.rows - 1));
            EXPECT_EQ(t.Row(0).dwDescrLen, 4u);
            EXPECT_STREQ(t.Row(0).bDescr.data(), "veth");
            if (c.rows > 1) {
                EXPECT_EQ(t.Row(1).dwDescrLen, kMaxDescrLen);
                // Read as a C string: the copy ends in a NUL of its own.
                EXPECT_EQ(std::string(t.Row(1).bDescr.data()), std::string(kMaxDescrLen, 'd'));
            }
        }
        EXPECT_EQ(g_sys.calls, 3 + c.growths) << c.rows << " rows: grown once, then steady";
        EXPECT_EQ(ip.IfTableBufferSize() > initial, c.growths > 0);
    }
}

TEST(WinIpHelperGrowth, ErrorsPassThroughAndABadCountIsClamped) {
    g_sys = FakeSystem{};
    g_sys.rows = 3;
    g_sys.error = ERROR_NOT_SUPPORTED;
    WinIpHelper ip(FakeGetIfTable, {}); // the 32-bit table only
    IfTable t;
    EXPECT_EQ(ip.GetIfTable(t), static_cast<uint32_t>(ERROR_NOT_SUPPORTED));

    g_sys.error = NO_ERROR;
    g_sys.claimed = 100000; // more rows than the buffer can hold
    ASSERT_EQ(ip.GetIfTable(t), 0u);
    EXPECT_EQ(t.dwNumEntries, 128u);
    EXPECT_EQ(t.rows.size(), 128u);
}

} // namespace
} // namespace pg
