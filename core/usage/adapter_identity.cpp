#include "core/usage/adapter_identity.h"

#include <algorithm>
#include <string_view>

namespace pg {

namespace {

std::string_view RowDescription(const IfRow& row) {
    const std::size_t n = std::min<std::size_t>(row.dwDescrLen, kMaxDescrLen);
    std::string_view s(row.bDescr.data(), n);
    s = s.substr(0, s.find('\0'));
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

void IdentifyRow(const IfRow& row, const std::vector<AdapterInfo>& adapters, AdapterIdentity& out) {
    for (const AdapterInfo& a : adapters) {
        if (a.Index == row.dwIndex && !a.AdapterName.empty()) {
            out.Name = a.AdapterName;
            out.Description =
                a.Description.empty() ? std::string(RowDescription(row)) : a.Description;
            return;
        }
    }
    out.Description = RowDescription(row);
    if (out.Description.empty())
        out.Description = "Unnamed interface"; // a name the file can hold
    out.Name = out.Description;
}

} // namespace pg
