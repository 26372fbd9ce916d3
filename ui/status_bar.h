#pragma once
// A status bar with fixed-width panels; their texts are the bar's own parts,
// readable with SB_GETTEXT.
#include "ui/control.h"

#include <string>
#include <vector>

namespace pg::ui {

class StatusBar : public Control {
  public:
    explicit StatusBar(Form& form, bool sizeGrip = true);
    static bool OfKind(Kind k) { return k == Kind::StatusBar; }
    // Panel widths in pixels; the last panel takes the rest of the bar.
    void SetPanels(const std::vector<int>& widths);
    size_t PanelCount() const { return widths_.size(); }
    void SetPanelText(size_t panel, const std::string& text);
    std::string PanelText(size_t panel) const;
    // The bar's height; the bar keeps at least this much.
    void SetBarHeight(int h);
    // The height the bar gives itself for its font and minimum.
    int AlignedHeight() override;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void ApplyParts();
    std::vector<int> widths_;
    int width_ = 0;
};

} // namespace pg::ui
