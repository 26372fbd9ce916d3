/*
 * Runs saving and loading of the settings against a registry held in memory and a window that
 * records its calls. A test puts raw values in the registry or saves a record, then checks what is
 * loaded, written or reported. Loading reads the values, bounds them or falls back to defaults,
 * and then applies the record to the window, which can itself change the list of adapters. Saving
 * writes the settings key in table order and then deals with the Run entry, stopping at the first
 * failure. The fixed lists and literals are kept apart from the setting table on purpose, so that
 * a mistake in the table cannot confirm itself.
 */
#include "core/settings/data_cap_settings.h"
#include "core/settings/setting_table.h"
#include "core/settings/settings_store.h"
#include "memory_registry.h"
#include "recording_target.h"

#include "options_printer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using pg::RunKeyPath;
using pg::SettingsKeyPath;
using pg::testing::MemoryRegistry;
using pg::testing::RecordingTarget;
using pg::testing::StoredValue;
using pg::testing::ValueType;

// The values in the settings key: their names, types and order are the
// record users have stored, so the setting table writes exactly these.
const struct {
    // The spelling is part of the format: a value stored as "Graph minimun range" would not be
    // found under a corrected name.
    const char* name;
    // A value found with another type counts as unreadable on loading, so changing a type here
    // would lose what users have stored.
    ValueType type;
} StoredFormat[] = {
    {"Always on top", ValueType::Dword},
    {"Start with Windows", ValueType::Dword},
    {"Show history graphs", ValueType::Dword},
    {"Show graphs in taskbar icon", ValueType::Dword},
    {"Show details", ValueType::Dword},
    {"Show all adapters by default", ValueType::Dword},
    {"Show toolbar", ValueType::Dword},
    {"Show rates in bits per second", ValueType::Dword},
    {"Update speed", ValueType::Dword},
    {"Graph height", ValueType::Dword},
    {"Graph height - detailed", ValueType::Dword},
    {"Graph minimun range", ValueType::Dword},
    {"Taskbar graph index", ValueType::Dword},
    {"Simple view top", ValueType::Dword},
    {"Simple view left", ValueType::Dword},
    {"Simple view width", ValueType::Dword},
    {"Detailed view top", ValueType::Dword},
    {"Detailed view left", ValueType::Dword},
    {"Detailed view width", ValueType::Dword},
    {"Number of adapters", ValueType::Dword},
    {"Visible adapters", ValueType::Binary},
    {"Data cap on", ValueType::Dword},
    {"Data cap GB", ValueType::Dword},
    {"Data cap adapter", ValueType::String},
    {"Data cap start day", ValueType::Dword},
    {"Data cap warned", ValueType::String},
    {"Usage view left", ValueType::Dword},
    {"Usage view top", ValueType::Dword},
    {"Usage view width", ValueType::Dword},
    {"Usage view height", ValueType::Dword},
    {"Usage export folder", ValueType::String},
    {"Measure latency", ValueType::Dword},
    {"Quality host", ValueType::String},
    {"Warn when the connection drops", ValueType::Dword},
    {"Theme", ValueType::Dword},
};

// The order the store writes, from the setting table (pinned to StoredFormat
// by SavesInTheStoredOrderThenTheRunEntry).
const std::vector<std::string> StoredOrder = pg::StoredNames();
// The number of settings key writes in a complete save of a record with at most 32 adapters. The
// value for further adapters is not in the table's list.
const std::size_t StoredValues = StoredOrder.size();

// Also the name of the value under the Run key.
const std::string Title = "Orvel Pulsegauge";
// The space in the path matters: it is what makes the quotes in the Run entry necessary.
const std::string Program = "C:\\Program Files\\Orvel\\pulsegauge.exe";

// Lays the number out lowest byte first, as the registry stores a dword: 99999 is 0x0001869F and
// becomes 9F 86 01 00. Negative settings are passed as their unsigned bit pattern, so 0xFFFFFF38
// stands for -200.
StoredValue Dword(uint32_t v) {
    return {ValueType::Dword, {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}};
}

// A record in which every field differs from its default and from zero.
pg::TOptions Unusual() {
    // The values also have to lie within the bounds applied on loading, or the round trip would
    // return a different record.
    pg::TOptions o;
    o.AlwaysOnTop = true;
    o.StartWithWindows = true;
    o.ShowHistoryGraphs = false;
    o.ShowGraphInTaskbar = true;
    o.ShowDetails = true;
    o.ShowAllAdapters = true;
    o.ShowToolbar = false;
    o.ShowRatesInBits = true;
    o.GraphHeight = 77;
    o.GraphHeightDetailed = 160;
    // 99999 * 1024 is 102398976, which still fits a signed 32-bit number.
    o.GraphMinimumRange = 99999 * 1024; // the largest range the options dialog stores
    o.UpdateSpeed = 2;
    o.SimpleViewTop = -30000;
    o.SimpleViewLeft = 17;
    o.DetailedViewTop = 2147483647;
    // The least int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would have a wider type.
    o.DetailedViewLeft = -2147483647 - 1;
    o.SimpleViewWidth = 410;
    o.DetailedViewWidth = 530;
    o.TaskbarGraphIndex = 103;
    // Five adapters fit in the first 32 flags, so saving this record writes no value for further
    // ones.
    o.VisibleAdapters = {false, true, true, false, true};
    o.DataCapOn = true;
    o.DataCapGB = 99999;
    o.DataCapAdapter = "{4D36E972-E325-11CE-BFC1-08002BE10318}";
    o.DataCapStartDay = 31;
    // Must be a real date followed by a percentage, since other text is dropped on loading.
    o.DataCapWarned = "2026-12-31 80";
    o.UsageViewLeft = -200;
    o.UsageViewTop = 33;
    o.UsageViewWidth = 612;
    o.UsageViewHeight = 480;
    o.UsageExportFolder = "D:\\Reports\\Traffic";
    o.MeasureLatency = false;
    o.QualityHost = "probe.example";
    o.WarnConnectionDrops = false;
    return o;
}

