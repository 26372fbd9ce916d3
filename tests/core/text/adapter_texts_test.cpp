/*
 * Checks the texts shown for a network adapter, from single values up to whole captioned lines.
 * The first tests fix the wording of types, states, speeds, hardware addresses and address lists.
 * The last two pass a sample adapter record to MakeAdapterLineTexts, with and without an interface
 * row, and expect the same wordings behind their captions.
 */
#include "core/text/adapter_texts.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using pg::IpAddrString;

// Type 1 has the text "Other" of its own; numbers without a name, such as 0, 2 and the largest
// 32-bit value, give "(Unknown)".
TEST(InterfaceTypeText, NamesTheStandardTypes) {
    struct Case {
        uint32_t type;
        const char* text;
    } cases[] = {
        {1, "Other"},
        {6, "Ethernet"},
        {9, "Token ring"},
        {15, "FDDI"},
        {23, "PPP"},
        {24, "software loopback"},
        {28, "SLIP"},
        {37, "ATM"},
        {71, "802.11 (wireless)"},
        {131, "Tunnel encapsulation"},
        {144, "Firewire"},
        {0, "(Unknown)"},
        {2, "(Unknown)"},
        {4294967295u, "(Unknown)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::InterfaceTypeText(c.type), c.text) << c.type;
}

// The type matters only for status 2, where 71 gives "Disconnected" and the other types tried give
// the cable wording. Statuses 0 and 1 share a text, as do 4 and 5, and values from 6 up are
// unknown.
TEST(OperStatusText, DependsOnStatusAndWirelessType) {
    struct Case {
        uint32_t status, type;
        const char* text;
    } cases[] = {
        {0, 6, "Not connected"},
        {1, 71, "Not connected"},
        {2, 71, "Disconnected"},
        {2, 6, "Network cable disconnected"},
        {2, 24, "Network cable disconnected"},
        {3, 6, "Connecting"},
        {4, 6, "Connected"},
        {5, 71, "Connected"},
        {6, 6, "(Unknown)"},
        {4294967295u, 71, "(Unknown)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::OperStatusText(c.status, c.type), c.text) << c.status << "/" << c.type;
}

// The bit figure is cut to a whole number, while the byte figure is an eighth of the speed,
// rounded to two decimals. Both use steps of 1000, not 1024. Exactly 1000000 still reads in Kb/s;
// 1000001 gives 1 Mb/s, and 1000001 / 8000000 = 0.125000125 becomes 0.13 MB/s.
TEST(SpeedText, SwitchesToMegabitsAboveOneMillion) {
    struct Case {
        uint64_t speed;
        char sep;
        const char* text;
    } cases[] = {
        {0, '.', "0 Kb/s (0.00 KB/s)"},
        {999, '.', "0 Kb/s (0.12 KB/s)"}, // 0.124875
        {1000000, '.', "1000 Kb/s (125.00 KB/s)"},
        {1000001, '.', "1 Mb/s (0.13 MB/s)"},
        {100000000, '.', "100 Mb/s (12.50 MB/s)"},
        {100000000, ',', "100 Mb/s (12,50 MB/s)"},
        {4294967295u, '.', "4294 Mb/s (536.87 MB/s)"},
        {120, '.', "0 Kb/s (0.02 KB/s)"}, // 0.015: a true half rounds up
        // The 64-bit link speeds: 2.5, 5 and 10 GbE, 2^32 and the largest.
        {2500000000u, '.', "2500 Mb/s (312.50 MB/s)"},
        {4294967296u, '.', "4294 Mb/s (536.87 MB/s)"},
        {5000000000u, '.', "5000 Mb/s (625.00 MB/s)"},
        {10000000000u, '.', "10000 Mb/s (1250.00 MB/s)"},
        {10000000000u, ',', "10000 Mb/s (1250,00 MB/s)"},
        {UINT64_MAX, '.', "18446744073709 Mb/s (2305843009213.69 MB/s)"},
    };
    for (const auto& c : cases) {
        // AppendSpeedText adds to the end of the string, so each case needs a fresh one.
        std::string s;
        pg::AppendSpeedText(s, c.speed, c.sep);
        EXPECT_EQ(s, c.text) << c.speed;
    }
}

// The length counts the bytes to show, from the start of the array. Zero gives an empty text, and
// a length above 8 is treated as 8.
TEST(HardwareAddressText, UpperCaseHexPairsForTheGivenLength) {
    const std::array<uint8_t, 8> addr = {0, 17, 34, 170, 187, 204, 0xDE, 0xAD};
    struct Case {
        uint32_t length;
        const char* text;
    } cases[] = {
        {6, "00:11:22:AA:BB:CC"},         {0, ""}, {1, "00"}, {8, "00:11:22:AA:BB:CC:DE:AD"},
        {200, "00:11:22:AA:BB:CC:DE:AD"}, // never reads past the record's 8 bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::HardwareAddressText(addr, c.length), c.text) << c.length;
}

TEST(JoinAddressList, JoinsAddressesOrMasksInChainOrder) {
    const std::vector<IpAddrString> none;
    const std::vector<IpAddrString> one = {{"10.0.0.2", "255.0.0.0"}};
    const std::vector<IpAddrString> two = {{"192.168.1.5", "255.255.255.0"},
                                           {"10.1.2.3", "255.255.0.0"}};
    const std::vector<IpAddrString> emptyFirst = {{"", ""}, {"10.1.2.3", "255.255.0.0"}};
    const std::vector<IpAddrString> emptyLast = {{"10.1.2.3", "255.255.0.0"}, {"", ""}};
    struct Case {
        // The table only points at the vectors above, so they must outlive it.
        const std::vector<IpAddrString>* chain;
        bool masks;
        const char* text;
    } cases[] = {
        {&none, false, ""},
        {&none, true, ""},
        {&one, false, "10.0.0.2"},
        {&one, true, "255.0.0.0"},
        {&two, false, "192.168.1.5, 10.1.2.3"},
        {&two, true, "255.255.255.0, 255.255.0.0"},
        {&emptyFirst, false, ", 10.1.2.3"},
        {&emptyLast, true, "255.255.0.0, "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::JoinAddressList(*c.chain, c.masks), c.text) << c.text;
}

// The explicit length 13 keeps the NUL and "junk" in the string, as a plain literal would end at
// the NUL. The second text has 18 characters; cutting it at 16 leaves the 15 of the address and
// one X.
TEST(JoinAddressList, ReadsEachTextUpToItsNulWithinSixteenCharacters) {
    const std::vector<IpAddrString> chain = {
        {std::string("10.0.0.1\0junk", 13), ""},
        {"123.123.123.123XYZ", ""}, // a record filled to the brim without a NUL
    };
    EXPECT_EQ(pg::JoinAddressList(chain, false), "10.0.0.1, 123.123.123.123X");
}

// The type is wireless (71) so that a test can tell it from an interface row's type. With
// AddressLength 6 the last two zero bytes of Address stay out of the text. The record is returned
// by value, so a test may change its own copy.
pg::AdapterInfo SampleAdapter() {
    pg::AdapterInfo a;
    a.Type = 71;
    a.AddressLength = 6;
    a.Address = {0, 17, 34, 170, 187, 204, 0, 0};
    a.DhcpEnabled = 1;
    a.IpAddressList = {{"192.168.1.5", "255.255.255.0"}, {"10.1.2.3", "255.255.0.0"}};
    a.GatewayList = {{"192.168.1.1", ""}};
    a.DhcpServer = {{"192.168.1.254", ""}};
    return a;
}

// The row says type 6 and status 2, which gives the cable wording; the adapter's own type 71 would
// have given "Disconnected". The comma passed in reaches the speed text.
TEST(AdapterLineTexts, CaptionsOfAnAdapterWithAnInterfaceRow) {
    pg::IfRow row;
    row.dwType = 6;
    row.dwOperStatus = 2;
    row.ReceiveLinkSpeed = 100000000;
    const pg::AdapterLineTexts t = pg::MakeAdapterLineTexts(SampleAdapter(), &row, ',');
    EXPECT_EQ(t.CurrentIp, "Current IP: 192.168.1.5, 10.1.2.3");
    EXPECT_EQ(t.SubnetMask, "Subnet mask: 255.255.255.0, 255.255.0.0");
    EXPECT_EQ(t.DefaultGateway, "Default gateway: 192.168.1.1");
    EXPECT_EQ(t.DhcpServer, "DHCP server: 192.168.1.254");
    EXPECT_EQ(t.Status, "Status: Network cable disconnected"); // the row's type, not the adapter's
    EXPECT_EQ(t.Speed, "Adapter speed: 100 Mb/s (12,50 MB/s)");
    EXPECT_EQ(t.Type, "Type: Ethernet");
    EXPECT_EQ(t.MacAddress, "MAC address: 00:11:22:AA:BB:CC");
}

// Without a row, Status and Speed are wholly empty, caption included, while the other lines keep
// their caption in front of an empty value. DhcpServer still holds an address here, so it is the
// DhcpEnabled flag alone that hides it.
TEST(AdapterLineTexts, WithoutRowOrDhcpOrHardwareAddress) {
    pg::AdapterInfo a = SampleAdapter();
    a.DhcpEnabled = 0;
    a.AddressLength = 0;
    a.IpAddressList.clear();
    const pg::AdapterLineTexts t = pg::MakeAdapterLineTexts(a, nullptr, '.');
    EXPECT_EQ(t.CurrentIp, "Current IP: ");
    EXPECT_EQ(t.SubnetMask, "Subnet mask: ");
    EXPECT_EQ(t.DhcpServer, "DHCP server: "); // the server is not shown while DHCP is off
    EXPECT_EQ(t.Status, "");
    EXPECT_EQ(t.Speed, "");
    EXPECT_EQ(t.Type, "Type: 802.11 (wireless)"); // from the adapter record
    EXPECT_EQ(t.MacAddress, "MAC address: ");
}

} // namespace
