#include "core/settings/settings_store.h"

#include "core/settings/registry_default.h"
#include "core/settings/setting_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace pg {
namespace {

// "Number of adapters", then the flags.
void ReadVisibleAdapters(TRegistryDefault& reg, const Setting& row, std::vector<bool>& list) {
    const int32_t stored = reg.ReadIntegerDef(row.name, 0);
    if (stored <= 0)
        return; // keeps what the list holds
    const auto count = static_cast<std::size_t>(stored);
    // A count beyond the bound, or flags longer than the program writes, are
    // no record of its own: every adapter is shown (the next save writes
    // that back), rather than the flags read as zeros hiding them all.
    if (count > MaxVisibleAdapters ||
        reg.BinarySizeDef(VisibleAdaptersValue) > VisibleAdaptersBytes) {
        list.clear();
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
    list = std::move(flags);
}

void WriteVisibleAdapters(TRegistryDefault& reg, const Setting& row,
                          const std::vector<bool>& flags) {
    reg.WriteInteger(row.name, static_cast<int32_t>(flags.size()));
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

void ReadRow(TRegistryDefault& reg, const Setting& row, TOptions& o, const TOptions& defaults) {
    if (row.flag) {
        o.*row.flag = reg.ReadBoolDef(row.name, defaults.*row.flag);
    } else if (row.number) {
        o.*row.number = BoundedOnLoading(row, reg.ReadIntegerDef(row.name, defaults.*row.number));
    } else if (row.text) {
        std::string text = reg.ReadStringDef(row.name, defaults.*row.text, row.maxLength);
        o.*row.text = row.valid && !row.valid(text) ? defaults.*row.text : std::move(text);
    } else if (row.adapters) {
        ReadVisibleAdapters(reg, row, o.*row.adapters);
    }
}

void WriteRow(TRegistryDefault& reg, const Setting& row, const TOptions& o) {
    if (row.flag)
        reg.WriteBool(row.name, o.*row.flag);
    else if (row.number)
        reg.WriteInteger(row.name, o.*row.number);
    else if (row.text)
        reg.WriteString(row.name, o.*row.text);
    else if (row.adapters)
        WriteVisibleAdapters(reg, row, o.*row.adapters);
}

} // namespace

std::string AutoStartCommand(const std::string& programPath) {
    return "\"" + programPath + "\" -quiet";
}

void ReadOptions(RegistryAccessor& registry, TOptions& options, bool alwaysOnTopDefault) {
    TRegistryDefault reg(registry);
    const TOptions defaults = StoredDefaults(alwaysOnTopDefault);
    for (const Setting& row : Settings())
        ReadRow(reg, row, options, defaults);
}

void WriteOptions(RegistryAccessor& registry, const TOptions& options) {
    TRegistryDefault reg(registry);
    for (const Setting& row : Settings())
        WriteRow(reg, row, options);
}

// The inner handler closes the key and applies whatever the record holds by then, so the view is
// set up even when reading fails. It then rethrows, and the outer handler turns the exception into
// the returned message.
std::optional<std::string> LoadSettings(RegistryAccessor& registry, TOptions& options,
                                        SettingsTarget& target) {
    try {
        try {
            // A key that cannot be opened makes every read yield its default.
            registry.OpenKey(SettingsKeyPath, false);
            // The check mark must be read before ApplySettings changes it, because it serves as
            // the default for AlwaysOnTop.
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

// Works in two stages, first the settings key and then the Run key. If the second stage fails, an
// error text is returned although the settings themselves are already stored.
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
        // The entry is rewritten at each save, so it picks up the current programPath. Its value
        // name is appTitle, so an entry made under another title is neither updated nor deleted.
        if (options.StartWithWindows)
            registry.WriteString(appTitle, AutoStartCommand(programPath));
        else
            registry.DeleteValue(appTitle); // none there is no error
    } catch (const RegistryError&) {
        // RegistryError is a std::exception too, so its handler must come first for this text to
        // replace the exception's own message.
        failure = RegistryWriteErrorText;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Also reached after a throw, when either key may still be open.
    registry.CloseKey();
    return failure;
}

} // namespace pg
