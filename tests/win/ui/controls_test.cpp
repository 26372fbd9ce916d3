#include "tool_text.h"
#include "ui_fixture.h"
#include "window_text.h"

#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/scroll_box.h"
#include "ui/status_bar.h"

#include <commctrl.h>

#include <span>
#include <vector>

namespace pg::ui::test {
namespace {

using ControlsTest = UiTest;

using pg::test::WindowText;

TEST_F(ControlsTest, LabelSizesItselfToItsText) {
    Form f;
    MakeForm(f);
    auto& empty = f.Add<Label>(nullptr, "", 10, 10);
    auto& shortText = f.Add<Label>(nullptr, "Status: ", 10, 40);
    auto& longText = f.Add<Label>(nullptr, "Status: Operational, connected", 10, 70);

    EXPECT_GT(empty.Width(), 0); // a blank's width, as the layout of selectors expects
    EXPECT_LT(empty.Width(), shortText.Width());
    EXPECT_LT(shortText.Width(), longText.Width());
    EXPECT_EQ(empty.Height(), shortText.Height());
    EXPECT_GT(empty.Height(), 0);
    EXPECT_EQ(WindowText(longText.Handle()), "Status: Operational, connected");

    // New text, new size; a bold font is wider for the same text.
    int before = shortText.Width();
    shortText.SetText("Status: Operational, connected");
    EXPECT_EQ(shortText.Width(), longText.Width());
    EXPECT_GT(shortText.Width(), before);
    shortText.SetFont(Tahoma8Bold(f.Dpi()));
    EXPECT_GT(shortText.Width(), longText.Width());

    // A right-aligned label keeps its right edge as it grows.
    Label::Options right;
    right.align = TextAlign::Right;
    auto& r = f.Add<Label>(nullptr, "E-mail:", 20, 100, right, 60, 13);
    int rightEdge = r.Left() + r.Width();
    r.SetText("Electronic mail:");
    EXPECT_EQ(r.Left() + r.Width(), rightEdge);
}

TEST_F(ControlsTest, StatusBarPanelsReadableThroughTheBar) {
    Form f;
    MakeForm(f, 400, 300);
    auto& sb = f.Add<StatusBar>();
    sb.SetPanels({100, 50});
    sb.SetPanelText(0, "Detailed view");
    sb.SetPanelText(1, "3 network adapter(s) found");

    char buf[128] = {};
    SendMessageA(sb.Handle(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buf));
    EXPECT_STREQ(buf, "Detailed view");
    SendMessageA(sb.Handle(), SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(buf));
    EXPECT_STREQ(buf, "3 network adapter(s) found");
    EXPECT_EQ(sb.PanelText(1), "3 network adapter(s) found");

    int edges[2] = {};
    ASSERT_EQ(SendMessageA(sb.Handle(), SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)), 2);
    EXPECT_EQ(edges[0], 100);

