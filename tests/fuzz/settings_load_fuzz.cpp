// Settings load over a registry filled from the fuzz input: every stored
// value may be missing, of another type, of any size and content; the
// settings key may be missing or unopenable, writes may be refused.
// After loading, every field holds what the stored data allows, bounded to
// what the options dialog can store; saving what was loaded and loading it
// again gives the same record back.
#include "core/datacap/cap_period.h"
#include "core/datacap/cap_warnings.h"
#include "core/settings/data_cap_settings.h"
#include "core/settings/options.h"
#include "core/settings/setting_table.h"
#include "core/settings/settings_store.h"

#include "fuzz_input.h"
#include "memory_registry.h"
#include "recording_target.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using pg::testing::MemoryRegistry;
using pg::testing::StoredValue;
using pg::testing::ValueType;

// Also the value name under the Run key: the input may plant a value there, and CheckRoundTrip
// looks the automatic start entry up by it.
const std::string Title = "Orvel Pulsegauge";
const std::string ProgramPath = "C:\\Program Files\\Orvel\\pulsegauge.exe";

using O = pg::TOptions;

// The record's values as the setting table names them; the invariants below
// are written out on their own, not taken from the table's bounds.
const char* NameOf(std::string O::*member) {
    return pg::SettingOf(member).name;
}
constexpr char NumberOfAdapters[] = "Number of adapters";

// Ends in abort, which the fuzzer records as a crash together with the input; unlike assert, it
// also works in builds with NDEBUG.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}
void Check(bool ok, const char* what) {
    if (!ok)
        Fail(what);
}

// One stored value as the input describes it (or none).
void PutValue(pg::fuzz::Input& in, MemoryRegistry& reg, const std::string& path,
              const std::string& name) {
    // Remainders 4 and 5 both reach the default, so binary data comes up twice as often as each
    // other kind. An exhausted input gives 0, which leaves the value missing.
    switch (in.Byte() % 6) {
    case 0:
        return; // missing
    case 1:
        reg.PutDword(path, name, in.U32());
        return;
    case 2: // a DWORD of the wrong size
        // Bytes(8) yields 0 to 8 bytes, so a length of 4 can come up too; Dword then accepts the
        // value like any other.
        reg.keys[path][name] = {ValueType::Dword, in.Bytes(8)};
        return;
    case 3: {
        // The bytes may hold NULs anywhere or none at the end; String models how such text is
        // read.
        auto bytes = in.Bytes(64);
        reg.PutString(path, name, std::string(bytes.begin(), bytes.end()));
        return;
    }
    default:
        reg.PutBinary(path, name, in.Bytes(255));
        return;
    }
}

// The stored DWORD that a typed read accepts, if any.
std::optional<uint32_t> Dword(const MemoryRegistry& reg, bool keyReadable, const char* name) {
    const StoredValue* v = reg.Find(pg::SettingsKeyPath, name);
    // The planted values stay in reg even when the key cannot be opened, so finding one is not
    // enough: without keyReadable the checks would expect data that loading could not reach.
    if (!keyReadable || !v || v->type != ValueType::Dword || v->data.size() != 4)
        return std::nullopt;
    uint32_t r;
    std::memcpy(&r, v->data.data(), 4);
    return r;
}

