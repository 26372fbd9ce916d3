/*
 * Runs the settings load and save code against a real but redirected registry, so value types,
 * sizes and access rights are those of Windows itself. The fixture sets up the scratch key and
 * collects error boxes. Its raw helpers read and write below that key without going through the
 * code under test, which lets a fault in saving show up even if loading mirrors it. A typical test
 * plants values or saves options, then checks the raw bytes, the loaded options, the speed handed
 * to the target and the recorded boxes.
 */
#include "core/settings/setting_table.h"
#include "core/settings/settings_store.h"
#include "settings/registry_key_accessor.h"
#include "settings/settings_store.h"
#include "ui/error_box.h"
#include "ui/handle.h"

#include "options_printer.h"
#include "scratch_registry.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using pg::RunKeyPath;
using pg::SettingsKeyPath;

const std::string Title = "Orvel Pulsegauge";

class NullTarget : public pg::SettingsTarget {
  public:
    bool IsAlwaysOnTopChecked() const override { return false; }
    void SetAlwaysOnTop(bool) override {}
    void SetChecked(pg::ViewCommand, bool) override {}
    void ExecuteShowToolBar() override {}
    void ExecuteUpdateSpeed(pg::SpeedCommand c) override { speed = static_cast<int>(c); }
    // Starts at -1, which no test expects, so a load that never calls ExecuteUpdateSpeed can be
    // told from one that passes speed 0.
    int speed = -1;
};

// Sends HKEY_CURRENT_USER to a fresh scratch key for the length of a test,
// and records error boxes instead of showing them.
class RealRegistry : public ::testing::Test {
  protected:
    void SetUp() override {
        // Built here and not with the fixture, so that a failed redirection stops the test before
        // its body could touch the user's own keys.
        registry_.emplace("Pulsegauge test scratch");
        ASSERT_EQ(registry_->Result(), ERROR_SUCCESS);
        pg::ui::SetErrorPresenter([this](HWND, const std::string& text) { boxes.push_back(text); });
    }
    // GoogleTest runs this even when the assertion in SetUp failed, so both steps must also work
    // with no presenter installed. The presenter goes first because its lambda holds a pointer to
    // this fixture, which is destroyed after the test.
    void TearDown() override {
        pg::ui::SetErrorPresenter({});
        registry_.reset();
    }

    // A value below the scratch key, read without the program's code.
    struct Raw {
        LONG result;
        DWORD type;
        std::vector<BYTE> data;
    };
    // A missing key and a missing value both give ERROR_FILE_NOT_FOUND, so tests can check for
    // absence without caring which it was. A value over 1024 bytes fails with ERROR_MORE_DATA. The
    // data is empty after any failure and otherwise cut to the size read, with a string's NUL
    // still in it.
    Raw Query(const char* path, const std::string& name) const {
        Raw raw{ERROR_FILE_NOT_FOUND, 0, std::vector<BYTE>(1024)};
        const pg::ui::UniqueKey k = Open(path);
        if (!k)
            return raw;
        DWORD size = static_cast<DWORD>(raw.data.size());
        raw.result =
            RegQueryValueExA(k.Get(), name.c_str(), nullptr, &raw.type, raw.data.data(), &size);
        raw.data.resize(raw.result == ERROR_SUCCESS ? size : 0);
        return raw;
    }
    // Creates the key and its parents when needed and replaces an existing value together with its
    // type. The size is passed on as given, so callers decide whether a string's NUL is counted.
    // The ASSERT leaves only this helper; the calling test goes on.
    void Put(const char* path, const std::string& name, DWORD type, const void* data, DWORD size) {
        HKEY created = nullptr;
        ASSERT_EQ(RegCreateKeyExA(registry_->Key(), path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &created, nullptr),
                  ERROR_SUCCESS);
        const pg::ui::UniqueKey k(created);
        EXPECT_EQ(
            RegSetValueExA(k.Get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size),
            ERROR_SUCCESS);
    }
    // Gives 0 both for a key that is not there and for one without values.
    DWORD ValueCount(const char* path) const {
        const pg::ui::UniqueKey k = Open(path);
        DWORD n = 0;
        if (!k)
            return 0;
        RegQueryInfoKeyA(k.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &n, nullptr,
                         nullptr, nullptr, nullptr);
        return n;
    }