    // It sits at the bottom of the client area at the height asked for.
    sb.SetBarHeight(24);
    EXPECT_EQ(sb.Height(), 24);
    EXPECT_EQ(sb.Top() + sb.Height(), f.ClientHeight());
}

TEST_F(ControlsTest, RadioButtonsOfOneParentAreExclusiveEvenWhenDisabled) {
    Form f;
    MakeForm(f);
    auto& box = f.Add<ScrollBox>();
    auto& a = f.Add<RadioButton>(box.Handle(), "<<<", 10, 10, 50, 17, true);
    auto& b = f.Add<RadioButton>(box.Handle(), "<<<", 10, 40, 50, 17, true);
    auto& c = f.Add<RadioButton>(box.Handle(), "<<<", 10, 70, 50, 17, true);
    auto& elsewhere = f.Add<RadioButton>(nullptr, "other", 200, 10, 80, 17);
    elsewhere.SetChecked(true);
    for (auto* r : {&a, &b, &c})
        r->SetEnabled(false);

    b.SetChecked(true);
    c.SetChecked(true);
    EXPECT_FALSE(a.Checked());
    EXPECT_FALSE(b.Checked());
    EXPECT_TRUE(c.Checked());
    EXPECT_TRUE(elsewhere.Checked()); // another parent, another group

    // A real click checks the clicked one and runs its handler after that.
    c.SetEnabled(true);
    a.SetEnabled(true);
    bool checkedInHandler = false;
    a.OnClick = [&] { checkedInHandler = a.Checked(); };
    SendMessageA(a.Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(checkedInHandler);
    EXPECT_FALSE(c.Checked());
}

TEST_F(ControlsTest, RadioGroupSelectsOneItemOrNone) {
    Form f;
    MakeForm(f);
    auto& rg = f.Add<RadioGroup>(nullptr, "Default update speed", 10, 10, 321, 41,
                                 std::vector<std::string>{"High", "Medium", "Low", "Very low"}, 4);
    EXPECT_EQ(rg.ItemIndex(), -1);
    for (int i : {2, 0, 3}) {
        rg.SetItemIndex(i);
        EXPECT_EQ(rg.ItemIndex(), i);
    }
    rg.SetItemIndex(-1);
    EXPECT_EQ(rg.ItemIndex(), -1);
    SendMessageA(rg.Item(1).Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(rg.ItemIndex(), 1);
    EXPECT_EQ(WindowText(rg.Item(3).Handle()), "Very low");
}

TEST_F(ControlsTest, ScrollRangeFollowsChildren) {
    Form f;
    MakeForm(f, 400, 200);
    auto& box = f.Add<ScrollBox>();
    box.SetAlign(Align::Client);
    auto range = [&] {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE;
        GetScrollInfo(box.Handle(), SB_VERT, &si);
        return si.nMax + 1;
    };
    auto& p1 = f.Add<GroupBox>(box.Handle(), "first", 5, 5, 380, 150);
    EXPECT_EQ(range(), 155);
    auto& p2 = f.Add<GroupBox>(box.Handle(), "second", 5, 160, 380, 150);
    EXPECT_EQ(range(), 310);
    p2.SetHeight(300);
    EXPECT_EQ(range(), 460);

    // Scrolled down, the extent is still counted from the top of the content.
    box.ScrollTo(100);
    EXPECT_EQ(p1.Top(), -95);
    f.Free(p2);
    ProcessMessages(); // the range is looked at again after the child is gone
    EXPECT_EQ(range(), 155);
    EXPECT_EQ(box.Position(), 0); // nothing left to scroll to
    EXPECT_EQ(p1.Top(), 5);
}

// A label and a button with hints, as an adapter panel has them.
struct Hinted {
    Label& l;
    Button& b;
};
Hinted AddHinted(Form& f, const char* labelHint, const char* buttonHint) {
    auto& l = f.Add<Label>(nullptr, "Data received last second: 1.13 KB", 10, 10);
    l.SetHint(labelHint);
    auto& b = f.Add<Button>(nullptr, "r", 10, 60, 40, 24);
    b.SetHint(buttonHint);
    return {l, b};
}

TEST_F(ControlsTest, HintsAreToolTipsWithLineBreaksAndHidePause) {
    Form f;
    MakeForm(f);
    SetHintHidePause(5000);
    auto [l, b] = AddHinted(f, "Speed of the adapter\rnot measured",
                            "Hide this adapter (use the refresh option to show it again)");
    HWND tips = f.ToolTipWindow();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(tips, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
    EXPECT_GT(SendMessageA(tips, TTM_GETMAXTIPWIDTH, 0, 0), 0);

    auto tipText = [&](HWND tool) {
        return pg::test::ToolText(tips, f.Handle(), tool).value_or("<no tool>");
    };
    EXPECT_EQ(tipText(l.Handle()), "Speed of the adapter\r\nnot measured");
    EXPECT_EQ(l.Hint(), "Speed of the adapter\rnot measured");

    // Updating replaces the text; an empty hint removes the tool.
    l.SetHint("Peak\r12 KB\r3 KB");
    EXPECT_EQ(tipText(l.Handle()), "Peak\r\n12 KB\r\n3 KB");
    b.SetHint("");
    EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
    // A control that goes away takes its tool with it.
    f.Free(l);
    EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 0);
    SetHintHidePause(2500);
}

// The tool tip learns of the pointer from the controls themselves: it must
// show a control's hint while the real pointer rests on it, follow it to
// another control, and hide away from both.
TEST_F(ControlsTest, HintShowsWhileThePointerRestsOnItsControl) {
    Form f;
    MakeForm(f);
    f.Show();
    auto [l, b] = AddHinted(f, "Peak\r12 KB", "Hide this adapter");
    ASSERT_NE(f.ToolTipWindow(), nullptr);
    EXPECT_EQ(RestOn(f, l.Handle(), 5, 5), l.Handle());
    EXPECT_EQ(RestOn(f, b.Handle(), 5, 5), b.Handle());
    EXPECT_EQ(RestOn(f, f.Handle(), 300, 200), nullptr); // a spot with no control
    SetCursorPos(5, 5);
}

// A greyed control tells what it would do as well: the pointer resting on it
// shows its hint, although the system gives its mouse messages to the parent
// (here a scroll box, as with the main window's icon-graph selectors), and
// still when it is enabled again.
TEST_F(ControlsTest, HintOfAGreyedControlShowsWhileThePointerRestsOnIt) {
    Form f;
    MakeForm(f);
    f.Show();
    auto& box = f.Add<ScrollBox>();
    box.SetAlign(Align::Client);
    auto& radio = f.Add<RadioButton>(box.Handle(), "<<<", 20, 20, 40, 17, true);
    radio.SetHint("Show pga0's received data in the notification icon");
    radio.SetEnabled(false);
    ASSERT_NE(f.ToolTipWindow(), nullptr);
    EXPECT_EQ(RestOn(f, radio.Handle(), 5, 5), radio.Handle()) << "greyed";
    EXPECT_EQ(RestOn(f, f.Handle(), 300, 200), nullptr);
    radio.SetEnabled(true);
    EXPECT_EQ(RestOn(f, radio.Handle(), 5, 5), radio.Handle()) << "enabled";
    EXPECT_EQ(RestOn(f, f.Handle(), 300, 200), nullptr);
    SetCursorPos(5, 5);
}

// A window of another maker (as the panels' close buttons are) tells the
// tool tip of the pointer through the hint tip's handler on it instead.
TEST_F(ControlsTest, HintOfAWindowOfAnotherMakerShowsWhileThePointerRestsOnIt) {
    Form f;
    MakeForm(f);
    f.Show();
    HWND foreign = CreateWindowExA(0, "BUTTON", "r", WS_CHILD | WS_VISIBLE, 10, 60, 40, 24,
                                   f.Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    f.SetToolTip(foreign, "Hide this adapter");
    ASSERT_NE(f.ToolTipWindow(), nullptr);
    EXPECT_EQ(RestOn(f, foreign, 5, 5), foreign);
    EXPECT_EQ(RestOn(f, f.Handle(), 300, 200), nullptr);
    SetCursorPos(5, 5);
}

TEST_F(ControlsTest, ImageOwnsAndPaintsItsCanvas) {
    Form f;
    MakeForm(f);
    f.Show();
    auto& img = f.Add<Image>(nullptr, 10, 10, 60, 30);
    img.Resize(RGB(0, 0, 0));
    ASSERT_EQ(img.Canvas().Width(), 60);
    ASSERT_NE(img.Canvas().Pixels(), nullptr);
    img.Canvas().Pixels()[0] = 0x00FF00; // lime, as 0x00RRGGBB
    img.Repaint();
    UpdateWindow(img.Handle());
    HDC dc = GetDC(img.Handle());
    COLORREF corner = GetPixel(dc, 0, 0), inside = GetPixel(dc, 30, 15);
    ReleaseDC(img.Handle(), dc);
    EXPECT_EQ(corner, RGB(0, 255, 0));
    EXPECT_EQ(inside, RGB(0, 0, 0));
}

TEST(BitmapColours, TakesTheFewestBitsThatIndexItsColourTable) {
    std::vector<COLORREF> table(257);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = RGB(i % 256, i / 256, 7);
    const struct {
        std::size_t colours;
        int bits; // 0: refused
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 4}, {16, 4}, {17, 8}, {256, 8}, {257, 0}};
    for (const auto& c : cases) {
        Bitmap b;
        const bool made = b.Create(30, 7, std::span(table.data(), c.colours));
        EXPECT_EQ(made, c.bits != 0) << c.colours << " colours";
        EXPECT_EQ(b.BitsPerPixel(), c.bits) << c.colours << " colours";
        EXPECT_EQ(b.Dc() != nullptr, made) << c.colours << " colours";
        EXPECT_EQ(b.Pixels(), nullptr) << "no 32-bit pixels with a colour table";
        if (!made)
            continue;
        BITMAP info{};
        ASSERT_TRUE(GetObjectA(b.Get(), sizeof info, &info));
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        EXPECT_EQ(info.bmWidth, 30);
        EXPECT_EQ(info.bmHeight, 7);
    }
    Bitmap plain;
    ASSERT_TRUE(plain.Create(30, 7));
    EXPECT_EQ(plain.BitsPerPixel(), 32);
    EXPECT_NE(plain.Pixels(), nullptr);
}

// An image with colours keeps each of them exactly, on its canvas and on the
// screen, and turns anything else into the nearest of them.
TEST_F(ControlsTest, ImageWithColoursShowsThemExactly) {
    Form f;
    MakeForm(f);
    f.Show();
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(64, 64, 64), RGB(255, 0, 0), RGB(0, 255, 0),
                                RGB(255, 255, 255)};
    auto& img = f.Add<Image>(nullptr, 10, 10, 70, 40); // more than one band of rows
    img.SetColours(colours);
    img.Resize(RGB(0, 0, 0));
    ASSERT_EQ(img.Canvas().BitsPerPixel(), 4);
    ASSERT_EQ(img.Canvas().Width(), 70);
    HDC canvas = img.Canvas().Dc();
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(SetPixelV(canvas, 10 * i, 30, colours[i]), FALSE);
    SetPixelV(canvas, 60, 35, RGB(230, 20, 10)); // not in the table: becomes red
    img.Repaint();
    UpdateWindow(img.Handle());

    HDC dc = GetDC(img.Handle());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(GetPixel(canvas, 10 * i, 30), colours[i]) << "colour " << i;
        EXPECT_EQ(GetPixel(dc, 10 * i, 30), colours[i]) << "colour " << i;
    }
    EXPECT_EQ(GetPixel(dc, 60, 35), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 69, 39), RGB(0, 0, 0)) << "the last band reached the screen";
    ReleaseDC(img.Handle(), dc);

    // Without colours again, the next canvas is 32-bit.
    img.SetColours({});
    img.Resize(RGB(0, 0, 0));
    EXPECT_EQ(img.Canvas().BitsPerPixel(), 32);
}

} // namespace
} // namespace pg::ui::test