// Loads into a copy of the given record and returns it, discarding the calls made on the window.
// The starting record matters where loading keeps what was there, as with the list of adapters.
// EXPECT is used because ASSERT can only leave a function that returns void.
pg::TOptions Load(MemoryRegistry& reg, pg::TOptions start = {}) {
    RecordingTarget t;
    EXPECT_EQ(pg::LoadSettings(reg, start, t), std::nullopt);
    return start;
}

// Every value of a first start, written out field by field (StoredDefaults
// is what loading falls back to, so comparing with it alone proves nothing
// about the values themselves).
pg::TOptions FirstStartValues(bool alwaysOnTop) {
    pg::TOptions o; // flags false, numbers 0, texts and flags list empty
    // This default is not fixed: with nothing stored, the setting follows the window's current
    // command state.
    o.AlwaysOnTop = alwaysOnTop;
    o.ShowHistoryGraphs = true;
    o.ShowToolbar = true;
    o.GraphHeight = 50;
    o.GraphHeightDetailed = 100;
    // 256 * 1024, so 256 in the units of the dialog's KB/s box.
    o.GraphMinimumRange = 262144;
    o.UpdateSpeed = 0;
    // For a window's place and width, -1 means that none has been stored yet.
    o.SimpleViewTop = o.SimpleViewLeft = o.SimpleViewWidth = -1;
    o.DetailedViewTop = o.DetailedViewLeft = o.DetailedViewWidth = -1;
    o.TaskbarGraphIndex = -1;
    o.DataCapGB = 50;
    o.DataCapStartDay = 1;
    o.UsageViewLeft = o.UsageViewTop = o.UsageViewWidth = o.UsageViewHeight = -1;
    o.MeasureLatency = true;
    o.WarnConnectionDrops = true;
    return o;
}

TEST(SettingsStore, FirstStartTakesEveryDefaultAndAppliesThem) {
    // Both states are tried, as a fixed default for this one setting would pass with one of them
    // and fail with the other.
    for (bool onTop : {false, true}) {
        MemoryRegistry reg; // no key at all
        pg::TOptions o;
        RecordingTarget t;
        // Has to be set before loading, which asks the window for it when the value is missing.
        t.alwaysOnTopChecked = onTop;
        EXPECT_EQ(pg::LoadSettings(reg, o, t), std::nullopt);
        // Both comparisons are needed: this one ties loading to StoredDefaults, the next ties the
        // result to literal values.
        EXPECT_EQ(o, pg::StoredDefaults(onTop));
        EXPECT_EQ(o, FirstStartValues(onTop));
        EXPECT_TRUE(o.VisibleAdapters.empty());
        EXPECT_EQ(o.GraphHeight, 50);
        EXPECT_EQ(o.GraphMinimumRange, 262144);
        EXPECT_EQ(o.TaskbarGraphIndex, -1);
        // Guards the index below: with fewer than two calls, size() - 2 would wrap round to a huge
        // number.
        ASSERT_GE(t.calls.size(), 2u);
        // Applying ends with the speed command and then the theme, so the speed is the last call
        // but one.
        EXPECT_EQ(t.calls[t.calls.size() - 2], "Execute actUpdateSpeedHigh");
        EXPECT_EQ(t.calls.back(), "SetTheme 0") << "following Windows";
        EXPECT_TRUE(reg.writes.empty());
        EXPECT_TRUE(reg.keys.empty()) << "loading must not create the key";
    }
}

TEST(SettingsStore, EveryValueRoundTripsWithItsStoredType) {
    MemoryRegistry reg;
    pg::TOptions o = Unusual();
    o.ShowAllAdapters = false; // else applying empties the list on loading
    ASSERT_EQ(pg::SaveSettings(reg, o, Title, Program), std::nullopt);

    const auto& key = reg.keys.at(SettingsKeyPath);
    // Together with the lookup of each name below, equal counts prove that no unexpected value was
    // written.
    EXPECT_EQ(key.size(), std::size(StoredFormat));
    for (const auto& v : StoredFormat) {
        // Stops the test here when a name is missing, because at() would otherwise throw.
        ASSERT_TRUE(key.count(v.name)) << v.name;
        EXPECT_EQ(key.at(v.name).type, v.type) << v.name;
    }
    EXPECT_EQ(key.at("Always on top"), Dword(1));
    EXPECT_EQ(key.at("Show toolbar"), Dword(0));
    // 0x061A7C00 is 102398976, the 99999 * 1024 set in the record.
    EXPECT_EQ(key.at("Graph minimun range"), Dword(0x061A7C00));
    EXPECT_EQ(key.at("Detailed view left"), Dword(0x80000000));
    // The number is the length of the list, not how many adapters are shown: five flags, three of
    // them true.
    EXPECT_EQ(key.at("Number of adapters"), Dword(5));
    EXPECT_EQ(key.at("Data cap GB"), Dword(99999));
    // The thirteen characters are stored without a closing NUL in this registry.
    EXPECT_EQ(key.at("Data cap warned"),
              (StoredValue{ValueType::String,
                           {'2', '0', '2', '6', '-', '1', '2', '-', '3', '1', ' ', '8', '0'}}));
    // One byte for each flag, filled up with zeros to 32. The list {false, true, true, false,
    // true} sets bytes 1, 2 and 4.
    std::vector<uint8_t> bytes(32);
    bytes[1] = bytes[2] = bytes[4] = 1;
    EXPECT_EQ(key.at("Visible adapters").data, bytes);

    EXPECT_EQ(Load(reg), o);
    // Loading over two different starting records must give the same result, which shows that each
    // field is really read and not left over.
    EXPECT_EQ(Load(reg, pg::StoredDefaults(false)), o);
}

