#pragma once
// The options dialog: edits the stored settings of a TOptions record; it
// never touches the registry itself.
#include "controls/number_edit.h"
#include "core/settings/options.h"
#include "core/settings/options_dialog_rules.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <windows.h>

#include <string>

namespace pg::settings {

class TfOptions : public ui::Form, public OptionsDialogView {
  public:
    // Created hidden and owned by `owner`, so it stays above that window.
    TfOptions(HWND owner, const std::string& appTitle);

    void Load(const OptionsDialogState& state) override;
    bool RunModal() override { return ShowModal() == ui::mrOk; }
    OptionsDialogState Read() const override;

    ui::Button* btnOK = nullptr;
    ui::Button* btnCancel = nullptr;
    ui::GroupBox* gbGeneral = nullptr;
    ui::CheckBox* cbAlwaysOnTop = nullptr;
    ui::CheckBox* cbStartWithWindows = nullptr;
    ui::Label* lblGraphHeight = nullptr;
    controls::TNumberEdit edGraphHeight;
    ui::Label* lblGraphMinimunRange = nullptr;
    controls::TNumberEdit edGraphMinimunRange;
    ui::Label* lblPixels = nullptr;
    ui::RadioGroup* rgUpdateSpeed = nullptr;
    ui::Label* lblKB = nullptr;
    ui::GroupBox* gbDefault = nullptr;
    ui::CheckBox* cbShowHistoryGraphs = nullptr;
    ui::CheckBox* cbShowDetails = nullptr;
    ui::CheckBox* cbShowGraphInTaskbar = nullptr;
    ui::CheckBox* cbShowAll = nullptr;
    ui::CheckBox* cbShowToolbar = nullptr;
    controls::TNumberEdit edGraphHeightDetailed;
    ui::Label* lblSlash = nullptr;

  private:
    void edGraphHeightExit();
    void edGraphHeightDetailedExit();
    void edGraphMinimunRangeExit();
};

// Shows the dialog modally on `options`; true when the user accepted it and
// the record was updated, false with the record untouched otherwise.
bool ShowOptionsDialog(TOptions& options, HWND owner, const std::string& appTitle);

} // namespace pg::settings
