/*
 * Checks how adapters and an optional user host turn into echo targets, how an IPv6 text is split
 * from its zone, and how address texts are told from names. The target tests build adapter records
 * by hand, pass them with visibility flags and a host to QualityTargets, and flatten the result
 * into one string, so a single comparison covers the number, order and content of the targets. The
 * last two tests feed tables of texts straight to the parsing functions. No state passes from one
 * test to another.
 */
#include "core/quality/quality_targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pg::AdapterInfo;
using pg::QualityHost;

AdapterInfo Adapter(uint32_t index, const char* description, const char* address,
                    std::vector<const char*> gateways) {
    AdapterInfo a;
    a.Index = index;
    a.Description = description;
    if (address)
        a.IpAddressList.push_back({address, "255.255.255.252"});
    for (const char* g : gateways)
        a.GatewayList.push_back({g, ""});
    return a;
}

// "index:adapter>address<source|host" per target.
std::string Describe(const std::vector<pg::EchoTarget>& targets) {
    std::string s;
    for (const auto& t : targets)
        s += std::to_string(t.IfIndex) + ":" + t.Adapter + ">" + t.Address + "<" + t.Source + "|" +
             t.Host + (t.V6 ? " v6" : "") + " ";
    return s;
}

TEST(QualityTargets, EachAdapterShownAsksItsGatewayOrTheHostFromItsOwnAddress) {
    // The blanks after "pga0" are deliberate: the expected strings have the name without them.
    const std::vector<AdapterInfo> adapters = {
        Adapter(3, "pga0  ", "198.18.0.1", {"198.18.0.2"}),
        Adapter(4, "pga1", "198.18.0.5", {}),                             // no gateway
        Adapter(5, "pga2", "198.18.0.9", {"0.0.0.0", "", "198.18.0.10"}), // the first that is one
        Adapter(6, "pga3", "0.0.0.0", {"198.18.0.14"}),                   // no address of its own
        Adapter(7, "pga4", "198.18.0.17", {"198.18.0.18"}),
    };
    // Flags go by position in the list, not by Index: the fifth one hides the adapter with index
    // 7.
    const std::vector<bool> shown = {true, true, true, true, false};
    struct Case {
        const char* name;
        // Holds the host as typed, the address it resolved to, and whether that is IPv6. An empty
        // one means that each adapter asks its own gateway.
        QualityHost host;
        const char* targets;
    } cases[] = {
        {"gateways", {}, "3:pga0>198.18.0.2<| 5:pga2>198.18.0.10<| 6:pga3>198.18.0.14<| "},
        {"a host by address",
         {"198.18.9.9", "198.18.9.9", false},
         "3:pga0>198.18.9.9<198.18.0.1|198.18.9.9 4:pga1>198.18.9.9<198.18.0.5|198.18.9.9 "
         "5:pga2>198.18.9.9<198.18.0.9|198.18.9.9 "},
        {"a host by name, resolved",
         {"probe.example", "198.18.9.9", false},
         "3:pga0>198.18.9.9<198.18.0.1|probe.example 4:pga1>198.18.9.9<198.18.0.5|probe.example "
         "5:pga2>198.18.9.9<198.18.0.9|probe.example "},
        {"a host by name, not yet resolved", {"probe.example", "", false}, ""},
        {"an IPv6 host",
         {"2001:db8::1", "2001:db8::1", true},
         "3:pga0>2001:db8::1<|2001:db8::1 v6 4:pga1>2001:db8::1<|2001:db8::1 v6 "
         "5:pga2>2001:db8::1<|2001:db8::1 v6 6:pga3>2001:db8::1<|2001:db8::1 v6 "},
    };
    // Gateway targets carry no source, so pga3 appears although its address is 0.0.0.0. An IPv4
    // host is asked from the adapter's own address, which drops pga3 but brings in pga1, as no
    // gateway is needed. An IPv6 host has no source again, so all four shown adapters ask it.
    for (const Case& c : cases)
        EXPECT_EQ(Describe(pg::QualityTargets(adapters, shown, c.host)), c.targets) << c.name;
    // An adapter beyond the flags is shown.
    EXPECT_EQ(Describe(pg::QualityTargets(adapters, {true}, {})),
              "3:pga0>198.18.0.2<| 5:pga2>198.18.0.10<| 6:pga3>198.18.0.14<| "
              "7:pga4>198.18.0.18<| ");
}

