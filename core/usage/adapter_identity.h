#pragma once
// How the usage history knows an interface row across restarts and reboots:
// by the adapter's name (the GUID text of its adapter record), not by its
// interface index, which changes. A row without an adapter record (loopback,
// tunnels) is known by its description.
#include "core/traffic/ip_helper.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pg {

struct AdapterIdentity {
    std::string Name;
    std::string Description; // for display: the record's, else the row's
};

// Fills `out` (reusing its storage) for `row`: the record of `adapters` with
// the row's interface index, or else the one named by the row's interface
// GUID, gives name and description; without one, the row's description is
// both ("Unnamed interface" when it has none).
// The GUID text of IP_ADAPTER_INFO.AdapterName, "{4D36E972-E325-11CE-BFC1-08002BE10318}",
// for GUID bytes as they lie in memory (the first three fields little-endian).
void AssignGuidText(std::string& out, const std::array<uint8_t, 16>& guid);

void IdentifyRow(const IfRow& row, const std::vector<AdapterInfo>& adapters, AdapterIdentity& out);

// The row is the machine's software loopback (interface type 24), whose
// traffic never leaves the machine.
bool IsLoopbackRow(const IfRow& row);

} // namespace pg
