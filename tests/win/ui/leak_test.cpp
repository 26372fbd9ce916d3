// Creating and destroying a complete form many times must keep working:
// handle tables are finite, so a leaked window, GDI object, icon, menu or
// accelerator table per cycle makes a later creation fail. To find such a
// leak in a thousand cycles rather than in tens of thousands, the test first
// fills the GDI and USER tables up to a small headroom.
#include "ui_fixture.h"

#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/image_list.h"
#include "ui/menu.h"
#include "ui/scroll_box.h"
#include "ui/status_bar.h"
#include "ui/timer.h"
#include "ui/tool_bar.h"

#include <cstdlib>
#include <vector>

namespace pg::ui::test {
namespace {

// Every kind of component once; returns false at the first failed creation.
bool BuildFullForm(Form& f) {
    FormParams p;
    p.caption = "Leak";
    p.clientWidth = 500;
    p.clientHeight = 300;
    f.Create(p);
    if (!f.Handle())
        return false;
    auto& images = f.Add<ImageList>(16, 16);
    UniqueIcon appIcon(CopyIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION))));
    if (!appIcon || images.AddIcon(appIcon.Get()) < 0)
        return false;

    auto& details = f.AddAction().SetCaption("Adapter &details").SetHint("Show adapter details");
    details.SetShortCut(MakeShortCut('D', kCtrl)).SetAutoCheck(true).SetChecked(true);
    auto& exit = f.AddAction().SetCaption("E&xit").SetShortCut(0x8058).SetImageIndex(0);
    auto& main = f.Add<Menu>(false);
    main.Add("&File").Add(exit);
    main.Add("&View").Add(details);
    f.SetMainMenu(&main);
    auto& popup = f.Add<Menu>(true);
    popup.Add(details).SetDefault(true);
    popup.AddSeparator();
    popup.Add(exit).SetShortCut(0);

    auto& cool = f.Add<CoolBar>();
    auto& bar = f.Add<ToolBar>(cool.Handle());
    bar.SetImages(images);
    bar.AddButton(details);
    bar.AddDropDown("&Update speed", "Update speed", 0, popup, [] {});
    bar.AddButton(exit);
    cool.AddBand(bar, 26);

    auto& sb = f.Add<StatusBar>();
    sb.SetPanels({100, 50});
    sb.SetPanelText(0, "Simple view");
    auto& scroll = f.Add<ScrollBox>();
    scroll.SetAlign(Align::Client);
    auto& panel = f.Add<GroupBox>(scroll.Handle(), "Adapter", 5, 5, 480, 150);
    panel.SetFont(Tahoma8Bold(f.Dpi()));
    auto& line = f.Add<Label>(panel.Handle(), "Current IP: 10.0.0.1", 10, 20);
    line.SetHint("Address\r10.0.0.1");
    auto& hide = f.Add<Button>(panel.Handle(), "r", 450, 12, 18, 18);
    hide.SetFont(Marlett8(f.Dpi()));
    hide.SetHint("Hide this adapter");
    auto& graph = f.Add<Image>(panel.Handle(), 10, 60, 460, 80);
    graph.Resize(RGB(0, 0, 0));
    auto& icon = f.Add<Image>(panel.Handle(), 10, 40, 16, 16);
    icon.SetIcon(std::move(appIcon));
    auto& sel = f.Add<RadioButton>(scroll.Handle(), "<<<", 300, 20, 40, 17, true);
    sel.SetFont(SansSerifBold(f.Dpi()));
    sel.SetChecked(true);
    f.Add<CheckBox>(nullptr, "Always on top", 10, 10, 100, 17);
    f.Add<Edit>(nullptr, 10, 30, 40, 21, TextAlign::Right).SetMaxLength(3);
    f.Add<Bevel>(nullptr, 60, 30, 100, 23);
    f.Add<RadioGroup>(nullptr, "Speed", 10, 60, 300, 41,
                      std::vector<std::string>{"High", "Medium", "Low", "Very low"}, 4)
        .SetItemIndex(1);
    auto& t = f.AddTimer();
    t.SetInterval(1000);
    t.SetEnabled(true);

    for (auto& c : f.Components())
        if (auto* ctl = As<Control>(c.get()); ctl && !ctl->Handle())
            return false;
    return graph.Canvas().Dc() && icon.Icon() && f.ToolTipWindow();
}

// Takes every free handle of a table but "headroom"; gives them back when it goes.
template <typename H> class TableFiller {
  public:
    template <typename Make> TableFiller(Make make, size_t headroom, size_t cap = 300000) {
        while (held_.size() < cap) {
            auto h = make();
            if (!h)
                break;
            held_.emplace_back(h);
        }
        size_t keep = held_.size() > headroom ? held_.size() - headroom : 0;
        held_.resize(keep);
    }
    bool Filled() const { return !held_.empty(); }

  private:
    std::vector<H> held_;
};

TEST_F(UiTest, FormWithEveryControlCanBeMadeAgainAndAgain) {
    // PG_UI_LEAK_CYCLES sets another count for a longer hunt.
    int cycles = 1000;
    if (const char* env = std::getenv("PG_UI_LEAK_CYCLES"))
        cycles = std::atoi(env);
    {
        Form probe; // the first build may allocate what is kept for the process (fonts)
        ASSERT_TRUE(BuildFullForm(probe));
    }
    // A form needs a few dozen handles of each kind at a time.
    TableFiller<UniqueBrush> gdi([] { return CreateSolidBrush(RGB(1, 2, 3)); }, 400);
    TableFiller<UniqueMenu> user([] { return CreateMenu(); }, 400);
    ASSERT_TRUE(gdi.Filled() && user.Filled());
    for (int i = 0; i < cycles; ++i) {
        Form f;
        ASSERT_TRUE(BuildFullForm(f)) << "creation failed in cycle " << i;
        if (i % 64 == 0)
            ProcessMessages(); // deferred notifications run, as in a real loop
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace pg::ui::test
