#include "core/settings/usage_view_settings.h"

#include <algorithm>

namespace pg {

namespace {

struct IntValue {
    const char* name;
    int32_t TOptions::*field;
    int32_t min, max;
};

constexpr IntValue kPlace[] = {
    {"Usage view left", &TOptions::UsageViewLeft, MinUsageViewEdge, MaxUsageViewEdge},
    {"Usage view top", &TOptions::UsageViewTop, MinUsageViewEdge, MaxUsageViewEdge},
    {"Usage view width", &TOptions::UsageViewWidth, -1, MaxUsageViewLength},
    {"Usage view height", &TOptions::UsageViewHeight, -1, MaxUsageViewLength},
};

} // namespace

void ReadUsageViewValues(TRegistryDefault& reg, TOptions& o, const TOptions& defaults) {
    for (const IntValue& v : kPlace)
        o.*v.field = std::clamp(reg.ReadIntegerDef(v.name, defaults.*v.field), v.min, v.max);
    o.UsageExportFolder = reg.ReadStringDef(UsageExportFolderValue, defaults.UsageExportFolder,
                                            MaxUsageExportFolderLength);
}

void WriteUsageViewValues(TRegistryDefault& reg, const TOptions& o) {
    for (const IntValue& v : kPlace)
        reg.WriteInteger(v.name, o.*v.field);
    reg.WriteString(UsageExportFolderValue, o.UsageExportFolder);
}

} // namespace pg