TEST(SettingsStore, SavesInTheStoredOrderThenTheRunEntry) {
    std::vector<std::string> format;
    for (const auto& v : StoredFormat)
        format.push_back(v.name);
    // Compares the table's order with the fixed list, so that the tests using StoredOrder rest on
    // the real format.
    EXPECT_EQ(StoredOrder, format);

    MemoryRegistry reg;
    ASSERT_EQ(pg::SaveSettings(reg, Unusual(), Title, Program), std::nullopt);
    // The registry logs each write as the key path, a bar and the value name, in the order made.
    std::vector<std::string> expected;
    for (const auto& v : StoredFormat)
        expected.push_back(std::string(SettingsKeyPath) + "|" + v.name);
    // The Run entry comes last, and is expected only because the record has StartWithWindows set.
    expected.push_back(std::string(RunKeyPath) + "|" + Title);
    EXPECT_EQ(reg.writes, expected);
    EXPECT_FALSE(reg.IsOpen());
}

// Copies the characters as they are and adds no NUL, so a case that wants one in the data appends
// it, as guid + '\0' does.
StoredValue String(const std::string& s) {
    return {ValueType::String, std::vector<uint8_t>(s.begin(), s.end())};
}

// Data cap numbers outside their range are bounded to it.
TEST(SettingsStore, UnreadableValuesTakeTheirDefaultsAndNumbersTheirBounds) {
    const std::string guid = "{4D36E972-E325-11CE-BFC1-08002BE10318}";
    // One stored value and the condition the loaded record must meet. Flags count any non-zero
    // dword as true. A number of the wrong type or length takes its default, while a readable one
    // out of range is usually moved to the nearest bound: a start day of 32 becomes 31, but "80"
    // stored as a string for the cap gives 50. Speed and theme differ, as their values are
    // choices: one that does not exist gives 0, not the nearest.
    struct Case {
        const char* name;
        // Type and bytes are given raw, so a case can hold what a normal save never writes, such
        // as a dword of only two bytes.
        StoredValue stored;
        // A std::function and not a plain function pointer, because the adapter cases capture
        // guid.
        std::function<bool(const pg::TOptions&)> holds;
        const char* what;
    } cases[] = {
        {"Show toolbar", Dword(7), [](auto& o) { return o.ShowToolbar; }, "7 is true"},
        {"Show toolbar", Dword(0), [](auto& o) { return !o.ShowToolbar; }, "0 is false"},
        {"Show rates in bits per second", Dword(1), [](auto& o) { return o.ShowRatesInBits; },
         "bits when stored"},
        {"Graph height",
         {ValueType::String, {'8', '0'}},
         [](auto& o) { return o.GraphHeight == 50; },
         "string"},
        {"Graph height",
         {ValueType::Binary, {80, 0, 0, 0}},
         [](auto& o) { return o.GraphHeight == 50; },
         "binary"},
        {"Graph height",
         {ValueType::Dword, {80, 0}},
         [](auto& o) { return o.GraphHeight == 50; },
         "short dword"},
        {"Show history graphs",
         {ValueType::String, {'0'}},
         [](auto& o) { return o.ShowHistoryGraphs; },
         "string bool"},
        {"Update speed", Dword(0xFFFFFFFF), [](auto& o) { return o.UpdateSpeed == 0; },
         "-1 names no speed: the default"},
        {"Simple view top", Dword(0xFFFFFF38), [](auto& o) { return o.SimpleViewTop == -200; },
         "negative"},
        {"Always on top",
         {ValueType::String, {'1'}},
         [](auto& o) { return !o.AlwaysOnTop; },
         "string falls back to the command state"},
        {"Data cap on", Dword(2), [](auto& o) { return o.DataCapOn; }, "2 is on"},
        {"Data cap on", String("1"), [](auto& o) { return !o.DataCapOn; }, "a string is off"},
        {"Data cap GB", Dword(1), [](auto& o) { return o.DataCapGB == 1; }, "the least"},
        {"Data cap GB", Dword(99999), [](auto& o) { return o.DataCapGB == 99999; }, "the most"},
        {"Data cap GB", Dword(0), [](auto& o) { return o.DataCapGB == 1; }, "0 bounded up"},
        {"Data cap GB", Dword(0xFFFFFFFF), [](auto& o) { return o.DataCapGB == 1; },
         "-1 bounded up"},
        {"Data cap GB", Dword(100000), [](auto& o) { return o.DataCapGB == 99999; },
         "bounded down"},
        {"Data cap GB", String("80"), [](auto& o) { return o.DataCapGB == 50; }, "a string"},
        {"Data cap start day", Dword(31), [](auto& o) { return o.DataCapStartDay == 31; }, "31"},
        {"Data cap start day", Dword(0), [](auto& o) { return o.DataCapStartDay == 1; }, "0"},
        {"Data cap start day", Dword(32), [](auto& o) { return o.DataCapStartDay == 31; }, "32"},
        {"Data cap start day", Dword(0x80000000), [](auto& o) { return o.DataCapStartDay == 1; },
         "least int"},
        {"Data cap start day",
         {ValueType::Binary, {9, 0, 0, 0}},
         [](auto& o) { return o.DataCapStartDay == 1; },
         "binary"},
        {"Data cap adapter", String(guid), [&](auto& o) { return o.DataCapAdapter == guid; },
         "a name"},
        {"Data cap adapter", String(guid + '\0'), [&](auto& o) { return o.DataCapAdapter == guid; },
         "stored with its NUL"},
        {"Data cap adapter", String("ab\0cd"), [](auto& o) { return o.DataCapAdapter == "ab"; },
         "cut at a NUL"},
        {"Data cap adapter", String(std::string(512, 'x')),
         [](auto& o) { return o.DataCapAdapter.size() == 512; }, "the longest"},
        {"Data cap adapter", String(std::string(513, 'x')),
         [](auto& o) { return o.DataCapAdapter.empty(); }, "too long"},
        {"Data cap adapter", Dword(1), [](auto& o) { return o.DataCapAdapter.empty(); }, "a dword"},
        {"Data cap warned", String("2026-12-01 80 100"),
         [](auto& o) { return o.DataCapWarned == "2026-12-01 80 100"; }, "both"},
        {"Data cap warned", String("2026-02-30 80"),
         [](auto& o) { return o.DataCapWarned.empty(); }, "no such day"},
        {"Data cap warned", String("yesterday"), [](auto& o) { return o.DataCapWarned.empty(); },
         "not a date"},
        {"Data cap warned", Dword(20261201), [](auto& o) { return o.DataCapWarned.empty(); },
         "a dword"},
        {"Usage export folder", String(std::string(259, 'f')),
         [](auto& o) { return o.UsageExportFolder.size() == 259; }, "the longest path"},
        {"Usage export folder", String(std::string(260, 'f')),
         [](auto& o) { return o.UsageExportFolder.empty(); }, "a path too long"},
        {"Theme", Dword(2), [](auto& o) { return o.Theme == 2; }, "dark"},
        {"Theme", Dword(3), [](auto& o) { return o.Theme == 0; }, "no such choice: follow Windows"},
        {"Theme", Dword(0xFFFFFFFF), [](auto& o) { return o.Theme == 0; }, "negative"},
    };
    for (const auto& c : cases) {
        // A fresh registry holds this one value only, so that everything else has to come from the
        // defaults.
        MemoryRegistry reg;
        reg.keys[SettingsKeyPath][c.name] = c.stored;
        pg::TOptions o = Load(reg);
        EXPECT_TRUE(c.holds(o)) << c.name << ": " << c.what;
        // Every other value is its default.
        pg::TOptions rest = pg::StoredDefaults(false);
        // The fields the cases can change are copied over, which leaves the comparison to test the
        // others. A case that loads a non-default value into another field needs a line here too.
        // Always on top and Show history graphs have none because their cases end at the default.
        rest.ShowToolbar = o.ShowToolbar;
        rest.ShowRatesInBits = o.ShowRatesInBits;
        rest.GraphHeight = o.GraphHeight;
        rest.UpdateSpeed = o.UpdateSpeed;
        rest.SimpleViewTop = o.SimpleViewTop;
        rest.DataCapOn = o.DataCapOn;
        rest.DataCapGB = o.DataCapGB;
        rest.DataCapStartDay = o.DataCapStartDay;
        rest.DataCapAdapter = o.DataCapAdapter;
        rest.DataCapWarned = o.DataCapWarned;
        rest.UsageExportFolder = o.UsageExportFolder;
        rest.Theme = o.Theme;
        EXPECT_EQ(o, rest) << c.name << ": " << c.what;
    }
}

