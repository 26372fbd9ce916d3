/*
 * Names an interface row from the adapter record that matches its index, else from one whose name
 * is its GUID's text, else from the row's own description.
 */
#include "core/usage/adapter_identity.h"

#include "core/graph/graph_text.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

namespace pg {

void AssignGuidText(std::string& out, const std::array<uint8_t, 16>& g) {
    char text[40];
    // The first three groups are stored low byte first, so bytes 78 56 34 12 print as 12345678;
    // the last eight bytes keep their order. The 38 characters and the terminator fit the buffer.
    std::snprintf(text, sizeof text,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g[3],
                  g[2], g[1], g[0], g[5], g[4], g[7], g[6], g[8], g[9], g[10], g[11], g[12], g[13],
                  g[14], g[15]);
    out.assign(text);
}

bool IsLoopbackRow(const IfRow& row) {
    constexpr uint32_t kSoftwareLoopback = 24;
    return row.dwType == kSoftwareLoopback;
}

void IdentifyRow(const IfRow& row, const std::vector<AdapterInfo>& adapters, AdapterIdentity& out) {
    const AdapterInfo* record = nullptr;
    // Of several named records with this index the last one wins.
    for (const AdapterInfo& a : adapters)
        if (a.Index == row.dwIndex && !a.AdapterName.empty())
            record = &a;
    const bool hasGuid = std::any_of(row.InterfaceGuid.begin(), row.InterfaceGuid.end(),
                                     [](uint8_t b) { return b != 0; });
    if (!record && hasGuid) {
        // A record listed under another index: the same adapter by its GUID.
        AssignGuidText(out.Name, row.InterfaceGuid);
        // out.Name only holds the text to compare here: both ways out below overwrite it. Case is
        // ignored because that text has upper-case digits and a record's may not.
        for (const AdapterInfo& a : adapters)
            if (strcasecmp(a.AdapterName.c_str(), out.Name.c_str()) == 0)
                record = &a;
    }
    if (record) {
        out.Name = record->AdapterName;
        out.Description = record->Description.empty() ? std::string(TrimmedDescription(row))
                                                      : record->Description;
        return;
    }
    out.Description = TrimmedDescription(row);
    if (out.Description.empty())
        out.Description = "Unnamed interface"; // a name the file can hold
    // Rows without a record that share a description therefore share a name too.
    out.Name = out.Description;
}

} // namespace pg
