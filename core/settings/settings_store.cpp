#include "core/settings/settings_store.h"

#include "core/settings/data_cap_settings.h"
#include "core/settings/options_dialog_rules.h"
#include "core/settings/registry_default.h"
#include "core/settings/usage_view_settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace pg {
namespace {

struct BoolValue {
    const char* name;
    bool TOptions::*field;
};
struct IntValue {
    const char* name;
    int32_t TOptions::*field;
};

// Stored order; reading and writing walk the same tables.
constexpr BoolValue BoolValues[] = {
    {"Always on top", &TOptions::AlwaysOnTop},
    {"Start with Windows", &TOptions::StartWithWindows},
    {"Show history graphs", &TOptions::ShowHistoryGraphs},
    {"Show graphs in taskbar icon", &TOptions::ShowGraphInTaskbar},
    {"Show details", &TOptions::ShowDetails},
    {"Show all adapters by default", &TOptions::ShowAllAdapters},
    {"Show toolbar", &TOptions::ShowToolbar},
    {"Show rates in bits per second", &TOptions::ShowRatesInBits},
};
constexpr IntValue IntValues[] = {
    {"Update speed", &TOptions::UpdateSpeed},
    {"Graph height", &TOptions::GraphHeight},
    {"Graph height - detailed", &TOptions::GraphHeightDetailed},
    {"Graph minimun range", &TOptions::GraphMinimumRange},
    {"Taskbar graph index", &TOptions::TaskbarGraphIndex},
    {"Simple view top", &TOptions::SimpleViewTop},
    {"Simple view left", &TOptions::SimpleViewLeft},
    {"Simple view width", &TOptions::SimpleViewWidth},
    {"Detailed view top", &TOptions::DetailedViewTop},
    {"Detailed view left", &TOptions::DetailedViewLeft},
    {"Detailed view width", &TOptions::DetailedViewWidth},
};
constexpr char NumberOfAdaptersValue[] = "Number of adapters";

void ReadVisibleAdapters(TRegistryDefault& reg, TOptions& options) {
    const int32_t stored = reg.ReadIntegerDef(NumberOfAdaptersValue, 0);
    if (stored <= 0)
        return; // keeps what the list holds
    const auto count = static_cast<std::size_t>(stored);
    // A count beyond the bound, or flags longer than the program writes, are
    // no record of its own: every adapter is shown (the next save writes
    // that back), rather than the flags read as zeros hiding them all.
    if (count > MaxVisibleAdapters ||
        reg.BinarySizeDef(VisibleAdaptersValue) > VisibleAdaptersBytes) {
        options.VisibleAdapters.clear();
        return;
    }

    std::array<uint8_t, VisibleAdaptersBytes> first{};
    reg.ReadBinaryDataDef(VisibleAdaptersValue, first.data(), first.size());
    std::vector<uint8_t> beyond;
    if (count > VisibleAdaptersBytes) {
        // Only flags that are stored are restored: a hand-edited count
        // cannot make the list longer than the data behind it.
        const std::size_t size = reg.BinarySizeDef(VisibleAdaptersBeyondValue);
        if (size > 0) {
            beyond.resize(std::min(size, count - VisibleAdaptersBytes));
            if (size > beyond.size() ||
                reg.ReadBinaryDataDef(VisibleAdaptersBeyondValue, beyond.data(), beyond.size()) !=
                    beyond.size())
                beyond.clear(); // longer than the count says, or changed meanwhile
        }
    }

    const std::size_t length = std::min(count, VisibleAdaptersBytes) + beyond.size();
    std::vector<bool> flags(length);
    bool any = false;
    for (std::size_t i = 0; i < length; ++i) {
        flags[i] = (i < VisibleAdaptersBytes ? first[i] : beyond[i - VisibleAdaptersBytes]) != 0;
        any = any || flags[i];
    }
    if (!any)
        flags.clear(); // all shown
    options.VisibleAdapters = std::move(flags);
}

void WriteVisibleAdapters(TRegistryDefault& reg, const std::vector<bool>& flags) {
    reg.WriteInteger(NumberOfAdaptersValue, static_cast<int32_t>(flags.size()));
    std::array<uint8_t, VisibleAdaptersBytes> first{};
    for (std::size_t i = 0; i < flags.size() && i < first.size(); ++i)
        first[i] = flags[i] ? 1 : 0;
    reg.WriteBinaryData(VisibleAdaptersValue, first.data(), first.size());
    if (flags.size() > VisibleAdaptersBytes) {
        std::vector<uint8_t> beyond(flags.size() - VisibleAdaptersBytes);
        for (std::size_t i = 0; i < beyond.size(); ++i)
            beyond[i] = flags[VisibleAdaptersBytes + i] ? 1 : 0;
        reg.WriteBinaryData(VisibleAdaptersBeyondValue, beyond.data(), beyond.size());
    } else {
        reg.DeleteValue(VisibleAdaptersBeyondValue);
    }
}

// Values the options dialog cannot store are bounded as they are read: a
// hand-edited graph height of 100000 made the detailed view take 183 MB, and
// an update speed that names no command left the designed check on while
// no speed ran.
void BoundStoredValues(TOptions& options, const TOptions& defaults) {
    options.GraphHeight = std::clamp(options.GraphHeight, MinGraphHeight, MaxGraphHeight);
    options.GraphHeightDetailed =
        std::clamp(options.GraphHeightDetailed, MinGraphHeightDetailed, MaxGraphHeight);
    const auto maxRange = static_cast<uint32_t>(KilobytesToRange(MaxGraphMinimumRange));
    if (static_cast<uint32_t>(options.GraphMinimumRange) > maxRange)
        options.GraphMinimumRange = static_cast<int32_t>(maxRange);
    if (!SpeedCommandFor(options.UpdateSpeed))
        options.UpdateSpeed = defaults.UpdateSpeed;
}

} // namespace