// Values no options dialog could have stored: the heights end at the three
// digits of their boxes, the minimum range (unsigned) at the five digits of
// its KB/s box, and a speed that names no command reads as High, which then
// runs. What the dialog raises (small heights) is left to the dialog.
TEST(SettingsStore, HandEditedValuesAreBoundedOnLoading) {
    // Cases come in pairs around a bound where possible: a height of 999 stays and 1000 becomes
    // 999, 35 stays and 34 becomes 35.
    struct Case {
        const char* name;
        // Unsigned, as the registry holds it. Most fields read it as signed, so 0xFFFFFF00 is -256
        // and 0xFFFFFFFF as a height is -1, raised to 60. The minimum range is the exception:
        // 0xFFFFFC00 counts as a very large number and is cut to 102398976.
        uint32_t stored;
        // A member pointer lets one loop read whichever field the case is about, and later copy
        // just that field.
        int32_t pg::TOptions::*field;
        int32_t loaded;
    } cases[] = {
        {"Graph height", 100000, &pg::TOptions::GraphHeight, 999},
        {"Graph height", 1000, &pg::TOptions::GraphHeight, 999},
        {"Graph height", 999, &pg::TOptions::GraphHeight, 999},
        {"Graph height", 36, &pg::TOptions::GraphHeight, 36},
        {"Graph height", 35, &pg::TOptions::GraphHeight, 35},
        {"Graph height", 34, &pg::TOptions::GraphHeight, 35},
        {"Graph height", 0, &pg::TOptions::GraphHeight, 35},
        {"Graph height", 0x80000000, &pg::TOptions::GraphHeight, 35},
        {"Graph height - detailed", 100000, &pg::TOptions::GraphHeightDetailed, 999},
        {"Graph height - detailed", 998, &pg::TOptions::GraphHeightDetailed, 998},
        {"Graph height - detailed", 60, &pg::TOptions::GraphHeightDetailed, 60},
        {"Graph height - detailed", 59, &pg::TOptions::GraphHeightDetailed, 60},
        {"Graph height - detailed", 0xFFFFFFFF, &pg::TOptions::GraphHeightDetailed, 60},
        {"Graph minimun range", 102398976, &pg::TOptions::GraphMinimumRange, 102398976},
        {"Graph minimun range", 102398977, &pg::TOptions::GraphMinimumRange, 102398976},
        {"Graph minimun range", 0xFFFFFC00, &pg::TOptions::GraphMinimumRange, 102398976},
        {"Graph minimun range", 0, &pg::TOptions::GraphMinimumRange, 0},
        {"Update speed", 7, &pg::TOptions::UpdateSpeed, 0},
        {"Update speed", 4, &pg::TOptions::UpdateSpeed, 0},
        {"Update speed", 3, &pg::TOptions::UpdateSpeed, 3},
        {"Update speed", 1, &pg::TOptions::UpdateSpeed, 1},
        // The Usage window's place: edges and lengths within 16 bits, so that
        // a left plus a width cannot overflow; -1 stays "designed" or "centred".
        {"Usage view left", 0x7FFFFFF0, &pg::TOptions::UsageViewLeft, 32767},
        {"Usage view left", 0x80000000, &pg::TOptions::UsageViewLeft, -32768},
        {"Usage view left", 0xFFFFFF00, &pg::TOptions::UsageViewLeft, -256},
        {"Usage view top", 40000, &pg::TOptions::UsageViewTop, 32767},
        {"Usage view top", 0xFFFF0000, &pg::TOptions::UsageViewTop, -32768},
        {"Usage view width", 0x7FFFFFFF, &pg::TOptions::UsageViewWidth, 32767},
        {"Usage view width", 0xFFFFFFF0, &pg::TOptions::UsageViewWidth, -1},
        {"Usage view width", 640, &pg::TOptions::UsageViewWidth, 640},
        {"Usage view height", 0x10000, &pg::TOptions::UsageViewHeight, 32767},
        {"Usage view height", 0x80000000, &pg::TOptions::UsageViewHeight, -1},
    };
    for (const auto& c : cases) {
        // The same name occurs in many cases, so the message adds the stored number to tell them
        // apart.
        const std::string what = std::string(c.name) + " " + std::to_string(c.stored);
        MemoryRegistry reg;
        reg.PutDword(SettingsKeyPath, c.name, c.stored);
        pg::TOptions o;
        // The window is kept here, unlike in Load, because the speed cases look at its calls.
        RecordingTarget t;
        ASSERT_EQ(pg::LoadSettings(reg, o, t), std::nullopt) << what;
        EXPECT_EQ(o.*c.field, c.loaded) << what;
        // The record alone is not enough for a speed: the command that runs must match it. A
        // stored 7 loads as 0, so the High command is expected.
        if (c.field == &pg::TOptions::UpdateSpeed) {
            const char* const commands[] = {
                "Execute actUpdateSpeedHigh", "Execute actUpdateSpeedMedium",
                "Execute actUpdateSpeedLow", "Execute actUpdateSpeedVeryLow"};
            ASSERT_GE(t.calls.size(), 2u) << what;
            EXPECT_EQ(t.calls[t.calls.size() - 2], commands[c.loaded]) << what; // then the theme
        }
        pg::TOptions rest = pg::StoredDefaults(false);
        // Only the tested field is copied, so a bound applied to a neighbouring field by mistake
        // shows up.
        rest.*c.field = o.*c.field;
        EXPECT_EQ(o, rest) << what << ": the other values keep their defaults";
    }
}

