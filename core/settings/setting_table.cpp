#include "core/settings/setting_table.h"

#include "core/datacap/cap_period.h"
#include "core/datacap/cap_warnings.h"
#include "core/settings/data_cap_settings.h"
#include "core/settings/settings_store.h"

#include <algorithm>
#include <stdexcept>

namespace pg {
namespace {

using O = TOptions;

// Window coordinates stay within 16 bits, so that no sum of a stored edge
// and a stored length leaves a 32-bit integer, however the values were edited.
constexpr int32_t MinEdge = -32768, MaxEdge = 32767, MaxLength = 32767;

bool DecodesAsWarned(std::string_view text) {
    return DecodeCapWarned(text).has_value();
}

// A host's name or address as typed holds no blank and no control
// character; anything else is no host (each adapter's gateway).
bool NamesAHost(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) > ' ' && c != 0x7f; });
}

// Stored order: the registry record of earlier versions depends on it.
// Heights end at the three digits of their boxes, the minimum range at the
// five of its KB/s box; a hand-edited graph height of 100000 made the
// detailed view take 183 MB, and an update speed that names no command left
// the designed check on while no speed ran.
constexpr Setting Rows[] = {
    {.name = "Always on top",
     .flag = &O::AlwaysOnTop,
     .defaultFromWindow = true,
     .control = Control::CheckBox,
     .followed = true},
    {.name = "Start with Windows", .flag = &O::StartWithWindows, .control = Control::CheckBox},
    {.name = "Show history graphs",
     .flag = &O::ShowHistoryGraphs,
     .def = 1,
     .control = Control::CheckBox,
     .followed = true},
    {.name = "Show graphs in taskbar icon",
     .flag = &O::ShowGraphInTaskbar,
     .control = Control::CheckBox,
     .followed = true},
    {.name = "Show details",
     .flag = &O::ShowDetails,
     .control = Control::CheckBox,
     .followed = true},
    {.name = "Show all adapters by default",
     .flag = &O::ShowAllAdapters,
     .control = Control::CheckBox,
     .followed = true},
    {.name = "Show toolbar",
     .flag = &O::ShowToolbar,
     .def = 1,
     .control = Control::CheckBox,
     .followed = true},
    {.name = "Show rates in bits per second",
     .flag = &O::ShowRatesInBits,
     .control = Control::CheckBox},
    {.name = "Update speed",
     .number = &O::UpdateSpeed,
     .bound = Bound::OrDefault,
     .min = 0,
     .max = 3, // "High" ... "Very low"
     .control = Control::RadioGroup,
     .followed = true},
    {.name = "Graph height",
     .number = &O::GraphHeight,
     .def = 50,
     .bound = Bound::Clamp,
     .min = 35,
     .max = 999,
     .control = Control::NumberBox},
    {.name = "Graph height - detailed",
     .number = &O::GraphHeightDetailed,
     .def = 100,
     .bound = Bound::Clamp,
     .min = 60,
     .max = 999,
     .control = Control::NumberBox},
    {.name = "Graph minimun range",
     .number = &O::GraphMinimumRange,
     .def = 262144,
     .bound = Bound::ClampUnsigned,
     .min = 0,
     .max = 99999 << 10,
     .control = Control::NumberBox,
     .shift = 10, // bytes per second in the record, KB/s in the box
     .boxMin = 1},
    {.name = "Taskbar graph index", .number = &O::TaskbarGraphIndex, .def = -1},
    {.name = "Simple view top", .number = &O::SimpleViewTop, .def = -1},
    {.name = "Simple view left", .number = &O::SimpleViewLeft, .def = -1},
    {.name = "Simple view width", .number = &O::SimpleViewWidth, .def = -1},
    {.name = "Detailed view top", .number = &O::DetailedViewTop, .def = -1},
    {.name = "Detailed view left", .number = &O::DetailedViewLeft, .def = -1},
    {.name = "Detailed view width", .number = &O::DetailedViewWidth, .def = -1},
    {.name = "Number of adapters", .adapters = &O::VisibleAdapters},
    {.name = "Data cap on", .flag = &O::DataCapOn, .control = Control::CheckBox},
    {.name = "Data cap GB",
     .number = &O::DataCapGB,
     .def = 50,
     .bound = Bound::Clamp,
     .min = MinCapGigabytes,
     .max = MaxCapGigabytes,
     .control = Control::NumberBox},
    {.name = "Data cap adapter",
     .text = &O::DataCapAdapter,
     // GUID strings, or an interface description of at most 256
     .maxLength = 512,
     .control = Control::ComboBox},
    {.name = "Data cap start day",
     .number = &O::DataCapStartDay,
     .def = 1,
     .bound = Bound::Clamp,
     .min = MinCapStartDay,
     .max = MaxCapStartDay,
     .control = Control::NumberBox},
    {.name = DataCapWarnedValue,
     .text = &O::DataCapWarned,
     .maxLength = 64,
     .valid = DecodesAsWarned},
    // The Usage window's place (-1: centred) and size (-1: the designed size).
    {.name = "Usage view left",
     .number = &O::UsageViewLeft,
     .def = -1,
     .bound = Bound::Clamp,
     .min = MinEdge,
     .max = MaxEdge},
    {.name = "Usage view top",
     .number = &O::UsageViewTop,
     .def = -1,
     .bound = Bound::Clamp,
     .min = MinEdge,
     .max = MaxEdge},
    {.name = "Usage view width",
     .number = &O::UsageViewWidth,
     .def = -1,
     .bound = Bound::Clamp,
     .min = -1,
     .max = MaxLength},
    {.name = "Usage view height",
     .number = &O::UsageViewHeight,
     .def = -1,
     .bound = Bound::Clamp,
     .min = -1,
     .max = MaxLength},
    {.name = "Usage export folder",
     .text = &O::UsageExportFolder,
     .maxLength = 259}, // MAX_PATH less its end; empty: Documents
    // Connection quality: one echo request a second to each adapter's
    // default gateway, or to the host (a name has at most 253 characters).
    {.name = "Measure latency", .flag = &O::MeasureLatency, .def = 1, .control = Control::CheckBox},
    {.name = "Quality host",
     .text = &O::QualityHost,
     .maxLength = 253,
     .valid = NamesAHost,
     .control = Control::TextBox},
    {.name = "Warn when the connection drops",
     .flag = &O::WarnConnectionDrops,
     .def = 1,
     .control = Control::CheckBox},
    {.name = "Theme",
     .number = &O::Theme,
     .bound = Bound::OrDefault,
     .min = 0,
     .max = 2, // "Follow Windows", "Light", "Dark"
     .control = Control::ChoiceList,
     .followed = true},
};

