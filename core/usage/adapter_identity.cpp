#include "core/usage/adapter_identity.h"

#include "core/graph/graph_text.h"

namespace pg {

void IdentifyRow(const IfRow& row, const std::vector<AdapterInfo>& adapters, AdapterIdentity& out) {
    for (const AdapterInfo& a : adapters) {
        if (a.Index == row.dwIndex && !a.AdapterName.empty()) {
            out.Name = a.AdapterName;
            out.Description =
                a.Description.empty() ? std::string(TrimmedDescription(row)) : a.Description;
            return;
        }
    }
    out.Description = TrimmedDescription(row);
    if (out.Description.empty())
        out.Description = "Unnamed interface"; // a name the file can hold
    out.Name = out.Description;
}

} // namespace pg