// A stored integer as loading reads it: heights from the options dialog's
// minimums (35 simple, 60 detailed) to the box's three digits, the minimum
// range (unsigned) at most its box's 99999 KB/s, a speed other than 0 to 3
// the default, High, a theme other than 0 to 2 the default, Follow Windows;
// the Usage window's edges within 16 bits, its lengths
// from -1 (designed) to 32767; the data cap's gigabytes and start day within
// their bounds.
int32_t LoadedInteger(int32_t pg::TOptions::*field, uint32_t stored) {
    const auto value = static_cast<int32_t>(stored);
    if (field == &pg::TOptions::GraphHeight)
        return std::clamp(value, 35, 999);
    if (field == &pg::TOptions::GraphHeightDetailed)
        return std::clamp(value, 60, 999);
    if (field == &pg::TOptions::GraphMinimumRange)
        return static_cast<int32_t>(std::min(stored, 99999u * 1024));
    if (field == &pg::TOptions::UpdateSpeed)
        return stored <= 3 ? value : 0;
    if (field == &pg::TOptions::Theme)
        return stored <= 2 ? value : 0;
    if (field == &pg::TOptions::UsageViewLeft || field == &pg::TOptions::UsageViewTop)
        return std::clamp(value, -32768, 32767);
    if (field == &pg::TOptions::UsageViewWidth || field == &pg::TOptions::UsageViewHeight)
        return std::clamp(value, -1, 32767);
    if (field == &pg::TOptions::DataCapGB)
        return std::clamp(value, pg::MinCapGigabytes, pg::MaxCapGigabytes);
    if (field == &pg::TOptions::DataCapStartDay)
        return std::clamp(value, pg::MinCapStartDay, pg::MaxCapStartDay);
    return value;
}

// Looks at the raw byte through a reference, because a bool filled from foreign data may hold
// another bit pattern, and using it as a bool would not reliably show that.
bool IsZeroOrOne(const bool& b) {
    uint8_t raw;
    std::memcpy(&raw, &b, 1);
    return raw <= 1;
}

// The stored REG_SZ as the settings read it: up to its first NUL, nothing
// when longer than `maxLength` (a final NUL not counted).
std::optional<std::string> String(const MemoryRegistry& reg, bool keyReadable, const char* name,
                                  std::size_t maxLength) {
    const StoredValue* v = reg.Find(pg::SettingsKeyPath, name);
    if (!keyReadable || !v || v->type != ValueType::String)
        return std::nullopt;
    std::string s(v->data.begin(), v->data.end());
    // At most one final NUL is left out of the length. With maxLength 3, "abc" plus one NUL
    // passes, but "abc" plus two NULs counts as 4 and is refused, although the text before the
    // first NUL would fit.
    if (s.size() - (!s.empty() && s.back() == 0) > maxLength)
        return std::nullopt;
    return s.substr(0, s.find('\0'));
}

void CheckDataCap(const MemoryRegistry& reg, bool keyReadable, const pg::TOptions& o) {
    Check(o.DataCapGB >= pg::MinCapGigabytes && o.DataCapGB <= pg::MaxCapGigabytes,
          "data cap out of its bounds");
    Check(o.DataCapStartDay >= pg::MinCapStartDay && o.DataCapStartDay <= pg::MaxCapStartDay,
          "start day out of its bounds");
    const auto warned = String(reg, keyReadable, pg::DataCapWarnedValue, 64);
    Check(o.DataCapWarned == (warned && pg::DecodeCapWarned(*warned) ? *warned : ""),
          pg::DataCapWarnedValue);
    Check(o.DataCapWarned.empty() ||
              pg::EncodeCapWarned(*pg::DecodeCapWarned(o.DataCapWarned)) == o.DataCapWarned,
          "a warned text that does not read back as itself");
}

const StoredValue* Binary(const MemoryRegistry& reg, bool keyReadable, const char* name) {
    const StoredValue* v = reg.Find(pg::SettingsKeyPath, name);
    // Leaves the size unchecked; CheckLoaded judges it, as the two adapter values have different
    // limits.
    return keyReadable && v && v->type == ValueType::Binary ? v : nullptr;
}

