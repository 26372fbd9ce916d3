#pragma once
// The options dialog: edits the stored settings of a TOptions record; it
// never touches the registry itself.
#include "controls/number_edit.h"
#include "core/settings/options.h"
#include "core/settings/options_dialog_rules.h"
#include "settings/option_bindings.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/layout.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace pg::settings {

class TfOptions : public ui::Form, public OptionsDialogView {
  public:
    // Created hidden and owned by `owner`, so it stays above that window.
    // `adapters` are the items of the data cap's "Count" box (DataCapChoices).
    TfOptions(HWND owner, const std::string& appTitle,
              std::vector<AdapterChoice> adapters = DataCapChoices({}, ""));

    void Load(const OptionsDialogState& state) override { bindings_.Load(state); }
    bool RunModal() override { return ShowModal() == ui::mrOk; }
    OptionsDialogState Read() const override { return bindings_.Read(); }

    ui::Button* btnOK = nullptr;
    ui::Button* btnCancel = nullptr;
    ui::GroupBox* gbGeneral = nullptr;
    ui::CheckBox* cbAlwaysOnTop = nullptr;
    ui::CheckBox* cbStartWithWindows = nullptr;
    ui::Label* lblGraphHeight = nullptr;
    controls::TNumberEdit edGraphHeight;
    ui::Label* lblGraphMinimumRange = nullptr;
    controls::TNumberEdit edGraphMinimumRange;
    ui::Label* lblPixels = nullptr;
    ui::RadioGroup* rgUpdateSpeed = nullptr;
    ui::Label* lblKB = nullptr;
    ui::GroupBox* gbDefault = nullptr;
    ui::CheckBox* cbShowHistoryGraphs = nullptr;
    ui::CheckBox* cbShowDetails = nullptr;
    ui::CheckBox* cbShowGraphInTaskbar = nullptr;
    ui::CheckBox* cbShowAll = nullptr;
    ui::CheckBox* cbShowToolbar = nullptr;
    ui::CheckBox* cbShowRatesInBits = nullptr;
    ui::Label* lblTheme = nullptr;
    ui::ComboBox* cbxTheme = nullptr;
    controls::TNumberEdit edGraphHeightDetailed;
    ui::Label* lblSlash = nullptr;
    ui::GroupBox* gbDataCap = nullptr;
    ui::CheckBox* cbDataCap = nullptr;
    ui::Label* lblDataCapGB = nullptr;
    controls::TNumberEdit edDataCapGB;
    ui::Label* lblDataCapAdapter = nullptr;
    ui::ComboBox* cbxDataCapAdapter = nullptr;
    ui::Label* lblDataCapStartDay = nullptr;
    controls::TNumberEdit edDataCapStartDay;
    ui::GroupBox* gbQuality = nullptr;
    ui::CheckBox* cbMeasureLatency = nullptr;
    ui::Label* lblQualityHost = nullptr;
    ui::Edit* edQualityHost = nullptr;
    ui::CheckBox* cbWarnConnectionDrops = nullptr;

  protected:
    void ApplyDpi(int dpi) override;
    void OnDpiChanged(int dpi, const RECT& suggested) override;

  private:
    // A group box and its rows; rows of a group whose columns line up.
    struct Group {
        ui::GroupBox* box;
        layout::Stack* rows;
    };
    struct Block {
        HWND parent;
        layout::Grid* grid;
    };
    Group AddGroup(const char* caption, int minHeight);
    Block AddBlock(Group& g, std::vector<int> columns);
    // In the block's last row, at `column`; `width` is the designed least.
    // A check box or number box shows `setting`, its row in setting_table.cpp.
    ui::CheckBox& AddCheck(Block& b, int column, bool TOptions::*setting, const char* caption,
                           int width, const char* hint);
    ui::Label& AddLabel(Block& b, int column, const char* caption, const char* hint = nullptr);
    void AddNumberBox(Block& b, int column, controls::TNumberEdit& e, int32_t TOptions::*setting,
                      const char* hint);
    void CreateDataCapGroup();
    void CreateQualityGroup();
    std::vector<AdapterChoice> adapters_; // behind the items of cbxDataCapAdapter
    OptionBindings bindings_;             // every control that shows a setting
    ui::FormLayout layout_;
    std::unique_ptr<layout::Stack> root_; // the dialog's rows
    layout::Stack* groups_ = nullptr;     // inside it: the groups, one under the other
};

// Shows the dialog modally on `options`; true when the user accepted it and
// the record was updated, false with the record untouched otherwise.
// `knownAdapters` are those the usage history knows.
bool ShowOptionsDialog(TOptions& options, HWND owner, const std::string& appTitle,
                       const std::vector<AdapterChoice>& knownAdapters = {});

} // namespace pg::settings
