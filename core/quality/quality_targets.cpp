/*
 * Decides which address each shown adapter sends its echo requests to. QualityTargets walks the
 * adapters and calls EchoTargetOf, which takes the adapter's gateway when no host is set, or else
 * the host, with the adapter's own address as source if the host is IPv4. An adapter that gets no
 * target is left out, so a target's place in the result can differ from its adapter's.
 */
#include "core/quality/quality_targets.h"

#include "core/text/trimmed.h"

namespace pg {

namespace {

// The first address of the list that is one (Windows lists "0.0.0.0" for none).
std::string_view FirstAddress(const std::vector<IpAddrString>& list) {
    for (const IpAddrString& a : list) {
        if (IsIpv4Text(a.IpAddress) && a.IpAddress != "0.0.0.0")
            return a.IpAddress;
    }
    return {};
}

} // namespace

bool IsIpv4Text(std::string_view text) {
    int parts = 0;
    size_t i = 0;
    // The bound includes the end so that a trailing dot starts one more part, which has no digits
    // and fails: "1.2.3." and the empty text are both refused.
    while (i <= text.size()) {
        size_t digits = 0;
        unsigned value = 0;
        // Up to four digits are read so that a fourth can be seen and refused; `value` stays below
        // 10000 and cannot overflow.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return false;
        ++parts;
        if (i == text.size())
            return parts == 4;
        if (text[i] != '.' || parts == 4)
            return false;
        ++i;
    }
    return false;
}

bool IsIpv6Text(std::string_view text) {
    return text.find(':') != std::string_view::npos;
}

bool SplitIpv6Zone(std::string_view text, std::string_view& address, uint32_t& zone) {
    const size_t mark = text.find('%');
    address = text.substr(0, mark);
    // Set before the zone is checked, so a false return still leaves the address part and zone 0.
    zone = 0;
    if (mark == std::string_view::npos)
        return true;
    const std::string_view digits = text.substr(mark + 1);
    // Ten digits are enough for 4294967295, the highest 32-bit number, and keep the 64-bit `value`
    // from overflowing.
    if (digits.empty() || digits.size() > 10)
        return false;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > UINT32_MAX)
        return false;
    zone = static_cast<uint32_t>(value);
    return true;
}

std::optional<EchoTarget> EchoTargetOf(const AdapterInfo& a, const QualityHost& host) {
    // A host whose address is still unknown gives no target, instead of falling back to the
    // gateway.
    if (!host.Name.empty() && host.Address.empty())
        return std::nullopt;
    EchoTarget t;
    t.IfIndex = a.Index;
    t.Adapter = std::string(Trimmed(a.Description));
    if (host.Name.empty()) {
        t.Address = std::string(FirstAddress(a.GatewayList));
        // An adapter routed by IPv6 alone asks its IPv6 gateway.
        if (t.Address.empty() && IsIpv6Text(a.Ipv6Gateway)) {
            t.Address = a.Ipv6Gateway;
            t.V6 = true;
        }
        if (t.Address.empty())
            return std::nullopt;
        return t;
    }
    t.Host = std::string(host.Name);
    t.Address = std::string(host.Address);
    t.V6 = host.V6;
    // An IPv6 host is asked from any address: the adapter list knows only
    // IPv4 ones. An adapter with no address of its own cannot ask.
    if (!host.V6) {
        t.Source = std::string(FirstAddress(a.IpAddressList));
        if (t.Source.empty())
            return std::nullopt;
    }
    return t;
}

std::vector<EchoTarget> QualityTargets(const std::vector<AdapterInfo>& adapters,
                                       const std::vector<bool>& shown, const QualityHost& host) {
    std::vector<EchoTarget> targets;
    for (size_t i = 0; i < adapters.size(); ++i) {
        if (i < shown.size() && !shown[i])
            continue;
        if (auto t = EchoTargetOf(adapters[i], host))
            targets.push_back(std::move(*t));
    }
    return targets;
}

} // namespace pg