std::string AutoStartCommand(const std::string& programPath) {
    return "\"" + programPath + "\" -quiet";
}

void ReadOptions(RegistryAccessor& registry, TOptions& options, bool alwaysOnTopDefault) {
    TRegistryDefault reg(registry);
    const TOptions defaults = StoredDefaults(alwaysOnTopDefault);
    for (const auto& v : BoolValues)
        options.*v.field = reg.ReadBoolDef(v.name, defaults.*v.field);
    for (const auto& v : IntValues)
        options.*v.field = reg.ReadIntegerDef(v.name, defaults.*v.field);
    BoundStoredValues(options, defaults);
    ReadVisibleAdapters(reg, options);
    ReadDataCapValues(reg, options, defaults);
    ReadUsageViewValues(reg, options, defaults);
}

void WriteOptions(RegistryAccessor& registry, const TOptions& options) {
    TRegistryDefault reg(registry);
    for (const auto& v : BoolValues)
        reg.WriteBool(v.name, options.*v.field);
    for (const auto& v : IntValues)
        reg.WriteInteger(v.name, options.*v.field);
    WriteVisibleAdapters(reg, options.VisibleAdapters);
    WriteDataCapValues(reg, options);
    WriteUsageViewValues(reg, options);
}

std::optional<std::string> LoadSettings(RegistryAccessor& registry, TOptions& options,
                                        SettingsTarget& target) {
    try {
        try {
            // A key that cannot be opened makes every read yield its default.
            registry.OpenKey(SettingsKeyPath, false);
            ReadOptions(registry, options, target.IsAlwaysOnTopChecked());
        } catch (...) {
            registry.CloseKey();
            ApplySettings(options, target);
            throw;
        }
        registry.CloseKey();
        ApplySettings(options, target);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

std::optional<std::string> SaveSettings(RegistryAccessor& registry, const TOptions& options,
                                        const std::string& appTitle,
                                        const std::string& programPath) {
    std::optional<std::string> failure;
    try {
        if (!registry.OpenKey(SettingsKeyPath, true))
            throw OperationAborted();
        WriteOptions(registry, options);
        registry.CloseKey();
        if (!registry.OpenKey(RunKeyPath, true))
            throw OperationAborted();
        if (options.StartWithWindows)
            registry.WriteString(appTitle, AutoStartCommand(programPath));
        else
            registry.DeleteValue(appTitle); // none there is no error
    } catch (const RegistryError&) {
        failure = RegistryWriteErrorText;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    registry.CloseKey();
    return failure;
}

} // namespace pg