// IPv6 gateways: asked only by an adapter with no IPv4 one, and never in
// place of a host the user set.
TEST(QualityTargets, AnAdapterWithoutAnIpv4GatewayAsksItsIpv6One) {
    const auto adapter = [](uint32_t index, const char* address, std::vector<const char*> v4,
                            const char* v6) {
        AdapterInfo a = Adapter(index, ("pga" + std::to_string(index)).c_str(), address, v4);
        a.Ipv6Gateway = v6;
        return a;
    };
    const std::vector<AdapterInfo> adapters = {
        adapter(1, "198.18.0.1", {"198.18.0.2"}, ""),          // IPv4 only
        adapter(2, nullptr, {}, "fe80::1%2"),                  // IPv6 only
        adapter(3, "198.18.0.5", {"198.18.0.6"}, "fe80::1%3"), // both
        adapter(4, "198.18.0.9", {}, ""),                      // none
        adapter(5, "198.18.0.13", {"0.0.0.0"}, "2001:db8::1"), // an empty IPv4 one
    };
    struct Case {
        const char* name;
        QualityHost host;
        const char* targets;
    } cases[] = {
        {"gateways",
         {},
         "1:pga1>198.18.0.2<| 2:pga2>fe80::1%2<| v6 3:pga3>198.18.0.6<| "
         "5:pga5>2001:db8::1<| v6 "},
        {"a host set",
         {"198.18.9.9", "198.18.9.9", false},
         "1:pga1>198.18.9.9<198.18.0.1|198.18.9.9 3:pga3>198.18.9.9<198.18.0.5|198.18.9.9 "
         "4:pga4>198.18.9.9<198.18.0.9|198.18.9.9 5:pga5>198.18.9.9<198.18.0.13|198.18.9.9 "},
    };
    // With no flags at all, every adapter counts as shown.
    for (const Case& c : cases)
        EXPECT_EQ(Describe(pg::QualityTargets(adapters, {}, c.host)), c.targets) << c.name;
}

TEST(QualityTargets, AnIpv6AddressIsSplitAtItsZone) {
    // The zone must fit 32 bits: 4294967295 is the largest accepted, and one more is refused
    // instead of wrapping to 0. The address is expected even on failure, as the part before the
    // first percent sign.
    struct Case {
        const char* text;
        bool ok;
        const char* address;
        uint32_t zone;
    } cases[] = {
        {"fe80::1%12", true, "fe80::1", 12},
        {"2001:db8::1", true, "2001:db8::1", 0},
        {"fe80::1%4294967295", true, "fe80::1", 4294967295u},
        {"fe80::1%4294967296", false, "fe80::1", 0},
        {"fe80::1%99999999999", false, "fe80::1", 0},
        {"fe80::1%", false, "fe80::1", 0},
        {"fe80::1%eth0", false, "fe80::1", 0},
        {"fe80::1%1%2", false, "fe80::1", 0},
        {"fe80::1%-1", false, "fe80::1", 0},
    };
    for (const Case& c : cases) {
        std::string_view address;
        // Starts at a value no case expects, so a text without a zone passes only if the function
        // itself writes 0.
        uint32_t zone = 7;
        EXPECT_EQ(pg::SplitIpv6Zone(c.text, address, zone), c.ok) << c.text;
        EXPECT_EQ(address, c.address) << c.text;
        // After a failure the zone is left unchecked, so callers can't count on its value.
        if (c.ok) {
            EXPECT_EQ(zone, c.zone) << c.text;
        }
    }
}

TEST(QualityTargets, AddressesAreToldFromNames) {
    struct Case {
        const char* text;
        bool v4, v6;
    } cases[] = {
        {"198.18.0.2", true, false},
        {"0.0.0.0", true, false},
        {"255.255.255.255", true, false},
        {"256.1.1.1", false, false},
        {"1.2.3", false, false},
        {"1.2.3.4.5", false, false},
        {"1..2.3", false, false},
        {"1.2.3.4.", false, false},
        {"0001.2.3.4", false, false},
        {"", false, false},
        {"probe.example", false, false},
        {"1.1.1.one", false, false},
        {"::1", false, true},
        {"2001:db8::1", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pg::IsIpv4Text(c.text), c.v4) << c.text;
        EXPECT_EQ(pg::IsIpv6Text(c.text), c.v6) << c.text;
    }
}

} // namespace
