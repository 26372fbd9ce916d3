#pragma once
// The options dialog without its window: what each control shows for a
// settings record, the minimum rules of the number boxes, and what goes
// back into the record on OK.
#include "core/settings/options.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pg {

inline constexpr int32_t MinGraphHeight = 35;
inline constexpr int32_t MinGraphHeightDetailed = 60;
inline constexpr int32_t MinGraphMinimumRange = 1; // KB/s
// The most the number boxes hold: three digits for the heights, five for the range.
inline constexpr int32_t MaxGraphHeight = 999;
inline constexpr int32_t MaxGraphMinimumRange = 99999; // KB/s
inline constexpr int32_t UpdateSpeedItems = 4;         // "High" ... "Very low"
inline constexpr int32_t MinDataCapGB = 1;
inline constexpr int32_t MinDataCapStartDay = 1;
inline constexpr int32_t MaxDataCapStartDay = 31;

// The state of the dialog's controls, named after them. Number boxes hold
// their Number (-1 when empty); the radio group its index (-1 none).
struct OptionsDialogState {
    bool cbAlwaysOnTop = false;
    bool cbStartWithWindows = false;
    bool cbShowHistoryGraphs = false;
    bool cbShowGraphInTaskbar = false;
    bool cbShowDetails = false;
    bool cbShowAll = false;
    bool cbShowToolbar = false;
    bool cbShowRatesInBits = false;
    int32_t rgUpdateSpeed = 0;
    int32_t edGraphHeight = -1;
    int32_t edGraphHeightDetailed = -1;
    int32_t edGraphMinimumRange = -1; // KB/s
    bool cbDataCap = false;
    int32_t edDataCapGB = -1;
    std::string cbxDataCapAdapter; // the name behind the chosen item; empty = all adapters
    int32_t edDataCapStartDay = -1;

    bool operator==(const OptionsDialogState&) const = default;
};

// One item of the "Count" box: the adapter's name (what is stored) and its
// description (what is shown).
struct AdapterChoice {
    std::string name;
    std::string description;

    bool operator==(const AdapterChoice&) const = default;
};

inline constexpr char AllAdaptersText[] = "All adapters";

// The items of the "Count" box: "All adapters" (name empty), then every
// known adapter. A stored adapter that is not known (its history was lost)
// stays choosable as the last item, shown by its name, so that OK keeps it.
std::vector<AdapterChoice> DataCapChoices(const std::vector<AdapterChoice>& known,
                                          const std::string& stored);

// A radio group's index is limited to -1 (none) .. items - 1.
int32_t ClampRadioIndex(int32_t index, int32_t items);

// Bytes per second to the KB/s the box shows (unsigned, rounded down) and back.
int32_t RangeToKilobytes(int32_t bytesPerSecond);
int32_t KilobytesToRange(int32_t kilobytesPerSecond);

// An exit handler's rule: a number below the minimum (an empty box reads -1)
// becomes the minimum.
inline int32_t RaiseToMinimum(int32_t number, int32_t minimum) {
    return number < minimum ? minimum : number;
}

OptionsDialogState DialogStateFromOptions(const TOptions& options);

// The day a start-day box holds after it is left: 1 to 31 (empty reads -1).
inline int32_t BoundStartDay(int32_t number) {
    return number < MinDataCapStartDay   ? MinDataCapStartDay
           : number > MaxDataCapStartDay ? MaxDataCapStartDay
                                         : number;
}

// The rules of the number boxes, as applied on OK whichever box has the focus.
void ApplyMinimums(OptionsDialogState& state);

// Copies the controls into the record; fields the dialog does not show stay.
void StoreDialogState(const OptionsDialogState& state, TOptions& options);

} // namespace pg

namespace pg {

// The dialog window as the dialog's flow sees it.
class OptionsDialogView {
  public:
    virtual ~OptionsDialogView() = default;
    // Puts a state into the controls (check boxes, radio group, number boxes).
    virtual void Load(const OptionsDialogState& state) = 0;
    // Shows the dialog modally; true when it was closed with OK.
    virtual bool RunModal() = 0;
    virtual OptionsDialogState Read() const = 0;
};

// ShowOptionsDialog without its window: shows `options`, and on OK applies
// the minimum rules and stores the controls back. False (record untouched)
// for any other way of closing.
bool RunOptionsDialog(TOptions& options, OptionsDialogView& view);

// "Options - " and the application title.
std::string OptionsDialogCaption(const std::string& appTitle);

} // namespace pg