void CheckLoaded(const MemoryRegistry& reg, bool keyReadable, bool alwaysOnTopChecked,
                 const pg::TOptions& before, const pg::TOptions& o) {
    const pg::TOptions defaults = pg::StoredDefaults(alwaysOnTopChecked);
    CheckDataCap(reg, keyReadable, o);
    for (const pg::Setting& row : pg::Settings()) {
        if (row.flag) {
            Check(IsZeroOrOne(o.*row.flag), "a flag holds neither 0 nor 1");
            auto d = Dword(reg, keyReadable, row.name);
            Check(o.*row.flag == (d ? *d != 0 : defaults.*row.flag), row.name);
        } else if (row.number) {
            auto d = Dword(reg, keyReadable, row.name);
            Check(o.*row.number == (d ? LoadedInteger(row.number, *d) : defaults.*row.number),
                  row.name);
        }
    }
    // The longest texts read: an adapter's name, a folder of MAX_PATH less its end.
    const struct {
        std::string O::*member;
        std::size_t longest;
    } texts[] = {{&O::DataCapAdapter, 512}, {&O::UsageExportFolder, 259}};
    for (const auto& t : texts)
        Check(
            o.*t.member ==
                String(reg, keyReadable, NameOf(t.member), t.longest).value_or(defaults.*t.member),
            NameOf(t.member));
    // What the window is built from stays within what the options dialog can store.
    Check(o.GraphHeight >= 35 && o.GraphHeight <= 999 && o.GraphHeightDetailed >= 60 &&
              o.GraphHeightDetailed <= 999,
          "a graph height outside the options dialog's bounds");
    Check(static_cast<uint32_t>(o.GraphMinimumRange) <= 99999u * 1024,
          "a minimum range above 99999 KB/s");
    Check(o.UpdateSpeed >= 0 && o.UpdateSpeed <= 3, "an update speed that names no speed");

    const auto& flags = o.VisibleAdapters;
    if (o.ShowAllAdapters) {
        Check(flags.empty(), "all adapters shown, yet some are hidden");
        return;
    }
    auto storedCount = Dword(reg, keyReadable, NumberOfAdapters);
    const int32_t count = storedCount ? static_cast<int32_t>(*storedCount) : 0;
    if (count <= 0) {
        Check(flags == before.VisibleAdapters, "no stored count, yet the list changed");
        return;
    }
    const StoredValue* v = Binary(reg, keyReadable, pg::VisibleAdaptersValue);
    if (static_cast<std::size_t>(count) > pg::MaxVisibleAdapters ||
        (v && v->data.size() > pg::VisibleAdaptersBytes)) {
        Check(flags.empty(), "flags of the wrong size or count, yet some adapters hidden");
        return;
    }
    if (flags.empty())
        return; // nothing stored was true
    bool any = false;
    for (bool f : flags)
        any = any || f;
    Check(any, "a list of only hidden adapters was kept");

    const std::size_t first =
        std::min<std::size_t>(static_cast<std::size_t>(count), pg::VisibleAdaptersBytes);
    const bool firstReadable = v && v->data.size() <= pg::VisibleAdaptersBytes;
    const StoredValue* b = Binary(reg, keyReadable, pg::VisibleAdaptersBeyondValue);
    const std::size_t beyond =
        count > static_cast<int32_t>(pg::VisibleAdaptersBytes) && b ? b->data.size() : 0;
    Check(flags.size() >= first, "fewer flags than the stored count names");
    Check(flags.size() <= first + beyond, "more flags than are stored");
    Check(flags.size() <= static_cast<std::size_t>(count), "more flags than the stored count");
    for (std::size_t i = 0; i < flags.size(); ++i) {
        bool stored = false;
        if (i < pg::VisibleAdaptersBytes)
            stored = firstReadable && i < v->data.size() && v->data[i] != 0;
        else
            stored = b->data[i - pg::VisibleAdaptersBytes] != 0;
        Check(flags[i] == stored, "a flag differs from its stored byte");
    }
}

void Describe(const pg::TOptions& o, const char* what) {
    std::fprintf(stderr, "%s:", what);
    for (const pg::Setting& row : pg::Settings()) {
        if (row.flag)
            std::fprintf(stderr, " %d", o.*row.flag ? 1 : 0);
        else if (row.number)
            std::fprintf(stderr, " %d", o.*row.number);
        else if (row.text)
            std::fprintf(stderr, " \"%s\"", (o.*row.text).c_str());
    }
    std::fprintf(stderr, " adapters %zu:", o.VisibleAdapters.size());
    for (bool f : o.VisibleAdapters)
        std::fprintf(stderr, "%d", f ? 1 : 0);
    std::fprintf(stderr, "\n");
}