template <typename Member> const Setting& Find(Member member, Member Setting::*column) {
    for (const Setting& row : Rows)
        if (row.*column == member)
            return row;
    throw std::out_of_range("a member of the settings record with no row");
}

int32_t Shifted(int32_t number, int shift, bool left) {
    const auto u = static_cast<uint32_t>(number);
    return static_cast<int32_t>(left ? u << shift : u >> shift);
}

} // namespace

std::span<const Setting> Settings() {
    return Rows;
}

std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    for (const Setting& row : Rows) {
        names.push_back(row.name);
        if (row.adapters)
            names.push_back(VisibleAdaptersValue);
    }
    return names;
}

const Setting& SettingOf(bool TOptions::*member) {
    return Find(member, &Setting::flag);
}
const Setting& SettingOf(int32_t TOptions::*member) {
    return Find(member, &Setting::number);
}
const Setting& SettingOf(std::string TOptions::*member) {
    return Find(member, &Setting::text);
}

int32_t BoundedOnLoading(const Setting& row, int32_t stored) {
    switch (row.bound) {
    case Bound::None:
        return stored;
    case Bound::Clamp:
        return std::clamp(stored, row.min, row.max);
    case Bound::ClampUnsigned:
        return static_cast<int32_t>(std::clamp(static_cast<uint32_t>(stored),
                                               static_cast<uint32_t>(row.min),
                                               static_cast<uint32_t>(row.max)));
    case Bound::OrDefault:
        return stored < row.min || stored > row.max ? row.def : stored;
    }
    return stored;
}

int32_t ShownInBox(const Setting& row, int32_t stored) {
    return Shifted(stored, row.shift, false);
}

int32_t StoredFromBox(const Setting& row, int32_t number) {
    // In unsigned arithmetic: a large box value wraps like the stored field does.
    return Shifted(number, row.shift, true);
}

int32_t KeptInBox(const Setting& row, int32_t number) {
    const int32_t least = row.boxMin == FromBounds ? ShownInBox(row, row.min) : row.boxMin;
    return std::clamp(number, least, ShownInBox(row, row.max));
}

int BoxDigits(const Setting& row) {
    int digits = 1;
    for (int32_t most = ShownInBox(row, row.max); most >= 10; most /= 10)
        ++digits;
    return digits;
}

} // namespace pg
