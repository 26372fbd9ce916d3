#include "core/settings/options_dialog_rules.h"
#include "settings/options_form.h"
#include "ui/app.h"

#include "modal_script.h"
#include "options_printer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using pg::settings::TfOptions;
const std::string Title = "Orvel Pulsegauge";

std::string TextOf(HWND h) {
    char buf[256] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
}

bool IsChecked(HWND h) {
    return SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

using Step = pg::test::ModalScript<TfOptions>::Step;

// Shows the dialog modally on `options`, scripted by `steps`.
bool RunDialog(pg::TOptions& options, std::vector<Step> steps, HWND owner = nullptr) {
    bool ok = false;
    pg::test::ModalScript<TfOptions>::Run("TfOptions", std::move(steps), [&] {
        ok = pg::settings::ShowOptionsDialog(options, owner, Title);
    });
    return ok;
}

void Key(HWND target, WPARAM vk) {
    PostMessageA(target, WM_KEYDOWN, vk, 0);
    PostMessageA(target, WM_KEYUP, vk, 0xC0000000);
}

class OptionsDialog : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { pg::ui::InitControls(); }
};

TEST_F(OptionsDialog, EveryTextIsInARealWindowAndTheCaptionNamesTheProgram) {
    TfOptions f(nullptr, Title);
    EXPECT_EQ(TextOf(f.Handle()), "Options - Orvel Pulsegauge");
    std::set<std::string> texts;
    EnumChildWindows(
        f.Handle(),
        [](HWND h, LPARAM p) {
            reinterpret_cast<std::set<std::string>*>(p)->insert(TextOf(h));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    for (const char* t : {"&OK",
                          "&Cancel",
                          "General",
                          "Always on top",
                          "Start with Windows",
                          "Graph height (simple/detailed):",
                          "Mininum top value for graphs:",
                          "pixels",
                          "Default update speed",
                          "High",
                          "Medium",
                          "Low",
                          "Very low",
                          "KB/s",
                          "Default display options",
                          "Show history graphs",
                          "Show adapter details",
                          "Show graphs in taskbar icon",
                          "Show all adapters",
                          "Show toolbar",
                          "/"})
        EXPECT_TRUE(texts.count(t)) << t;
    RECT r;
    GetClientRect(f.Handle(), &r);
    EXPECT_EQ(r.right, 342);
    EXPECT_EQ(r.bottom, 298);
}

TEST_F(OptionsDialog, ShowsTheRecordAndLeavingABoxRaisesItToItsMinimum) {
    pg::TOptions o = pg::StoredDefaults(false);
    o.GraphHeight = 20;
    o.GraphMinimumRange = 1000;
    o.ShowDetails = true;
    o.UpdateSpeed = 2;
    TfOptions f(nullptr, Title);
    f.Load(pg::DialogStateFromOptions(o));
    EXPECT_EQ(TextOf(f.edGraphHeight.Handle()), "20");
    EXPECT_EQ(TextOf(f.edGraphHeightDetailed.Handle()), "100");
    EXPECT_EQ(TextOf(f.edGraphMinimunRange.Handle()), "0");
    EXPECT_TRUE(IsChecked(f.cbShowDetails->Handle()));
    EXPECT_TRUE(IsChecked(f.cbShowHistoryGraphs->Handle()));
    EXPECT_FALSE(IsChecked(f.cbShowAll->Handle()));
    EXPECT_TRUE(IsChecked(f.rgUpdateSpeed->Item(2).Handle()));

    f.Show();
    struct Case {
        pg::controls::TNumberEdit* box;
        const char* typed;
        const char* after;
    } cases[] = {{&f.edGraphHeight, "", "35"},       {&f.edGraphHeight, "34", "35"},
                 {&f.edGraphHeight, "36", "36"},     {&f.edGraphHeightDetailed, "10", "60"},
                 {&f.edGraphMinimunRange, "0", "1"}, {&f.edGraphMinimunRange, "", "1"}};
    for (const auto& c : cases) {
        SetFocus(c.box->Handle());
        SetWindowTextA(c.box->Handle(), c.typed);
        SetFocus(f.cbShowAll->Handle()); // clicking another control
        EXPECT_EQ(TextOf(c.box->Handle()), c.after) << "typed \"" << c.typed << "\"";
    }
}

TEST_F(OptionsDialog, OkStoresTheControlsWithTheirMinimums) {
    pg::TOptions o = pg::StoredDefaults(false);
    o.GraphHeight = 20;
    o.UpdateSpeed = 7;
    o.VisibleAdapters = {true, false};
    o.SimpleViewTop = 44;
    bool ok = RunDialog(o, {[](TfOptions& f) {
                                EXPECT_TRUE(IsChecked(f.rgUpdateSpeed->Item(3).Handle()));
                                SendMessageA(f.cbStartWithWindows->Handle(), BM_CLICK, 0, 0);
                            },
                            [](TfOptions& f) {
                                // Typed, then Enter while the box still has the focus.
                                SetFocus(f.edGraphHeightDetailed.Handle());
                                SetWindowTextA(f.edGraphHeightDetailed.Handle(), "10");
                                Key(f.edGraphHeightDetailed.Handle(), VK_RETURN);
                            }});
    EXPECT_TRUE(ok);
    pg::TOptions expected = pg::StoredDefaults(false);
    expected.StartWithWindows = true;
    expected.GraphHeight = 35;
    expected.GraphHeightDetailed = 60;
    expected.UpdateSpeed = 3;
    expected.VisibleAdapters = {true, false};
    expected.SimpleViewTop = 44;
    EXPECT_EQ(o, expected);
}

TEST_F(OptionsDialog, NoSpeedSelectedIsStoredAsMinusOne) {
    pg::TOptions o = pg::StoredDefaults(false);
    o.UpdateSpeed = -5;
    bool ok = RunDialog(o, {[](TfOptions& f) {
                            for (size_t i = 0; i < f.rgUpdateSpeed->Count(); ++i)
                                EXPECT_FALSE(IsChecked(f.rgUpdateSpeed->Item(i).Handle())) << i;
                            SendMessageA(f.btnOK->Handle(), BM_CLICK, 0, 0);
                        }});
    EXPECT_TRUE(ok);
    EXPECT_EQ(o.UpdateSpeed, -1);
    EXPECT_EQ(o.GraphMinimumRange, 262144);
}

TEST_F(OptionsDialog, AnyOtherCloseLeavesTheRecordAndIsOwnedByTheOwner) {
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    const std::function<void(TfOptions&)> closes[] = {
        [](TfOptions& f) { SendMessageA(f.btnCancel->Handle(), BM_CLICK, 0, 0); },
        [](TfOptions& f) { Key(f.cbShowAll->Handle(), VK_ESCAPE); },
        [](TfOptions& f) { PostMessageA(f.Handle(), WM_CLOSE, 0, 0); },
    };
    for (size_t i = 0; i < std::size(closes); ++i) {
        pg::TOptions o = pg::StoredDefaults(true);
        const pg::TOptions before = o;
        bool ok = RunDialog(o,
                            {[owner](TfOptions& f) {
                                 EXPECT_EQ(GetWindow(f.Handle(), GW_OWNER), owner);
                                 SendMessageA(f.cbAlwaysOnTop->Handle(), BM_CLICK, 0, 0);
                                 SetFocus(f.cbShowAll->Handle());
                                 SetWindowTextA(f.edGraphHeight.Handle(), "5");
                                 SendMessageA(f.rgUpdateSpeed->Item(1).Handle(), BM_CLICK, 0, 0);
                             },
                             closes[i]},
                            owner);
        EXPECT_FALSE(ok) << i;
        EXPECT_EQ(o, before) << i;
        EXPECT_FALSE(FindWindowA("TfOptions", nullptr)) << "dialog not destroyed, " << i;
        EXPECT_TRUE(IsWindowEnabled(owner)) << i;
    }
    DestroyWindow(owner);
}

} // namespace
