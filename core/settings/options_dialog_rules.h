#pragma once
// The options dialog without its window: what each control shows for a
// settings record, the minimum rules of the number boxes, and what goes
// back into the record on OK.
#include "core/settings/options.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pg {

// The state of the dialog's controls, one value for each row of the setting
// table with a control, found by the row's member: a check box's state, a
// radio group's index (-1 none), a number box's Number (-1 when empty) and
// the name behind a combo box's chosen item. A fresh state has every box
// empty, every other control at 0 or empty.
class OptionsDialogState {
  public:
    OptionsDialogState();

    bool Checked(bool TOptions::*member) const;
    void SetChecked(bool TOptions::*member, bool checked);
    int32_t Number(int32_t TOptions::*member) const;
    void SetNumber(int32_t TOptions::*member, int32_t number);
    const std::string& Text(std::string TOptions::*member) const;
    void SetText(std::string TOptions::*member, std::string text);

    bool operator==(const OptionsDialogState&) const = default;

  private:
    std::vector<int32_t> numbers_; // by row of the table; flags as 0 or 1
    std::vector<std::string> texts_;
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

OptionsDialogState DialogStateFromOptions(const TOptions& options);

// The rules of the number boxes (KeptInBox), as applied on OK whichever box
// has the focus.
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
