/*
 * Carries settings from the record to the dialog's controls and back, driven by the control kind
 * in each row of the setting table. RunOptionsDialog loads a state into the view, waits for OK,
 * reads the state again, bounds its number boxes and only then stores it. Numbers and texts sit in
 * two vectors as long as the table, so a row's position is its index in both.
 */
#include "core/settings/options_dialog_rules.h"

#include "core/settings/setting_table.h"
#include "core/text/trimmed.h"

#include <utility>

namespace pg {

// The lower test comes first, but an empty group still works: with 0 items, index 0 becomes -1.
int32_t ClampRadioIndex(int32_t index, int32_t items) {
    if (index < -1)
        return -1;
    if (index >= items)
        return items - 1;
    return index;
}

namespace {

// The row must be a reference into the table itself; a copy would make this pointer subtraction
// meaningless.
std::size_t RowIndex(const Setting& row) {
    return static_cast<std::size_t>(&row - Settings().data());
}

// What a text box stores: the text without the blanks around it, or nothing
// when loading would not take it back (too long, or not valid).
std::string TypedText(const Setting& row, const std::string& typed) {
    // This is a view into the typed text, copied only once it passes. A host typed as "my host"
    // holds a blank, fails its row's check and is stored as empty.
    const std::string_view text = Trimmed(typed);
    if (text.size() > row.maxLength || (row.valid && !row.valid(text)))
        return {};
    return std::string(text);
}

} // namespace

OptionsDialogState::OptionsDialogState() : numbers_(Settings().size()), texts_(Settings().size()) {
    for (const Setting& row : Settings())
        if (row.control == Control::NumberBox)
            numbers_[RowIndex(row)] = -1;
}

bool OptionsDialogState::Checked(bool TOptions::*member) const {
    return numbers_[RowIndex(SettingOf(member))] != 0;
}
void OptionsDialogState::SetChecked(bool TOptions::*member, bool checked) {
    numbers_[RowIndex(SettingOf(member))] = checked ? 1 : 0;
}
int32_t OptionsDialogState::Number(int32_t TOptions::*member) const {
    return numbers_[RowIndex(SettingOf(member))];
}
void OptionsDialogState::SetNumber(int32_t TOptions::*member, int32_t number) {
    numbers_[RowIndex(SettingOf(member))] = number;
}
const std::string& OptionsDialogState::Text(std::string TOptions::*member) const {
    return texts_[RowIndex(SettingOf(member))];
}
void OptionsDialogState::SetText(std::string TOptions::*member, std::string text) {
    texts_[RowIndex(SettingOf(member))] = std::move(text);
}

OptionsDialogState DialogStateFromOptions(const TOptions& o) {
    OptionsDialogState s;
    for (const Setting& row : Settings()) {
        switch (row.control) {
        case Control::None:
            break;
        case Control::CheckBox:
            s.SetChecked(row.flag, o.*row.flag);
            break;
        case Control::RadioGroup:
        case Control::ChoiceList:
            // For these rows max is the last index, so max + 1 is the item count: Theme has max 2,
            // and a stored 5 shows item 2.
            s.SetNumber(row.number, ClampRadioIndex(o.*row.number, row.max + 1));
            break;
        case Control::NumberBox:
            // The box may use a larger unit: a minimum range of 262144 with shift 10 shows as 256.
            s.SetNumber(row.number, ShownInBox(row, o.*row.number));
            break;
        case Control::ComboBox:
        case Control::TextBox:
            s.SetText(row.text, o.*row.text);
            break;
        }
    }
    return s;
}

std::vector<AdapterChoice> DataCapChoices(const std::vector<AdapterChoice>& known,
                                          const std::string& stored) {
    std::vector<AdapterChoice> items{{"", AllAdaptersText}};
    // An empty stored name is already covered by the first item.
    bool found = stored.empty();
    for (const AdapterChoice& a : known) {
        items.push_back(a);
        found = found || a.name == stored;
    }
    if (!found)
        items.push_back({stored, stored});
    return items;
}

// An empty box holds -1, which the clamp raises to the row's least value, such as 35 for the graph
// height or 1 for the minimum range. Numbers above the row's maximum are lowered too.
void ApplyMinimums(OptionsDialogState& s) {
    for (const Setting& row : Settings())
        if (row.control == Control::NumberBox)
            s.SetNumber(row.number, KeptInBox(row, s.Number(row.number)));
}

void StoreDialogState(const OptionsDialogState& s, TOptions& o) {
    for (const Setting& row : Settings()) {
        switch (row.control) {
        case Control::None:
            break;
        case Control::CheckBox:
            o.*row.flag = s.Checked(row.flag);
            break;
        case Control::RadioGroup:
        case Control::ChoiceList:
            o.*row.number = s.Number(row.number);
            break;
        case Control::NumberBox:
            // Shifts back to the stored unit, so 256 becomes 262144 again. Bits below the box's
            // unit are lost: a stored 262145 also shows as 256 and returns as 262144. The bounds
            // must have been applied before, or the -1 of an empty box would be stored as a
            // setting.
            o.*row.number = StoredFromBox(row, s.Number(row.number));
            break;
        case Control::ComboBox:
            // The name comes from a chosen item, so it is stored without the trimming and checks
            // that typed text gets.
            o.*row.text = s.Text(row.text);
            break;
        case Control::TextBox:
            o.*row.text = TypedText(row, s.Text(row.text));
            break;
        }
    }
}

} // namespace pg

namespace pg {

bool RunOptionsDialog(TOptions& options, OptionsDialogView& view) {
    view.Load(DialogStateFromOptions(options));
    if (!view.RunModal())
        return false;
    OptionsDialogState state = view.Read();
    ApplyMinimums(state); // also for a box that still has the focus
    StoreDialogState(state, options);
    return true;
}

std::string OptionsDialogCaption(const std::string& appTitle) {
    return "Options - " + appTitle;
}

} // namespace pg
