#pragma once
// A band container (rebar) and a flat tool bar whose buttons show actions;
// a drop-down button opens a popup menu from its arrow.
#include "ui/action.h"
#include "ui/control.h"

#include <memory>
#include <string>
#include <vector>

namespace pg::ui {

class ImageList;
class Menu;

class CoolBar : public Control {
  public:
    explicit CoolBar(Form& form);
    // Puts "child" into a new band at least minHeight pixels high.
    void AddBand(Control& child, int minHeight);
    // The band of "child" at least minHeight pixels high from now on.
    void SetBandHeight(const Control& child, int minHeight);
    // The height the bar needs for its bands.
    int BarHeight() const;
    int AlignedHeight() override { return BarHeight(); }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

class ToolBar : public Control {
  public:
    ToolBar(Form& form, HWND parent);
    ~ToolBar() override;
    static bool OfKind(Kind k) { return k == Kind::ToolBar; }
    void SetImages(ImageList& images);
    // Draws through an off-screen buffer (no flicker when buttons change).
    void SetDoubleBuffered(bool on);
    // A button showing the action (checkable when the action auto-checks).
    void AddButton(Action& action);
    // A button with its own face click and a drop-down arrow for "menu".
    void AddDropDown(const std::string& caption, const std::string& hint, int image, Menu& menu,
                     std::function<void()> onClick);
    void AddSeparator();
    size_t ButtonCount() const { return buttons_.size(); }
    // The command id of button i, for TB_* messages.
    int ButtonId(size_t i) const { return buttons_[i]->id; }

  protected:
    bool OnCommand(WORD code, WORD id) override;
    bool OnNotify(NMHDR* hdr, LRESULT& result) override;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    struct Button final : ActionClient {
        ToolBar* bar = nullptr;
        int id = 0;
        Action* action = nullptr;
        std::string caption, hint;
        Menu* menu = nullptr;
        std::function<void()> onClick;
        void ActionChanged() override { bar->Sync(*this); }
        void ActionGone() override { action = nullptr; }
    };
    void Insert(Button& b, BYTE style, int image);
    void Sync(Button& b);
    Button* FindButton(int id);
    std::vector<std::unique_ptr<Button>> buttons_;
};

} // namespace pg::ui
