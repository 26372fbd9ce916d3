#pragma once
// Every stored setting, once: its registry value, its member of the record,
// its default, its bounds, the control of the options dialog that shows it
// and whether the running window follows it. The registry store, the
// defaults, the dialog's rules and the tests walk this table; a new setting
// is its member in TOptions, its row in setting_table.cpp and its control.
#include "core/settings/options.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

// How a number read from the registry is kept within [min, max].
enum class Bound {
    None,
    Clamp,         // as a signed number
    ClampUnsigned, // as an unsigned number, so a negative one reads as the most
    OrDefault,     // a number outside the bounds reads as the default
};

// The control of the options dialog bound to a setting.
enum class Control {
    None,
    CheckBox,   // a flag
    RadioGroup, // a number: the index of the item, max + 1 items
    NumberBox,  // a number, shown shifted right by `shift`
    ComboBox,   // a text: the name behind the chosen item
    TextBox,    // a text as typed, stored without the blanks around it
    ChoiceList, // a number: the index of a drop-down list's item, max + 1 items
};

inline constexpr int32_t FromBounds = std::numeric_limits<int32_t>::min();

// One row. Exactly one of the member pointers is set; it decides the
// registry type: flags and numbers are REG_DWORD, texts REG_SZ; the adapter
// flags are "Number of adapters" (REG_DWORD) and the flag bytes (REG_BINARY).
struct Setting {
    const char* name; // the registry value
    bool TOptions::*flag = nullptr;
    int32_t TOptions::*number = nullptr;
    std::string TOptions::*text = nullptr;
    std::vector<bool> TOptions::*adapters = nullptr;
    int32_t def = 0; // a flag's or a number's default; texts default to empty
    // The default is the checked state of the window's command at loading.
    bool defaultFromWindow = false;
    Bound bound = Bound::None;
    int32_t min = 0, max = 0;  // bounds of a number on loading, in stored units
    std::size_t maxLength = 0; // the longest text read; longer reads as the default
    bool (*valid)(std::string_view text) = nullptr; // else a text reads as the default
    Control control = Control::None;
    int shift = 0; // a number box shows the stored number >> shift (unsigned)
    // The least a number box keeps; FromBounds: min >> shift. Its most is max >> shift.
    int32_t boxMin = FromBounds;
    // The running window follows it when the settings are applied
    // (ApplySettings: a checked command, the speed, the topmost band, all
    // adapters shown); the others are read where they are used.
    bool followed = false;
};

// The rows in stored order.
std::span<const Setting> Settings();

// The names of the values below the settings key, in the order they are
// written (the flags beyond 32, written only when there are more, not counted).
std::vector<std::string> StoredNames();

// The row of a member; throws std::out_of_range for a member with none.
const Setting& SettingOf(bool TOptions::*member);
const Setting& SettingOf(int32_t TOptions::*member);
const Setting& SettingOf(std::string TOptions::*member);

// A stored number as loading keeps it.
int32_t BoundedOnLoading(const Setting& row, int32_t stored);

// What a number box shows for a stored number, what it keeps when left (an
// empty box reads -1) and what it stores back.
int32_t ShownInBox(const Setting& row, int32_t stored);
int32_t KeptInBox(const Setting& row, int32_t number);
int32_t StoredFromBox(const Setting& row, int32_t number);
// The digits a number box takes: those of its most.
int BoxDigits(const Setting& row);

} // namespace pg