// Builds stored flags: n bytes, all zero except at the given indices. Each index must be below n,
// since nothing checks it.
std::vector<uint8_t> Bytes(std::size_t n, std::initializer_list<std::size_t> ones = {}) {
    std::vector<uint8_t> b(n);
    for (auto i : ones)
        b[i] = 5; // any non-zero byte counts as true
    return b;
}

// The loaded counterpart of Bytes: n flags, true at the given indices, under the same condition on
// them.
std::vector<bool> Flags(std::size_t n, std::initializer_list<std::size_t> ones = {}) {
    std::vector<bool> f(n);
    for (auto i : ones)
        f[i] = true;
    return f;
}

// The number says how many flags to take, the first 32 from one value and the rest from a second.
// An empty result means that all adapters are shown, and it is also what comes out when no flag is
// set, so that the window is not left without adapters.
TEST(SettingsStore, NumberOfAdaptersDecidesTheVisibleFlags) {
    // Not empty, so that keeping the list and replacing it by an empty one can be told apart.
    const std::vector<bool> before = {true, false};
    struct Case {
        const char* what;
        // Without a number, or with zero or a negative one, the flags are not read and the list
        // stays. Above 4096 the list is emptied instead.
        std::optional<uint32_t> number;
        // May be shorter than 32 bytes, but not longer: 33 bytes are refused, and the second value
        // is then ignored as well.
        std::optional<StoredValue> visible;
        // Holds flag 32 onwards, so its byte 7 is flag 39. With a number of 40, three bytes here
        // give 32 + 3 = 35 flags. It may not exceed what the number leaves: at 34 there is room
        // for two bytes, so three are ignored and 32 flags remain.
        std::optional<StoredValue> beyond;
        // When only the second value is there, the first 32 flags count as false: byte 1 of the
        // rest gives 34 flags with only flag 33 set.
        std::vector<bool> expected;
    } cases[] = {
        {"three, first set", 3, StoredValue{ValueType::Binary, Bytes(32, {0})}, {}, Flags(3, {0})},
        {"short value", 3, StoredValue{ValueType::Binary, {0, 0, 1}}, {}, Flags(3, {2})},
        {"bytes past the number ignored",
         2,
         StoredValue{ValueType::Binary, Bytes(32, {5})},
         {},
         {}},
        {"three, all clear", 3, StoredValue{ValueType::Binary, Bytes(32)}, {}, {}},
        {"flags missing", 3, {}, {}, {}},
        {"flags too long", 3, StoredValue{ValueType::Binary, Bytes(33, {0})}, {}, {}},
        {"flags as a dword", 3, Dword(1), {}, {}},
        {"zero keeps the list", 0, StoredValue{ValueType::Binary, Bytes(32, {0})}, {}, before},
        {"negative keeps the list",
         0xFFFFFFFF,
         StoredValue{ValueType::Binary, Bytes(32, {0})},
         {},
         before},
        {"number missing keeps the list",
         {},
         StoredValue{ValueType::Binary, Bytes(32, {0})},
         {},
         before},
        {"forty with the rest stored", 40, StoredValue{ValueType::Binary, Bytes(32)},
         StoredValue{ValueType::Binary, Bytes(8, {7})}, Flags(40, {39})},
        {"forty, rest shorter", 40, StoredValue{ValueType::Binary, Bytes(32, {1})},
         StoredValue{ValueType::Binary, Bytes(3)}, Flags(35, {1})},
        {"forty, rest missing",
         40,
         StoredValue{ValueType::Binary, Bytes(32, {31})},
         {},
         Flags(32, {31})},
        {"huge hand-edited number: all shown",
         0x7FFFFFFF,
         StoredValue{ValueType::Binary, Bytes(32, {0})},
         {},
         {}},
        {"the largest number", 4096, StoredValue{ValueType::Binary, Bytes(32, {0})},
         StoredValue{ValueType::Binary, Bytes(4064, {4063})}, Flags(4096, {0, 4095})},
        {"a number beyond the largest: all shown",
         4097,
         StoredValue{ValueType::Binary, Bytes(32, {0})},
         StoredValue{ValueType::Binary, Bytes(4065, {4064})},
         {}},
        {"first flags of 64 KB: all shown, the rest ignored",
         40,
         StoredValue{ValueType::Binary, Bytes(65536)},
         StoredValue{ValueType::Binary, Bytes(8, {0})},
         {}},
        {"first flags one byte too long: all shown, the rest ignored",
         40,
         StoredValue{ValueType::Binary, Bytes(33)},
         StoredValue{ValueType::Binary, Bytes(8, {0})},
         {}},
        {"rest longer than the number", 34, StoredValue{ValueType::Binary, Bytes(32, {0})},
         StoredValue{ValueType::Binary, Bytes(3, {0})}, Flags(32, {0})},
        {"only the rest set",
         34,
         {},
         StoredValue{ValueType::Binary, Bytes(2, {1})},
         Flags(34, {33})},
        {"rest ignored at 32 or fewer", 32, StoredValue{ValueType::Binary, Bytes(32, {0})},
         StoredValue{ValueType::Binary, Bytes(4, {0})}, Flags(32, {0})},
    };
    for (const auto& c : cases) {
        MemoryRegistry reg;
        // Creates the settings key even for a case that stores no number, so the key exists and
        // only the value is missing.
        auto& key = reg.keys[SettingsKeyPath];
        if (c.number)
            key["Number of adapters"] = Dword(*c.number);
        if (c.visible)
            key["Visible adapters"] = *c.visible;
        if (c.beyond)
            key[pg::VisibleAdaptersBeyondValue] = *c.beyond;
        pg::TOptions start;
        start.VisibleAdapters = before;
        // Show all adapters is not stored and loads as false, so applying does not empty the list
        // and hide what was read.
        EXPECT_EQ(Load(reg, start).VisibleAdapters, c.expected) << c.what;
    }
}

