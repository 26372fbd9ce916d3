/*
 * Checks that menu items, tool buttons and keyboard shortcuts follow the action they are bound to,
 * and that using them runs it. A test builds a form, adds actions and binds them, then changes an
 * action or sends the window the messages a user would cause. Results are mostly read back from
 * the system's own menu or tool bar by command id, so a wrapper that only remembers a value does
 * not pass. Sent messages have acted when the call returns, while posted ones need ProcessMessages
 * before a counter is checked.
 */
#include "ui_fixture.h"

#include "handle_headroom.h"

#include "ui/bitmap.h"
#include "ui/image_list.h"
#include "ui/menu.h"
#include "ui/tool_bar.h"

#include <commctrl.h>

namespace pg::ui::test {
namespace {

using MenuActionTest = UiTest;

// Looks the item up by command id, so its position does not matter. The buffer starts zeroed, so
// an id that is not found gives an empty string; text past 127 characters is cut off.
std::string MenuText(HMENU menu, UINT id) {
    char buf[128] = {};
    GetMenuStringA(menu, id, buf, sizeof buf, MF_BYCOMMAND);
    return buf;
}

// The modifier flags are or-ed together and carry no order, so the order in "Shift+Ctrl+Del" is
// set by ShortCutText itself.
TEST_F(MenuActionTest, ShortCutTexts) {
    struct Case {
        ShortCut sc;
        const char* text;
    } cases[] = {
        {0, ""},
        {0x8058, "Alt+X"}, // as stored: the Alt flag plus the key code
        {MakeShortCut('D', kCtrl), "Ctrl+D"},
        {MakeShortCut('1', kCtrl), "Ctrl+1"},
        {MakeShortCut(VK_F5, 0), "F5"},
        {MakeShortCut(VK_DELETE, kShift | kCtrl), "Shift+Ctrl+Del"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortCutText(c.sc), c.text) << c.sc;
}

// Binds the exit action to one item in the main menu and one in the popup, so that a single change
// to the action can be checked in two menus.
TEST_F(MenuActionTest, ItemsShowCaptionShortcutDefaultAndChecks) {
    Form f;
    MakeForm(f);
    auto& exit = f.AddAction().SetCaption("E&xit").SetShortCut(0x8058);
    auto& show = f.AddAction().SetCaption("&Show");
    auto& details =
        f.AddAction().SetCaption("Adapter &details").SetShortCut(MakeShortCut('D', kCtrl));
    details.SetAutoCheck(true).SetChecked(true);

    auto& main = f.Add<Menu>(false);
    auto& file = main.Add("&File");
    auto& mnExit = file.Add(exit);
    auto& view = main.Add("&View");
    auto& mnDetails = view.Add(details);
    f.SetMainMenu(&main);

    auto& popup = f.Add<Menu>(true);
    auto& mnShowP = popup.Add(show);
    mnShowP.SetDefault(true);
    popup.AddSeparator();
    auto& mnExitP = popup.Add(exit);
    mnExitP.SetShortCut(0); // the notification menu shows no shortcut

    // The tab is part of the item's text: Windows puts what follows it in the shortcut column.
    EXPECT_EQ(MenuText(file.SubMenu(), mnExit.Id()), "E&xit\tAlt+X");
    EXPECT_EQ(MenuText(view.SubMenu(), mnDetails.Id()), "Adapter &details\tCtrl+D");
    // Clearing the shortcut on the popup's item touched that item alone; the File item above,
    // bound to the same action, still shows Alt+X.
    EXPECT_EQ(MenuText(popup.Handle(), mnExitP.Id()), "E&xit");
    EXPECT_EQ(GetMenuDefaultItem(popup.Handle(), FALSE, 0), static_cast<UINT>(mnShowP.Id()));
    // The separator is looked up by position: Show is at 0, the separator at 1 and Exit at 2.
    EXPECT_EQ(GetMenuState(popup.Handle(), 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);

    // The action's state is shown by every item bound to it.
    EXPECT_TRUE(GetMenuState(view.SubMenu(), mnDetails.Id(), MF_BYCOMMAND) & MF_CHECKED);
    // The action was checked at the start, so one run leaves it unchecked.
    details.Execute(); // auto-check toggles
    EXPECT_FALSE(details.Checked());
    EXPECT_FALSE(GetMenuState(view.SubMenu(), mnDetails.Id(), MF_BYCOMMAND) & MF_CHECKED);
    exit.SetEnabled(false);
    EXPECT_TRUE(GetMenuState(file.SubMenu(), mnExit.Id(), MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(popup.Handle(), mnExitP.Id(), MF_BYCOMMAND) & MF_GRAYED);
    exit.SetCaption("&Quit");
    // A new caption must not lose the shortcut: the text is put together again from both parts.
    EXPECT_EQ(MenuText(file.SubMenu(), mnExit.Id()), "&Quit\tAlt+X");
}

// An item's own setters go to its action, so that every item bound to it
// follows; an item without one keeps and shows the value itself.
TEST_F(MenuActionTest, ItemSettersGoToTheActionOrStayWithTheItem) {
    Form f;
    MakeForm(f);
    auto& details = f.AddAction().SetCaption("Adapter &details");
    auto& main = f.Add<Menu>(false);
    auto& view = main.Add("&View");
    auto& one = view.Add(details);
    auto& two = view.Add(details);
    auto& own = view.Add("&Own");
    int clicks = 0;
    own.OnClick = [&] { ++clicks; };
    f.SetMainMenu(&main);

    // The setters are called on the first item only. The second is never set directly, so what it
    // shows below can only have come through the action.
    one.SetChecked(true).SetEnabled(false).SetCaption("&Details");
    EXPECT_TRUE(details.Checked());
    EXPECT_FALSE(details.Enabled());
    EXPECT_EQ(details.Caption(), "&Details");
    own.SetChecked(true).SetEnabled(false).SetCaption("&Mine");
    EXPECT_EQ(details.Caption(), "&Details") << "the item without an action keeps its own";
    // Covers both routes with one check: "two" gets its state from the action, "own" from its own
    // setters.
    for (const MenuItem* item : {&two, &own}) {
        const UINT state =
            GetMenuState(view.SubMenu(), static_cast<UINT>(item->Id()), MF_BYCOMMAND);
        EXPECT_TRUE(state & MF_CHECKED) << item->Caption();
        EXPECT_TRUE(state & MF_GRAYED) << item->Caption();
    }
    EXPECT_EQ(MenuText(view.SubMenu(), two.Id()), "&Details");
    EXPECT_EQ(MenuText(view.SubMenu(), own.Id()), "&Mine");
    // A direct call goes round the system's greying of the item, so Click itself has to look at
    // the enabled state.
    own.Click();
    EXPECT_EQ(clicks, 0) << "a disabled item does nothing";
    own.SetEnabled(true).Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuActionTest, GroupActionsAreExclusiveAndRadioItemsMarked) {
    Form f;
    MakeForm(f);
    const char* names[] = {"&High", "&Medium", "&Low", "&Very low"};
    std::vector<Action*> speeds;
    auto& main = f.Add<Menu>(false);
    auto& sub = main.Add("&Update speed");
    std::vector<MenuItem*> items;
    int executed = 0;
    for (int i = 0; i < 4; ++i) {
        auto& a = f.AddAction().SetCaption(names[i]).SetGroupIndex(1);
        // Tags start at 1, so that the initial 0 in "executed" still means that no handler ran.
        a.SetTag(i + 1);
        // The handler checks its own action; unchecking the others is left to the shared group
        // index.
        a.OnExecute = [&](Action& self) {
            executed = self.Tag();
            self.SetChecked(true);
        };
        speeds.push_back(&a);
        items.push_back(&sub.Add(a).SetRadioItem(i < 3)); // "Very low" keeps a tick
    }
    f.SetMainMenu(&main);

    // Pick 3 is the item without a radio mark, which shows that exclusiveness comes from the group
    // and not from the mark. The picks leave "executed" at 2, 4 and then 1.
    for (int pick : {1, 3, 0}) {
        speeds[pick]->Execute();
        EXPECT_EQ(executed, pick + 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(speeds[i]->Checked(), i == pick);
            // GetMenuState returns a set of flags, so the checked bit is masked out and made a
            // bool before it is compared.
            EXPECT_EQ((GetMenuState(sub.SubMenu(), items[i]->Id(), MF_BYCOMMAND) & MF_CHECKED) != 0,
                      i == pick);
        }
    }
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE;
    GetMenuItemInfoA(sub.SubMenu(), items[0]->Id(), FALSE, &mii);
    EXPECT_TRUE(mii.fType & MFT_RADIOCHECK);
    GetMenuItemInfoA(sub.SubMenu(), items[3]->Id(), FALSE, &mii);
    EXPECT_FALSE(mii.fType & MFT_RADIOCHECK);

    // Choosing an item runs its action, as the menu's WM_COMMAND does.
    SendMessageA(f.Handle(), WM_COMMAND, MAKEWPARAM(items[2]->Id(), 0), 0);
    // The last pick left 1 here, so 3, the tag of the item at index 2, proves that the message ran
    // the action.
    EXPECT_EQ(executed, 3);
}

TEST_F(MenuActionTest, ItemImagesComeFromTheImageList) {
    Form f;
    MakeForm(f);
    auto& images = f.Add<ImageList>(16, 16);
    Bitmap red;
    ASSERT_TRUE(red.Create(16, 16));
    red.Fill(RGB(255, 0, 0));
    // A bitmap selected into one device context cannot be selected into another, so the image list
    // gets a copy and not the bitmap that "red" draws on.
    UniqueBitmap copy(static_cast<HBITMAP>(CopyImage(red.Get(), IMAGE_BITMAP, 0, 0, 0)));
    // The mask colour does not occur in the all-red picture, so no pixel becomes transparent. The
    // result 0 is the index that the refresh action uses below.
    ASSERT_EQ(images.AddMasked(copy.Get(), RGB(255, 0, 255)), 0);

    auto& refresh = f.AddAction().SetCaption("&Refresh adapters list").SetImageIndex(0);
    auto& plain = f.AddAction().SetCaption("Options...");
    auto& main = f.Add<Menu>(false);
    main.SetImages(images);
    auto& options = main.Add("&Options");
    auto& withImage = options.Add(refresh);
    auto& without = options.Add(plain);
    f.SetMainMenu(&main);

    auto hbmp = [&](MenuItem& item) {
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_BITMAP;
        GetMenuItemInfoA(options.SubMenu(), item.Id(), FALSE, &mii);
        return mii.hbmpItem;
    };
    // With this value the system asks the menu's owner to measure and draw the picture, which is
    // why the two messages below go to the form.
    EXPECT_EQ(hbmp(withImage), HBMMENU_CALLBACK);
    EXPECT_EQ(hbmp(without), nullptr);

    // Filled in as the system would do it; the item id is what tells the form which picture is
    // meant.
    MEASUREITEMSTRUCT mi{};
    mi.CtlType = ODT_MENU;
    mi.itemID = static_cast<UINT>(withImage.Id());
    EXPECT_TRUE(SendMessageA(f.Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mi)));
    EXPECT_EQ(mi.itemWidth, 16u);
    EXPECT_EQ(mi.itemHeight, 16u);

    Bitmap canvas;
    ASSERT_TRUE(canvas.Create(16, 16));
    // White beforehand, so that red in the middle can only come from the drawing.
    canvas.Fill(RGB(255, 255, 255));
    DRAWITEMSTRUCT di{};
    di.CtlType = ODT_MENU;
    di.itemID = static_cast<UINT>(withImage.Id());
    di.hDC = canvas.Dc();
    di.rcItem = {0, 0, 16, 16};
    SendMessageA(f.Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&di));
    EXPECT_EQ(GetPixel(canvas.Dc(), 8, 8), RGB(255, 0, 0));
}

// One shortcut with the modifier keys to hold for it. The two flags must agree with those inside
// "sc", and the name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct AccelCase {
    const char* name;
    ShortCut sc;
    bool ctrl, alt;
};

class Accelerators : public UiTest, public ::testing::WithParamInterface<AccelCase> {};

TEST_P(Accelerators, KeyRunsOnlyItsAction) {
    Form f;
    MakeForm(f);
    f.Show();
    auto& target = f.AddAction().SetCaption("target").SetShortCut(GetParam().sc);
    // No case uses Ctrl+T, so this action's counter must stay at 0 throughout.
    auto& other = f.AddAction().SetCaption("other").SetShortCut(MakeShortCut('T', kCtrl));
    int hits = 0, otherHits = 0;
    target.OnExecute = [&](Action&) { ++hits; };
    other.OnExecute = [&](Action&) { ++otherHits; };

    // The low byte of a shortcut is its virtual key: 0x8058 gives 0x58, the X key.
    BYTE vk = static_cast<BYTE>(GetParam().sc & 0xFF);
    // Set before the message is posted, because a key message does not itself say whether Ctrl is
    // down.
    SetModifiers(GetParam().ctrl, GetParam().alt, false);
    // With Alt held the key arrives as a system key, with the context bit set.
    UINT msg = GetParam().alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    // The low 1 is the repeat count of a single key press.
    LPARAM lp = GetParam().alt ? (1 | (1 << 29)) : 1;
    PostMessageA(f.Handle(), msg, vk, lp);
    ProcessMessages();
    EXPECT_EQ(hits, 1);

    // The same key without the modifiers is not the shortcut.
    if (GetParam().ctrl || GetParam().alt) {
        SetModifiers(false, false, false);
        PostMessageA(f.Handle(), WM_KEYDOWN, vk, 1);
        ProcessMessages();
        EXPECT_EQ(hits, 1);
    }
    // A disabled action does not run.
    target.SetEnabled(false);
    // The modifiers were released above. Without holding them again the key would miss for that
    // reason, and the check would say nothing about the disabled action.
    SetModifiers(GetParam().ctrl, GetParam().alt, false);
    PostMessageA(f.Handle(), msg, vk, lp);
    ProcessMessages();
    // Released before the checks, so that no held key is left for what runs next.
    SetModifiers(false, false, false);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(otherHits, 0);
}

// The last argument names each instance after its case, as in
// Keys/Accelerators.KeyRunsOnlyItsAction/CtrlD.
INSTANTIATE_TEST_SUITE_P(
    Keys, Accelerators,
    ::testing::Values(AccelCase{"CtrlD", MakeShortCut('D', kCtrl), true, false},
                      AccelCase{"Ctrl1", MakeShortCut('1', kCtrl), true, false},
                      AccelCase{"AltX", 0x8058, false, true},
                      AccelCase{"F5", MakeShortCut(VK_F5, 0), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With the USER table full the shortcuts' table cannot be made: the form
// says so instead of going on without shortcuts in silence, and the next
// change of a shortcut makes the table.
TEST_F(MenuActionTest, AShortcutTableThatCannotBeMadeIsReported) {
    Form f;
    MakeForm(f);
    f.Show();
    auto& action = f.AddAction().SetCaption("target");
    int hits = 0;
    action.OnExecute = [&](Action&) { ++hits; };
    {
        // Holds the table full only inside this block; the handles must be free again for the
        // second attempt below.
        pg::test::HandleHeadroom full(0);
        action.SetShortCut(MakeShortCut(VK_F5, 0));
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].owner, f.Handle());
    // A search from position 0 that must return 0 tests how the text begins, so further detail may
    // follow the sentence.
    EXPECT_EQ(errors[0].text.rfind("The keyboard shortcuts could not be set up.", 0), 0u)
        << errors[0].text;

    // A different key from the failed one, so that this is a real change of the shortcut.
    action.SetShortCut(MakeShortCut(VK_F6, 0));
    SetModifiers(false, false, false);
    PostMessageA(f.Handle(), WM_KEYDOWN, VK_F6, 1);
    ProcessMessages();
    EXPECT_EQ(hits, 1);
    // Still the one report from before: the second attempt succeeded without another.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(MenuActionTest, ToolButtonsShowAndRunActions) {
    Form f;
    MakeForm(f, 500, 300);
    f.Show();
    auto& images = f.Add<ImageList>(16, 16);
    auto& cool = f.Add<CoolBar>();
    auto& bar = f.Add<ToolBar>(cool.Handle());
    bar.SetImages(images);
    auto& graphs = f.AddAction().SetCaption("History graphs").SetHint("Show history graphs");
    graphs.SetAutoCheck(true).SetChecked(true);
    int runs = 0;
    graphs.OnExecute = [&](Action&) { ++runs; };
    bar.AddButton(graphs);
    bar.AddSeparator();
    auto& speedMenu = f.Add<Menu>(true);
    int faceClicks = 0;
    bar.AddDropDown("&Update speed", "Update speed", 4, speedMenu, [&] { ++faceClicks; });
    cool.AddBand(bar, 26);

    // Buttons are counted with the separator: 0 is the graphs button, 1 the separator and 2 the
    // drop-down used further down.
    int id = bar.ButtonId(0);
    EXPECT_TRUE(SendMessageA(bar.Handle(), TB_ISBUTTONCHECKED, id, 0));
    // Also prepares the click below, which must turn the check on again by auto-check.
    graphs.SetChecked(false);
    EXPECT_FALSE(SendMessageA(bar.Handle(), TB_ISBUTTONCHECKED, id, 0));

    // A real click on the button goes through the band container to the action.
    RECT r{};
    SendMessageA(bar.Handle(), TB_GETRECT, id, reinterpret_cast<LPARAM>(&r));
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(bar.Handle(), WM_LBUTTONUP, 0, at);
    ProcessMessages();
    // Exactly one: the SetChecked call above changed the state without running the handler.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(graphs.Checked());
    EXPECT_TRUE(SendMessageA(bar.Handle(), TB_ISBUTTONCHECKED, id, 0));

    // The face of the drop-down button has its own click.
    SendMessageA(cool.Handle(), WM_COMMAND, MAKEWPARAM(bar.ButtonId(2), BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar.Handle()));
    EXPECT_EQ(faceClicks, 1);
    EXPECT_GE(cool.BarHeight(), 26);

    // The bar's own tool tips follow the hint hide pause set later.
    SetHintHidePause(5000);
    HWND tips = reinterpret_cast<HWND>(SendMessageA(bar.Handle(), TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(SendMessageA(tips, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
    // The pause is set by a free function and not on this form, so 5000 would otherwise outlast
    // the test.
    SetHintHidePause(2500);
    EXPECT_EQ(cool.Top(), 0);
    EXPECT_EQ(cool.Width(), f.ClientWidth());
}

// Records the popup menus it is asked to fill and closes them soon after.
class MenuWatchForm : public Form {
  public:
    std::vector<HMENU> opened;

  protected:
    // An open popup menu runs its own message loop and would keep the test waiting for input. That
    // loop still delivers timer messages, so a timer started as the menu opens can end it from
    // inside.
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_INITMENUPOPUP) {
            opened.push_back(reinterpret_cast<HMENU>(wp));
            SetTimer(Handle(), kCloseTimer, 20, nullptr);
        } else if (msg == WM_TIMER && wp == kCloseTimer) {
            // A window timer repeats until it is killed, and a later tick could close another
            // menu.
            KillTimer(Handle(), kCloseTimer);
            EndMenu();
            return 0;
        }
        // The opening message is passed on as well, so the form still treats it as usual; only the
        // form's own timer tick stops here.
        return Form::HandleMessage(msg, wp, lp);
    }

  private:
    static constexpr UINT_PTR kCloseTimer = 0x7F00;
};

TEST_F(MenuActionTest, DropDownArrowOpensItsMenuAndFaceDoesNot) {
    MenuWatchForm f;
    MakeForm(f, 500, 300);
    f.Show();
    auto& cool = f.Add<CoolBar>();
    auto& bar = f.Add<ToolBar>(cool.Handle());
    auto& speedMenu = f.Add<Menu>(true);
    speedMenu.Add("&High");
    speedMenu.Add("&Low");
    int faceClicks = 0;
    bar.AddDropDown("&Update speed", "Update speed", -1, speedMenu, [&] { ++faceClicks; });
    cool.AddBand(bar, 26);

    RECT r{};
    SendMessageA(bar.Handle(), TB_GETRECT, bar.ButtonId(0), reinterpret_cast<LPARAM>(&r));
    // Clicks at a given x, halfway down the button. If the press opens the menu, the call may
    // return only once the timer has closed it.
    auto click = [&](int x) {
        LPARAM at = MAKELPARAM(x, (r.top + r.bottom) / 2);
        SendMessageA(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(bar.Handle(), WM_LBUTTONUP, 0, at);
        ProcessMessages();
    };
    click(r.right - 3); // the arrow
    // Stops the test on failure, since the next line reads the first element.
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened[0], speedMenu.Handle());
    EXPECT_EQ(faceClicks, 0);

    click(r.left + 4); // the face
    EXPECT_EQ(faceClicks, 1);
    // The count has not moved since the arrow was clicked, so the face opened no menu.
    EXPECT_EQ(f.opened.size(), 1u);
}

} // namespace
} // namespace pg::ui::test
