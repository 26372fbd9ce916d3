// A change of the system's colours reaches every window of a form at once:
// the face behind texts and groups, the form's own background, no pixel of
// the old colour left.
#include "screen_shot.h"
#include "ui_fixture.h"

#include "ui/controls.h"
#include "ui/theme.h"

namespace pg::ui::test {
namespace {

using ThemeTest = UiTest;
using pg::test::CaptureClient;
using pg::test::ScreenColour;

RECT ClientRectIn(HWND child, HWND form) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Sets the face colour for the test's life and puts the old one back.
class FaceColour {
  public:
    explicit FaceColour(COLORREF c) : old_(GetSysColor(COLOR_BTNFACE)) { Set(c); }
    ~FaceColour() { Set(old_); }

  private:
    static void Set(COLORREF c) {
        const INT element = COLOR_BTNFACE;
        SetSysColors(1, &element, &c);
        ProcessMessages();
    }
    COLORREF old_;
};

TEST_F(ThemeTest, AFaceColourChangeRepaintsTextsGroupsAndTheFormInTheNewColour) {
    Form f;
    MakeForm(f, 300, 160);
    Label& label = f.Add<Label>(nullptr, "Received: 12.5 KB/s", 10, 10);
    label.SetTextColor(RGB(0, 0, 255));
    GroupBox& group = f.Add<GroupBox>(f.Handle(), "Traffic", 10, 40, 200, 100);
    f.Show();
    ProcessMessages();
    const uint32_t before = ScreenColour(GetSysColor(COLOR_BTNFACE));
    ASSERT_EQ(CaptureClient(f.Handle()).At(250, 20), before);

    const COLORREF next = RGB(181, 120, 60);
    ASSERT_NE(ScreenColour(next), before);
    FaceColour face(next);
    ASSERT_EQ(GetSysColor(COLOR_BTNFACE), next);
    EXPECT_EQ(CurrentTheme().Face, next);

    const pg::test::ScreenShot shot = CaptureClient(f.Handle());
    const uint32_t want = ScreenColour(next);
    EXPECT_EQ(shot.At(250, 20), want) << "the form's background";
    const RECT text = ClientRectIn(label.Handle(), f.Handle());
    EXPECT_EQ(shot.Count(text, [before](uint32_t p) { return p == before; }), 0)
        << "old face behind the label's text";
    EXPECT_GT(shot.Count(text, [want](uint32_t p) { return p == want; }), 0);
    const RECT inside = ClientRectIn(group.Handle(), f.Handle());
    EXPECT_EQ(shot.Count({inside.left + 20, inside.top + 30, inside.right - 20, inside.bottom - 20},
                         [before](uint32_t p) { return p == before; }),
              0)
        << "old face inside the group";
}

} // namespace
} // namespace pg::ui::test
