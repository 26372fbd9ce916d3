#pragma once
// Whom each adapter shown asks: its IPv4 default gateway (its IPv6 one when
// it has no IPv4 one), or the host the user set, asked from the adapter's
// own address.
#include "core/quality/echo_probe.h"
#include "core/traffic/ip_helper.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pg {

// The host of the settings as the probes need it.
struct QualityHost {
    std::string_view Name;    // as the user typed it; empty: every adapter's gateway
    std::string_view Address; // its address: the name itself when it is one, else
                              // what resolving it gave (empty while unknown)
    bool V6 = false;          // Address is an IPv6 address
};

// True for an IPv4 address in dotted form ("198.18.0.2"), false for a name.
bool IsIpv4Text(std::string_view text);
// True for text that can only be an IPv6 address (it holds a colon).
bool IsIpv6Text(std::string_view text);

// An IPv6 address text split at its zone ("fe80::1%12": "fe80::1" and 12; with
// none, zone 0). False for a zone that is no interface number.
bool SplitIpv6Zone(std::string_view text, std::string_view& address, uint32_t& zone);

// The target of one adapter, as QualityTargets gives it; none: it asks nobody.
std::optional<EchoTarget> EchoTargetOf(const AdapterInfo& adapter, const QualityHost& host);

// The targets of the adapters shown (`shown[i]` for adapters[i]; an adapter
// beyond it is shown), in the adapters' order. Without a host an adapter with
// no gateway of either kind has none; with a host whose address is not known yet none
// has one, nor, for an IPv4 host, an adapter without an IPv4 address. The
// adapter's name is its trimmed description.
std::vector<EchoTarget> QualityTargets(const std::vector<AdapterInfo>& adapters,
                                       const std::vector<bool>& shown, const QualityHost& host);

} // namespace pg
