#pragma once
// The options form's controls bound to rows of the setting table: Load puts
// a dialog state into every bound control, Read takes it back, and a number
// box gets its row's digits and keeps its row's bounds when it is left.
#include "controls/number_edit.h"
#include "core/settings/options.h"
#include "core/settings/options_dialog_rules.h"
#include "core/settings/setting_table.h"
#include "ui/combo_box.h"
#include "ui/controls.h"

#include <functional>
#include <string>
#include <vector>

namespace pg::settings {

class OptionBindings {
  public:
    // Each throws std::logic_error when the member's row names another control.
    void Bind(ui::CheckBox& box, bool TOptions::*member);
    void Bind(ui::RadioGroup& group, int32_t TOptions::*member);
    void Bind(controls::TNumberEdit& box, int32_t TOptions::*member);
    // A drop-down list whose item index is the number.
    void Bind(ui::ComboBox& box, int32_t TOptions::*member);
    // `choices` (kept by the caller) are the items of the box, by name.
    void Bind(ui::ComboBox& box, std::string TOptions::*member,
              const std::vector<AdapterChoice>& choices);
    // A text box takes at most its row's longest text.
    void Bind(ui::Edit& box, std::string TOptions::*member);

    void Load(const OptionsDialogState& state) const;
    OptionsDialogState Read() const;

    // The bound number boxes, which are no controls of the form's.
    const std::vector<controls::TNumberEdit*>& NumberBoxes() const { return numberBoxes_; }

  private:
    struct Binding {
        std::function<void(const OptionsDialogState&)> load;
        std::function<void(OptionsDialogState&)> read;
    };
    std::vector<Binding> bindings_;
    std::vector<controls::TNumberEdit*> numberBoxes_;
};

} // namespace pg::settings