    // `path` and the keys between it and "Software" become volatile.
    void MakeVolatile(const char* path) {
        // "Software" is created first as an ordinary key, since creating the volatile path would
        // otherwise make it volatile too. Then keys on other branches below it could not be stored
        // either.
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExA(registry_->Key(), "Software", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        pg::ui::UniqueKey software(k);
        ASSERT_EQ(RegCreateKeyExA(registry_->Key(), path, 0, nullptr, REG_OPTION_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        pg::ui::UniqueKey created(k);
    }
    HKEY ScratchKey() const { return registry_->Key(); }
    // `path` below the scratch key for reading; empty when it is not there.
    pg::ui::UniqueKey Open(const char* path) const {
        HKEY k = nullptr;
        if (RegOpenKeyExA(registry_->Key(), path, 0, KEY_READ, &k) != ERROR_SUCCESS)
            return {};
        return pg::ui::UniqueKey(k);
    }

    // Texts of the error boxes in the order they were raised. GoogleTest builds a new fixture for
    // each test, so the list starts empty; a test that loops over cases must clear it itself.
    std::vector<std::string> boxes;

  private:
    std::optional<pg::test::ScratchRegistry> registry_;
};

// Starts from the stored defaults and changes fields of different kinds: flags, numbers, a
// negative position, strings and a long adapter list. Fields not set here keep their default.
pg::TOptions Unusual() {
    pg::TOptions o = pg::StoredDefaults(false);
    o.AlwaysOnTop = true;
    o.ShowHistoryGraphs = false;
    o.ShowDetails = true;
    o.ShowToolbar = false;
    o.ShowRatesInBits = true;
    o.GraphHeight = 77;
    o.GraphMinimumRange = 99999 * 1024; // the largest loading keeps
    o.UpdateSpeed = 3;
    o.SimpleViewLeft = -1200;
    o.DetailedViewWidth = 700;
    o.TaskbarGraphIndex = 101;
    // 40 flags are more than the 32 that fit in the first registry value. Flag 2 lies in that
    // value and flag 35 in the one for further flags, so a round trip needs both.
    o.VisibleAdapters.assign(40, false);
    o.VisibleAdapters[2] = o.VisibleAdapters[35] = true;
    o.DataCapOn = true;
    o.DataCapGB = 1;
    o.DataCapAdapter = "{8A9F5C1E-0D2B-4C3A-9E7F-112233445566}";
    o.DataCapStartDay = 31;
    o.DataCapWarned = "2028-02-29 80 100";
    o.UsageExportFolder = "C:\\Users\\Jo\\Documents\\Traffic";
    return o;
}

TEST_F(RealRegistry, SettingsRoundTripWithTheirRegistryTypes) {
    const pg::TOptions saved = Unusual();
    pg::settings::SaveSettings(nullptr, saved, Title);
    EXPECT_TRUE(boxes.empty());

    // Every value of the setting table, and the flags beyond 32.
    const DWORD stored = static_cast<DWORD>(pg::StoredNames().size()) + 1;
    EXPECT_EQ(ValueCount(SettingsKeyPath), stored);
    // Each row's value with the registry type of its member.
    for (const pg::Setting& row : pg::Settings()) {
        const DWORD type = row.text ? REG_SZ : REG_DWORD;
        EXPECT_EQ(Query(SettingsKeyPath, row.name).type, type) << row.name;
    }
    Raw adapter = Query(SettingsKeyPath, "Data cap adapter");
    EXPECT_EQ(adapter.type, static_cast<DWORD>(REG_SZ));
    // The text has 38 characters, so 39 bytes are expected with the terminating NUL. Comparing
    // whole strings by length catches a save that leaves the NUL out.
    EXPECT_EQ(std::string(adapter.data.begin(), adapter.data.end()),
              std::string("{8A9F5C1E-0D2B-4C3A-9E7F-112233445566}", 39))
        << "with its NUL";
    EXPECT_EQ(Query(SettingsKeyPath, "Data cap GB").type, static_cast<DWORD>(REG_DWORD));
    Raw top = Query(SettingsKeyPath, "Graph minimun range");
    ASSERT_EQ(top.result, ERROR_SUCCESS);
    EXPECT_EQ(top.type, static_cast<DWORD>(REG_DWORD));
    // 99999 * 1024 is 102398976, or 0x061A7C00, stored with its lowest byte first.
    EXPECT_EQ(top.data, (std::vector<BYTE>{0x00, 0x7C, 0x1A, 0x06}));
    Raw left = Query(SettingsKeyPath, "Simple view left");
    EXPECT_EQ(left.type, static_cast<DWORD>(REG_DWORD));
    // -1200 is 0xFFFFFB50 as 32 bits, so the sign must survive the way through an unsigned DWORD.
    EXPECT_EQ(left.data, (std::vector<BYTE>{0x50, 0xFB, 0xFF, 0xFF})) << "two's complement";
    Raw flags = Query(SettingsKeyPath, "Visible adapters");
    EXPECT_EQ(flags.type, static_cast<DWORD>(REG_BINARY));
    // One byte per flag, and just the first 32 of the 40; the other 8 are in the extra value
    // counted above.
    ASSERT_EQ(flags.data.size(), 32u);
    EXPECT_EQ(flags.data[2], 1);

    pg::TOptions loaded;
    NullTarget target;
    pg::settings::LoadSettings(nullptr, loaded, target);
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(target.speed, 3);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RealRegistry, UnreadableRegistryValuesTakeDefaults) {
    const DWORD seven = 7, three = 3;
    const char text[] = "80";
    const unsigned long long wide = 80;
    const std::vector<BYTE> long33(33, 1);
    Put(SettingsKeyPath, "Show toolbar", REG_DWORD, &seven, 4);
    // Each of the next values has a wrong type or size. The text "80" and the 64-bit 80 must not
    // be converted to a number, and the binary 3 must be refused although its 4 bytes are as long
    // as a DWORD.
    Put(SettingsKeyPath, "Graph height", REG_SZ, text, sizeof text);
    Put(SettingsKeyPath, "Graph height - detailed", REG_QWORD, &wide, 8);
    Put(SettingsKeyPath, "Update speed", REG_BINARY, &three, 4);
    Put(SettingsKeyPath, "Number of adapters", REG_DWORD, &three, 4);
    // One byte more than the 32 the value may hold, so the whole list is dropped, not cut to the 3
    // adapters given above.
    Put(SettingsKeyPath, "Visible adapters", REG_BINARY, long33.data(), 33);

    pg::TOptions o;
    // Differs from the expected empty list, so the comparison fails if loading leaves old flags in
    // place.
    o.VisibleAdapters = {true};
    NullTarget target;
    pg::settings::LoadSettings(nullptr, o, target);
    pg::TOptions expected = pg::StoredDefaults(false); // "Show toolbar" is true by default too
    EXPECT_EQ(o, expected);
    EXPECT_EQ(target.speed, 0);

    // A short flags value is read as far as it goes.
    const BYTE some[] = {0, 1};
    Put(SettingsKeyPath, "Visible adapters", REG_BINARY, some, sizeof some);
    pg::settings::LoadSettings(nullptr, o, target);
    // The number of adapters is still 3 from above. Two bytes give the first two flags and the
    // third, which has no byte, becomes false.
    EXPECT_EQ(o.VisibleAdapters, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(boxes.empty());
}

// A hand-edited record of the adapter flags far beyond their sizes (64 KB of
// first flags, a number of 1,048,608, 1 MB of further flags): every adapter
// is shown, and the next save leaves a sane record in the real registry.
TEST_F(RealRegistry, AdapterFlagsOfTheWrongSizeAreShownAllAndWrittenBackSane) {
    // 32 + 1,048,576, so the number agrees with a full first value plus the further flags. The
    // sizes alone have to give the record away.
    const DWORD number = 1048608;
    // Zeros in the first value would hide adapters if they were believed, so an empty list shows
    // that they were not.
    const std::vector<BYTE> first(65536, 0), beyond(1048576, 1);
    Put(SettingsKeyPath, "Number of adapters", REG_DWORD, &number, 4);
    Put(SettingsKeyPath, "Visible adapters", REG_BINARY, first.data(),
        static_cast<DWORD>(first.size()));
    Put(SettingsKeyPath, pg::VisibleAdaptersBeyondValue, REG_BINARY, beyond.data(),
        static_cast<DWORD>(beyond.size()));
    pg::TOptions o;
    NullTarget target;
    pg::settings::LoadSettings(nullptr, o, target);
    EXPECT_EQ(o.VisibleAdapters, std::vector<bool>{}) << "all shown";
    pg::settings::SaveSettings(nullptr, o, Title);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Query(SettingsKeyPath, "Number of adapters").data, (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_EQ(Query(SettingsKeyPath, "Visible adapters").data, std::vector<BYTE>(32, 0));
    // The further flags must be deleted, not just left unused, or the stale 1 MB would stay beside
    // a number of 0.
    EXPECT_EQ(Query(SettingsKeyPath, pg::VisibleAdaptersBeyondValue).result, ERROR_FILE_NOT_FOUND);
}

TEST_F(RealRegistry, StringValuesAreReadToTheirFirstNulAndBounded) {
    struct Case {
        const char* what;
        DWORD type;
        std::string data;
        std::string adapter;
    } cases[] = {
        {"with its NUL", REG_SZ, std::string("{A}\0", 4), "{A}"},
        {"without a NUL", REG_SZ, "{A}", "{A}"},
        {"cut at a NUL", REG_SZ, std::string("{A}\0junk\0", 9), "{A}"},
        {"empty", REG_SZ, "", ""},
        {"the longest", REG_SZ, std::string(512, 'n') + '\0', std::string(512, 'n')},
        {"too long", REG_SZ, std::string(513, 'n') + '\0', ""},
        {"too long, no NUL", REG_SZ, std::string(513, 'n'), ""},
        {"expandable", REG_EXPAND_SZ, std::string("{A}\0", 4), ""},
        {"binary", REG_BINARY, "{A}", ""},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same value, type included, so nothing is left over from the
        // case before.
        Put(SettingsKeyPath, "Data cap adapter", c.type, c.data.data(),
            static_cast<DWORD>(c.data.size()));
        pg::TOptions o;
        NullTarget target;
        pg::settings::LoadSettings(nullptr, o, target);
        EXPECT_EQ(o.DataCapAdapter, c.adapter) << c.what;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RealRegistry, RunEntryIsQuotedAndRemoved) {
    pg::TOptions o = pg::StoredDefaults(false);
    o.StartWithWindows = true;
    pg::settings::SaveSettings(nullptr, o, Title);
    Raw run = Query(RunKeyPath, Title);
    ASSERT_EQ(run.result, ERROR_SUCCESS);
    EXPECT_EQ(run.type, static_cast<DWORD>(REG_SZ));
    const std::string path = pg::settings::ProgramPath();
    // The running program is the test executable itself, so its name must appear in the path.
    EXPECT_NE(path.find("win_settings_tests.exe"), std::string::npos) << path;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(run.data.data())),
              "\"" + path + "\" -quiet");

    o.StartWithWindows = false;
    pg::settings::SaveSettings(nullptr, o, Title);
    EXPECT_EQ(Query(RunKeyPath, Title).result, ERROR_FILE_NOT_FOUND);
    pg::settings::SaveSettings(nullptr, o, Title); // nothing left to remove
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RealRegistry, KeyThatRefusesWritesGivesOneBoxAndWritesNothingMore) {
    Put(SettingsKeyPath, "Unrelated", REG_SZ, "x", 2); // the key exists and opens
    pg::settings::RegistryKeyAccessor readOnly(KEY_READ);
    pg::TOptions o = Unusual();
    o.StartWithWindows = true;
    pg::settings::SaveSettings(nullptr, readOnly, o, Title, "C:\\pulsegauge.exe");
    // Many values would fail to be written, yet one box is expected: the save has to stop at the
    // first refusal and not go on to the Run key.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0],
        "Error while writing in the Windows Registry.\rCheck that you have the proper rights.");
    // The one value is "Unrelated", planted above.
    EXPECT_EQ(ValueCount(SettingsKeyPath), 1u);
    EXPECT_EQ(Query(RunKeyPath, Title).result, ERROR_FILE_NOT_FOUND);
}

TEST_F(RealRegistry, KeyThatCannotBeCreatedAbortsTheSave) {
    // Every value of the setting table, and the flags beyond 32 (Unusual has 40).
    const DWORD stored = static_cast<DWORD>(pg::StoredNames().size()) + 1;
    // Below a volatile key no stored key can be created, so the volatile
    // parent makes the settings key or the Run key impossible to create.
    struct Case {
        const char* volatileParent;
        DWORD settingsValues;
    } cases[] = {{"Software\\Orvel Soft", 0},
                 {"Software\\Microsoft\\Windows\\CurrentVersion", stored}};
    for (const auto& c : cases) {
        boxes.clear();
        MakeVolatile(c.volatileParent);
        pg::TOptions o = Unusual();
        o.StartWithWindows = true;
        pg::settings::SaveSettings(nullptr, o, Title);
        EXPECT_EQ(boxes, (std::vector<std::string>{"Operation aborted"})) << c.volatileParent;
        // In the second case the settings are already stored when the Run key fails, and they
        // stay: an aborted save is not rolled back.
        EXPECT_EQ(ValueCount(SettingsKeyPath), c.settingsValues) << c.volatileParent;
        EXPECT_EQ(Query(RunKeyPath, Title).result, ERROR_FILE_NOT_FOUND) << c.volatileParent;
        // Removes the volatile keys before the next case. Otherwise "Orvel Soft" would still be
        // volatile and the settings key would fail again where the second case expects it to be
        // written.
        RegDeleteTreeA(ScratchKey(), "Software");
    }
}

} // namespace