// The hand-edited record the flags of a torture run held: 64 KB of first
// flags, a number of 1,048,608 and 1 MB of further flags. Every adapter is
// shown, and the next save stores a sane record with no further flags.
TEST(SettingsStore, VisibleFlagsOfTheWrongSizeAreWrittenBackSane) {
    MemoryRegistry reg;
    auto& key = reg.keys[SettingsKeyPath];
    // 32 + 1048576, so the number agrees with the size of the further flags. It is refused for
    // being above the largest number, 4096.
    key["Number of adapters"] = Dword(1048608);
    key["Visible adapters"] = StoredValue{ValueType::Binary, Bytes(65536)};
    // One flag is set, so the list would not come out empty if these bytes were used.
    key[pg::VisibleAdaptersBeyondValue] = StoredValue{ValueType::Binary, Bytes(1048576, {5})};
    pg::TOptions start;
    // Starts with a list, to show that loading replaces it here and does not keep it.
    start.VisibleAdapters = {true, false};
    const pg::TOptions o = Load(reg, start);
    EXPECT_EQ(o.VisibleAdapters, std::vector<bool>{}) << "all shown";
    ASSERT_EQ(pg::SaveSettings(reg, o, Title, Program), std::nullopt);
    const auto& saved = reg.keys.at(SettingsKeyPath);
    // The empty list is saved as zero adapters and 32 zero bytes, which takes the place of the
    // oversized values.
    EXPECT_EQ(saved.at("Number of adapters"), Dword(0));
    EXPECT_EQ(saved.at("Visible adapters").data, Bytes(32));
    // Saving has to delete this value, as leaving it out of the writes would keep the old megabyte
    // in the key.
    EXPECT_FALSE(reg.Find(SettingsKeyPath, pg::VisibleAdaptersBeyondValue));
}