// Saves `o` into `reg`, loads it back into a fresh record and compares.
void CheckRoundTrip(MemoryRegistry& reg, const pg::TOptions& o, bool mayFail) {
    auto failure = pg::SaveSettings(reg, o, Title, ProgramPath);
    // Checked before the failure is looked at, so a save that stops halfway must close its keys
    // too.
    Check(!reg.IsOpen(), "a key was left open after saving");
    if (failure) {
        // mayFail permits a failure without demanding one: a limit of 39 writes, for instance, may
        // be enough for the whole save.
        Check(mayFail, "saving into a writable registry failed");
        Check(*failure == pg::RegistryWriteErrorText || *failure == "Operation aborted",
              "unexpected save failure text");
        return;
    }
    const StoredValue* run = reg.Find(pg::RunKeyPath, Title);
    if (o.StartWithWindows)
        Check(run && run->type == ValueType::String &&
                  std::string(run->data.begin(), run->data.end()) ==
                      pg::AutoStartCommand(ProgramPath),
              "automatic start entry missing or wrong");
    else
        Check(!run, "automatic start entry left behind");

    // Lifts the refusals that were set for the save, so the reload is judged on the stored data
    // alone.
    reg.writesLeft = -1;
    reg.readOnly.clear();
    pg::TOptions again;
    pg::testing::RecordingTarget target;
    target.alwaysOnTopChecked = !o.AlwaysOnTop; // the stored value must win
    auto loadFailure = pg::LoadSettings(reg, again, target);
    Check(!loadFailure, "loading saved settings failed");
    Check(!reg.IsOpen(), "a key was left open after loading");
    // Loading empties a list with no shown adapter; such a list can only be
    // in `o` because loading kept what the record held before it.
    pg::TOptions expected = o;
    // Also true for an empty list. A preloaded {false, false} that survived the first load for
    // lack of a count is thus expected back as an empty list.
    if (std::find(o.VisibleAdapters.begin(), o.VisibleAdapters.end(), true) ==
        o.VisibleAdapters.end())
        expected.VisibleAdapters.clear();
    if (!(again == expected)) {
        Describe(o, "saved");
        Describe(again, "loaded");
        Fail("save then load changed the record");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    pg::fuzz::Input in(data, size);
    MemoryRegistry reg;
    const uint8_t setup = in.Byte();
    const bool keyExists = setup & 1;
    const bool unopenable = setup & 2;
    const bool alwaysOnTopChecked = setup & 4;
    const bool preload = setup & 8;

    if (keyExists)
        reg.keys[pg::SettingsKeyPath];
    if (unopenable)
        reg.unopenable.insert(pg::SettingsKeyPath);
    for (const std::string& name : pg::StoredNames())
        PutValue(in, reg, pg::SettingsKeyPath, name);
    PutValue(in, reg, pg::SettingsKeyPath, pg::VisibleAdaptersBeyondValue);
    PutValue(in, reg, pg::RunKeyPath, Title);
    // Values a Put made imply the key; only an explicit "missing key" has none.
    const bool keyReadable = reg.keys.count(pg::SettingsKeyPath) && !unopenable;

    pg::TOptions options;
    if (preload) // loading with no stored count keeps what the list holds
        for (uint8_t b : in.Bytes(40))
            options.VisibleAdapters.push_back(b & 1);
    const pg::TOptions before = options;

    pg::testing::RecordingTarget target;
    target.alwaysOnTopChecked = alwaysOnTopChecked;
    auto failure = pg::LoadSettings(reg, options, target);
    Check(!failure, "loading reported a failure");
    Check(!reg.IsOpen(), "a key was left open after loading");
    CheckLoaded(reg, keyReadable, alwaysOnTopChecked, before, options);

    // A clean registry takes every write.
    MemoryRegistry clean;
    CheckRoundTrip(clean, options, false);

    // The fuzzed registry, with refused writes as the input says.
    const uint8_t refusals = in.Byte();
    if (refusals & 1)
        reg.writesLeft = in.Byte() % 40;
    if (refusals & 2)
        reg.readOnly.insert(pg::RunKeyPath);
    CheckRoundTrip(reg, options, unopenable || (refusals & 3));
    return 0;
}
