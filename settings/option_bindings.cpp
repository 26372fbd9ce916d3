/*
 * Connects dialog controls to option members by storing a pair of functions for each: one puts the
 * state's value into the control, the other takes it back. Bind checks the member's row in the
 * setting table, then adds the pair; Load and Read run the pairs in the order they were bound. The
 * pairs hold references to the controls, so these must outlive the bindings.
 */
#include "settings/option_bindings.h"

#include <cstddef>
#include <stdexcept>

namespace pg::settings {
namespace {

// Hands the row back, so that number and text boxes can take their limits from it in the same
// step.
const Setting& RowFor(const Setting& row, Control control) {
    if (row.control != control)
        throw std::logic_error(std::string("a control bound to a row with another: ") + row.name);
    return row;
}

} // namespace

void OptionBindings::Bind(ui::CheckBox& box, bool TOptions::*member) {
    RowFor(SettingOf(member), Control::CheckBox);
    bindings_.push_back(
        {[&box, member](const OptionsDialogState& s) { box.SetChecked(s.Checked(member)); },
         [&box, member](OptionsDialogState& s) { s.SetChecked(member, box.Checked()); }});
}

void OptionBindings::Bind(ui::RadioGroup& group, int32_t TOptions::*member) {
    RowFor(SettingOf(member), Control::RadioGroup);
    bindings_.push_back(
        {[&group, member](const OptionsDialogState& s) { group.SetItemIndex(s.Number(member)); },
         [&group, member](OptionsDialogState& s) { s.SetNumber(member, group.ItemIndex()); }});
}

void OptionBindings::Bind(ui::ComboBox& box, int32_t TOptions::*member) {
    RowFor(SettingOf(member), Control::ChoiceList);
    bindings_.push_back(
        {[&box, member](const OptionsDialogState& s) { box.SetItemIndex(s.Number(member)); },
         [&box, member](OptionsDialogState& s) { s.SetNumber(member, box.ItemIndex()); }});
}

void OptionBindings::Bind(controls::TNumberEdit& box, int32_t TOptions::*member) {
    const Setting& row = RowFor(SettingOf(member), Control::NumberBox);
    box.SetMaxLength(BoxDigits(row));
    // Applied on leaving the box, so a number only half typed is not changed under the user. The
    // row is held by reference and must last as long as the box.
    box.OnExit = [&box, &row] { box.SetNumber(KeptInBox(row, box.Number())); };
    numberBoxes_.push_back(&box);
    bindings_.push_back(
        {[&box, member](const OptionsDialogState& s) { box.SetNumber(s.Number(member)); },
         [&box, member](OptionsDialogState& s) { s.SetNumber(member, box.Number()); }});
}

void OptionBindings::Bind(ui::ComboBox& box, std::string TOptions::*member,
                          const std::vector<AdapterChoice>& choices) {
    RowFor(SettingOf(member), Control::ComboBox);
    bindings_.push_back({[&box, &choices, member](const OptionsDialogState& s) {
                             // Stays -1, no item, when no choice has the stored name; of two
                             // choices with the same name the later one is selected.
                             int chosen = -1;
                             for (std::size_t i = 0; i < choices.size(); ++i)
                                 if (choices[i].name == s.Text(member))
                                     chosen = static_cast<int>(i);
                             box.SetItemIndex(chosen);
                         },
                         [&box, &choices, member](OptionsDialogState& s) {
                             const int chosen = box.ItemIndex();
                             // With no item selected the index is -1 and the state keeps the text
                             // it had. Otherwise the index must fit `choices`, so the box's items
                             // have to be added in the same order.
                             if (chosen >= 0 && static_cast<std::size_t>(chosen) < choices.size())
                                 s.SetText(member, choices[static_cast<std::size_t>(chosen)].name);
                         }});
}

void OptionBindings::Bind(ui::Edit& box, std::string TOptions::*member) {
    const Setting& row = RowFor(SettingOf(member), Control::TextBox);
    box.SetMaxLength(static_cast<int>(row.maxLength));
    bindings_.push_back(
        {[&box, member](const OptionsDialogState& s) { box.SetText(s.Text(member)); },
         [&box, member](OptionsDialogState& s) { s.SetText(member, box.Text()); }});
}

void OptionBindings::Load(const OptionsDialogState& state) const {
    for (const Binding& b : bindings_)
        b.load(state);
}

OptionsDialogState OptionBindings::Read() const {
    // Starts from a default state, so a member without a bound control comes back with its
    // default, not with the value last loaded.
    OptionsDialogState state;
    for (const Binding& b : bindings_)
        b.read(state);
    return state;
}

} // namespace pg::settings