TEST(SettingsStore, VisibleAdaptersBeyond32KeepEveryFlagAndNeverGrowTheFirstValue) {
    MemoryRegistry reg;
    pg::TOptions o;
    // The indices sit on the edges of the split: 0 and 31 end up in the first value, 32 and 44 in
    // the second.
    o.VisibleAdapters = Flags(45, {0, 31, 32, 44});
    ASSERT_EQ(pg::SaveSettings(reg, o, Title, Program), std::nullopt);
    // Bound once and read again after the second save, so the later checks see the updated values.
    const auto& key = reg.keys.at(SettingsKeyPath);
    EXPECT_EQ(key.at("Number of adapters"), Dword(45));
    EXPECT_EQ(key.at("Visible adapters").data.size(), 32u);
    std::vector<uint8_t> rest(13); // flags 32..44, one byte each
    // Flag 32 is byte 0 and flag 44 is byte 44 - 32 = 12. Saving writes true as 1, though loading
    // accepts any non-zero byte.
    rest[0] = rest[12] = 1;
    EXPECT_EQ(key.at(pg::VisibleAdaptersBeyondValue).data, rest);
    EXPECT_EQ(Load(reg).VisibleAdapters, o.VisibleAdapters);

    // Back to few adapters: the extra value goes, nothing else is left behind.
    o.VisibleAdapters = {};
    ASSERT_EQ(pg::SaveSettings(reg, o, Title, Program), std::nullopt);
    EXPECT_FALSE(reg.Find(SettingsKeyPath, pg::VisibleAdaptersBeyondValue));
    EXPECT_EQ(key.at("Number of adapters"), Dword(0));
    EXPECT_EQ(key.at("Visible adapters").data, Bytes(32));
}

TEST(SettingsStore, RunEntryQuotesThePathAndGoesWhenNotWanted) {
    MemoryRegistry reg;
    pg::TOptions o;
    o.StartWithWindows = true;
    ASSERT_EQ(pg::SaveSettings(reg, o, Title, Program), std::nullopt);
    const StoredValue* run = reg.Find(RunKeyPath, Title);
    // The pointer is null when there is no entry, so the test must stop before reading through it.
    ASSERT_TRUE(run);
    EXPECT_EQ(run->type, ValueType::String);
    // The quotes enclose the path alone. The switch stands after them, or it would be taken as
    // part of the file name.
    const std::string text = "\"C:\\Program Files\\Orvel\\pulsegauge.exe\" -quiet";
    EXPECT_EQ(std::string(run->data.begin(), run->data.end()), text);

    // The entry from the first save is still there, so this save has something to remove.
    o.StartWithWindows = false;
    ASSERT_EQ(pg::SaveSettings(reg, o, Title, Program), std::nullopt);
    EXPECT_FALSE(reg.Find(RunKeyPath, Title));

    // Nothing there to remove: no write to the Run key and no message.
    reg.writes.clear();
    // Another program's entry keeps the key present and shows that only the value named by the
    // title is ever removed.
    reg.keys[RunKeyPath]["Other program"] = {ValueType::String, {'x'}};
    ASSERT_EQ(pg::SaveSettings(reg, o, Title, Program), std::nullopt);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the write went to the Run key.
    for (const auto& w : reg.writes)
        EXPECT_NE(w.rfind(RunKeyPath, 0), 0u) << w;
    EXPECT_TRUE(reg.Find(RunKeyPath, "Other program"));
}

// The settings key is written before the Run key is touched, so a failure in the first leaves the
// second alone, and a failure in the second leaves the settings already stored.
TEST(SettingsStore, FailedSavesReportOnceAndStopWhereTheyFailed) {
    const std::string writeText = pg::RegistryWriteErrorText;
    struct Case {
        const char* what;
        // Prepares a fresh registry so that the save fails at one chosen point.
        std::function<void(MemoryRegistry&)> arrange;
        bool startWithWindows;
        // A refused write gives the registry's write error text, while a key that cannot be opened
        // gives "Operation aborted".
        std::string message;
        std::size_t settingsWritten; // values of the settings key written
        // False in each of these cases, as the Run key is either not reached or refuses the
        // change.
        bool runTouched;
    } cases[] = {
        {"settings key refuses writes", [](auto& r) { r.readOnly.insert(SettingsKeyPath); }, true,
         writeText, 0, false},
        {"refused after five writes", [](auto& r) { r.writesLeft = 5; }, true, writeText, 5, false},
        {"settings key cannot be opened", [](auto& r) { r.unopenable.insert(SettingsKeyPath); },
         true, "Operation aborted", 0, false},
        {"Run key cannot be opened", [](auto& r) { r.unopenable.insert(RunKeyPath); }, true,
         "Operation aborted", StoredValues, false},
        {"Run key refuses the entry", [](auto& r) { r.readOnly.insert(RunKeyPath); }, true,
         writeText, StoredValues, false},
        // Left in place, the entry would keep starting the program at log-on.
        {"Run key refuses to remove the entry",
         [](auto& r) {
             // Without an old entry there would be nothing to remove, and the save would succeed.
             r.PutString(RunKeyPath, Title, "old");
             r.readOnly.insert(RunKeyPath);
         },
         false, writeText, StoredValues, false},
    };
    for (const auto& c : cases) {
        MemoryRegistry reg;
        c.arrange(reg);
        pg::TOptions o = Unusual();
        o.StartWithWindows = c.startWithWindows;
        // Kept to show that a failed save leaves the caller's record as it was, so it can be saved
        // again.
        const pg::TOptions before = o;
        // The result is an optional message, so this also fails when the save reports success.
        EXPECT_EQ(pg::SaveSettings(reg, o, Title, Program), c.message) << c.what;
        // Sorts the writes by their key path: whatever does not start with the settings key is
        // counted as the Run key's.
        std::size_t settings = 0, run = 0;
        for (const auto& w : reg.writes)
            (w.rfind(SettingsKeyPath, 0) == 0 ? settings : run)++;
        EXPECT_EQ(settings, c.settingsWritten) << c.what;
        EXPECT_EQ(run > 0, c.runTouched) << c.what;
        // Checks which values were written as well as how many: after a refusal at the sixth, the
        // first five names in stored order must be there.
        for (std::size_t i = 0; i < settings; ++i)
            EXPECT_EQ(reg.writes[i], std::string(SettingsKeyPath) + "|" + StoredOrder[i]) << c.what;
        EXPECT_EQ(o, before) << c.what;
        // The keys must be closed on the failing paths too.
        EXPECT_FALSE(reg.IsOpen()) << c.what;
    }
}

