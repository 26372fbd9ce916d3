#pragma once
// The options dialog without its window: what each control shows for a
// settings record, the minimum rules of the number boxes, and what goes
// back into the record on OK.
#include "core/settings/options.h"

#include <cstdint>
#include <string>

namespace pg {

inline constexpr int32_t MinGraphHeight = 35;
inline constexpr int32_t MinGraphHeightDetailed = 60;
inline constexpr int32_t MinGraphMinimumRange = 1; // KB/s
inline constexpr int32_t UpdateSpeedItems = 4;     // "High" ... "Very low"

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
    int32_t rgUpdateSpeed = 0;
    int32_t edGraphHeight = -1;
    int32_t edGraphHeightDetailed = -1;
    int32_t edGraphMinimunRange = -1; // KB/s

    bool operator==(const OptionsDialogState&) const = default;
};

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

// The three minimum rules, as applied on OK whichever box has the focus.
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
