// A form's tool tip holds a tool only for a live window: however a hinted
// window goes, its tool goes with it, or the tool tip keeps a dead handle
// (and, for a window of another maker, a subclass that outlives it).
#include "tool_text.h"
#include "ui_fixture.h"

#include "ui/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace pg::ui::test {
namespace {

using HintTipTest = UiTest;

// The windows the tool tip has tools for, in handle order.
std::vector<HWND> ToolsOf(HWND tips) {
    std::vector<HWND> out;
    char text[256];
    for (WPARAM i = 0;; ++i) {
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.lpszText = text;
        if (!SendMessageA(tips, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&ti)))
            break;
        out.push_back(reinterpret_cast<HWND>(ti.uId));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A plain window that is no control of ours, as the panels' close buttons are.
HWND ForeignButton(HWND parent, int top) {
    return CreateWindowExA(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE, 200, top, 30, 20, parent,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Hinted windows of both kinds on the form and inside a container, and one
// that stays whatever happens to the others.
struct Scene {
    GroupBox& box;
    Label& inBox;
    HWND foreignInBox;
    Label& label;
    HWND foreign;
    Label& stays;
};

Scene MakeScene(Form& f) {
    auto& box = f.Add<GroupBox>(nullptr, "Adapter", 10, 10, 300, 100);
    auto& inBox = f.Add<Label>(box.Handle(), "Speed", 10, 20);
    inBox.SetHint("Speed of the adapter");
    HWND foreignInBox = ForeignButton(box.Handle(), 20);
    f.SetToolTip(foreignInBox, "Hide this adapter");
    auto& label = f.Add<Label>(nullptr, "Peak", 10, 130);
    label.SetHint("Peak\r12 KB");
    HWND foreign = ForeignButton(f.Handle(), 130);
    f.SetToolTip(foreign, "Range");
    auto& stays = f.Add<Label>(nullptr, "Total", 10, 170);
    stays.SetHint("Total since the start");
    return {box, inBox, foreignInBox, label, foreign, stays};
}

TEST_F(HintTipTest, AToolGoesWithItsWindowHoweverTheWindowGoes) {
    const struct {
        const char* name;
        std::function<void(Form&, Scene&)> act;
        std::function<std::vector<HWND>(const Scene&)> gone;
    } cases[] = {
        {"a control freed", [](Form& f, Scene& s) { f.Free(s.label); },
         [](const Scene& s) { return std::vector<HWND>{s.label.Handle()}; }},
        {"a window of another maker destroyed", [](Form&, Scene& s) { DestroyWindow(s.foreign); },
         [](const Scene& s) { return std::vector<HWND>{s.foreign}; }},
        {"a container freed with both kinds inside", [](Form& f, Scene& s) { f.Free(s.box); },
         [](const Scene& s) {
             return std::vector<HWND>{s.inBox.Handle(), s.foreignInBox};
         }},
        {"both kinds' hints emptied",
         [](Form& f, Scene& s) {
             s.label.SetHint("");
             f.SetToolTip(s.foreign, "");
         },
         [](const Scene& s) {
             return std::vector<HWND>{s.label.Handle(), s.foreign};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        MakeForm(f);
        Scene s = MakeScene(f);
        HWND tips = f.ToolTipWindow();
        ASSERT_NE(tips, nullptr);
        const std::vector<HWND> before = ToolsOf(tips);
        ASSERT_EQ(before.size(), 5u);
        // Taken before the act: a freed control's object goes with its window.
        const std::vector<HWND> gone = c.gone(s);

        c.act(f, s);
        std::vector<HWND> expected;
        for (HWND w : before)
            if (std::find(gone.begin(), gone.end(), w) == gone.end())
                expected.push_back(w);
        const std::vector<HWND> after = ToolsOf(tips);
        EXPECT_EQ(after, expected);
        for (HWND w : after)
            EXPECT_TRUE(IsWindow(w)) << "a tool for a dead window";
        auto text = [&](HWND tool) {
            return pg::test::ToolText(tips, f.Handle(), tool).value_or("<no tool>");
        };
        EXPECT_EQ(text(s.stays.Handle()), "Total since the start");

        // A window of another maker still watched after a new text, or
        // watched again after its tool went: destroyed, it takes its tool.
        if (IsWindow(s.foreign)) {
            f.SetToolTip(s.foreign, "Range again");
            EXPECT_EQ(text(s.foreign), "Range again");
            DestroyWindow(s.foreign);
            EXPECT_EQ(text(s.foreign), "<no tool>");
            expected.erase(std::remove(expected.begin(), expected.end(), s.foreign),
                           expected.end());
            EXPECT_EQ(ToolsOf(tips), expected);
        }
    }
}

} // namespace
} // namespace pg::ui::test