TEST(SettingsStore, DataCapDefaults) {
    // Written as literals, so changing a default by accident fails here by name and not only in
    // the comparison of a whole record.
    pg::TOptions defaults = pg::StoredDefaults(false);
    EXPECT_FALSE(defaults.DataCapOn);
    EXPECT_EQ(defaults.DataCapGB, 50);
    EXPECT_EQ(defaults.DataCapStartDay, 1);
    EXPECT_EQ(defaults.DataCapAdapter, "");
    EXPECT_EQ(defaults.DataCapWarned, "");
}

// A host that no name or address can be (longer than a name, blanks or
// control characters in it) is none: each adapter's gateway.
TEST(SettingsStore, AHostThatCannotBeOneIsNone) {
    // 253 characters is the longest a DNS name can be in text form. It is kept, and one character
    // more makes the host unusable.
    const std::string longest(253, 'h');
    struct Case {
        // In the control character case the dot ends the hex escape. A hex digit straight after it
        // would be read as part of the same character.
        std::string stored;
        std::string loaded;
    } cases[] = {
        {"probe.example", "probe.example"},
        {"198.18.9.9", "198.18.9.9"},
        {"2001:db8::1", "2001:db8::1"},
        {longest, longest},
        {longest + "h", ""},
        {"probe example", ""},
        {" 198.18.9.9", ""},
        {"probe\x01.example", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        MemoryRegistry reg;
        // Stored as a proper string, so a refusal comes from the text itself and not from its
        // type. A leading blank is not trimmed: the whole value is dropped.
        reg.PutString(SettingsKeyPath, "Quality host", c.stored);
        EXPECT_EQ(Load(reg).QualityHost, c.loaded) << c.stored;
    }
}

TEST(SettingsStore, AWarningIsStoredAloneAtOnce) {
    MemoryRegistry reg;
    // The registry starts without a settings key, so this call has to create it. It reports
    // success as a bool, with no message to show.
    EXPECT_TRUE(pg::SaveDataCapWarned(reg, "2026-12-01 80"));
    // Exactly one write: the other settings must not be stored as a side effect of a warning.
    EXPECT_EQ(reg.writes,
              std::vector<std::string>{std::string(SettingsKeyPath) + "|Data cap warned"});
    // Loading accepts the text, which shows that it has the form the check of the date expects.
    EXPECT_EQ(Load(reg).DataCapWarned, "2026-12-01 80");
    EXPECT_FALSE(reg.IsOpen());

    struct Case {
        const char* what;
        // The two failures happen at different steps, opening the key and writing the value, and
        // both must return false with nothing written.
        std::function<void(MemoryRegistry&)> arrange;
    } failures[] = {
        {"key refuses writes", [](auto& r) { r.readOnly.insert(SettingsKeyPath); }},
        {"key cannot be opened", [](auto& r) { r.unopenable.insert(SettingsKeyPath); }},
    };
    for (const auto& c : failures) {
        MemoryRegistry r;
        c.arrange(r);
        EXPECT_FALSE(pg::SaveDataCapWarned(r, "2026-12-01 80")) << c.what;
        EXPECT_TRUE(r.writes.empty()) << c.what;
        // The key has to be closed even when the write into it was refused.
        EXPECT_FALSE(r.IsOpen()) << c.what;
    }
}

TEST(SettingsStore, LoadingAppliesAndReportsAFailureOfTheWindow) {
    // Fails in the middle of applying, after the registry has been read. The exception must not
    // leave LoadSettings, which returns its text as the message.
    struct Throwing : RecordingTarget {
        void ExecuteShowToolBar() override { throw std::runtime_error("tool bar failed"); }
    };
    MemoryRegistry reg;
    // Differs from the default of 50, so a loaded 80 can only come from the registry.
    reg.PutDword(SettingsKeyPath, "Graph height", 80);
    pg::TOptions o;
    Throwing t;
    EXPECT_EQ(pg::LoadSettings(reg, o, t), "tool bar failed");
    // The record is filled before the window is touched, so a failing window does not lose the
    // user's settings.
    EXPECT_EQ(o.GraphHeight, 80) << "what was read stays";
    EXPECT_FALSE(reg.IsOpen());
}

} // namespace
