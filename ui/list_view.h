#pragma once
// A list view in report mode: columns with captions, rows of texts, one
// whole row selected at a time. Every cell is the control's own text, so
// screen readers read all of it.
#include "ui/controls.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace pg::ui {

class ListView : public Control {
  public:
    ListView(Form& form, HWND parent, int left, int top, int width, int height);

    void AddColumn(const std::string& caption, int width, TextAlign align = TextAlign::Left);
    int ColumnCount() const;
    std::string ColumnCaption(int column) const;
    void SetColumnCaption(int column, const std::string& caption);

    // Replaces every row; each row holds one text per column.
    void SetRows(const std::vector<std::vector<std::string>>& rows);
    int RowCount() const;
    std::string Cell(int row, int column) const;

    void ApplyTheme() override;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    // The column header in a custom theme: its themed drawing keeps the
    // system's light colours, so it is drawn here.
    LRESULT DrawHeader(NMCUSTOMDRAW& cd);
};

} // namespace pg::ui
