// A change of the system's colours reaches every window of a form at once:
// the face behind texts and groups, the form's own background, no pixel of
// the old colour left.
#include "dark_pixels.h"
#include "scratch_registry.h"
#include "screen_shot.h"
#include "ui_fixture.h"

#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/list_view.h"
#include "ui/theme.h"

#include <string>

namespace pg::ui::test {
namespace {

using ThemeTest = UiTest;
using pg::test::CaptureClient;
using pg::test::ScreenColour;

// GetWindowRect answers in screen coordinates. MapWindowPoints then takes the rectangle as two
// points, hence the count of 2, and moves both corners into the form's client area, where the
// shots' pixels are counted from.
RECT ClientRectIn(HWND child, HWND form) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Sets the face colour for the test's life and puts the old one back.
class FaceColour {
  public:
    // The old colour is read in the initialiser, before the body overwrites it; the other way
    // round the destructor would put the test's own colour back.
    explicit FaceColour(COLORREF c) : old_(GetSysColor(COLOR_BTNFACE)) { Set(c); }
    ~FaceColour() { Set(old_); }

  private:
    // SetSysColors changes the colour for the whole desktop session, not just this process, so a
    // caller has to undo it.
    static void Set(COLORREF c) {
        const INT element = COLOR_BTNFACE;
        SetSysColors(1, &element, &c);
        // Lets the open windows handle the change and paint before the caller takes a shot.
        ProcessMessages();
    }
    COLORREF old_;
};

TEST_F(ThemeTest, AFaceColourChangeRepaintsTextsGroupsAndTheFormInTheNewColour) {
    Form f;
    MakeForm(f, 300, 160);
    Label& label = f.Add<Label>(nullptr, "Received: 12.5 KB/s", 10, 10);
    // Blue text is unlike the new face, so pixels of that colour counted inside the label belong
    // to its background.
    label.SetTextColor(RGB(0, 0, 255));
    GroupBox& group = f.Add<GroupBox>(f.Handle(), "Traffic", 10, 40, 200, 100);
    f.Show();
    ProcessMessages();
    const uint32_t before = ScreenColour(GetSysColor(COLOR_BTNFACE));
    // The point (250, 20) is bare form: the group spans 10 to 210 across and starts at 40 down.
    ASSERT_EQ(CaptureClient(f.Handle()).At(250, 20), before);

    const COLORREF next = RGB(181, 120, 60);
    // Were the desktop's face already this colour, the counts of old and new pixels below would
    // contradict each other.
    ASSERT_NE(ScreenColour(next), before);
    // Declared after the form, so it is destroyed first: the old colour returns while the form
    // still exists.
    FaceColour face(next);
    ASSERT_EQ(GetSysColor(COLOR_BTNFACE), next);
    EXPECT_EQ(CurrentTheme().Face, next);

    const pg::test::ScreenShot shot = CaptureClient(f.Handle());
    const uint32_t want = ScreenColour(next);
    EXPECT_EQ(shot.At(250, 20), want) << "the form's background";
    const RECT text = ClientRectIn(label.Handle(), f.Handle());
    EXPECT_EQ(shot.Count(text, [before](uint32_t p) { return p == before; }), 0)
        << "old face behind the label's text";
    // The count of 0 above would also hold for an empty rectangle or a blank shot; finding the new
    // face here rules that out.
    EXPECT_GT(shot.Count(text, [want](uint32_t p) { return p == want; }), 0);
    const RECT inside = ClientRectIn(group.Handle(), f.Handle());
    // The margins keep the frame and the caption out of the count. Of a group 200 by 100 this
    // leaves a field of 160 by 50.
    EXPECT_EQ(shot.Count({inside.left + 20, inside.top + 30, inside.right - 20, inside.bottom - 20},
                         [before](uint32_t p) { return p == before; }),
              0)
        << "old face inside the group";
}

// The theme's choice for the test's life; the System look again afterwards.
class ChosenTheme {
  public:
    explicit ChosenTheme(ThemeChoice c) { Choose(c); }
    // Light is set whatever was chosen before, so these objects do not nest: an inner one would
    // leave Light behind, not the outer one's choice.
    ~ChosenTheme() { Choose(ThemeChoice::Light); }
    // The order matters: the choice is stored first, the open forms then reload from it, and the
    // pending messages are handled last so that a following shot shows the new look.
    static void Choose(ThemeChoice c) {
        SetThemeChoice(static_cast<int32_t>(c));
        Form::ReloadThemeEverywhere();
        ProcessMessages();
    }
};

// One of each kind of control the program's windows show.
struct EveryControl {
    // The form needs its window already, since f.Handle() and the group's handle serve as parents.
    // The members are plain pointers to controls added to the form and own nothing.
    explicit EveryControl(Form& f) {
        label = &f.Add<Label>(nullptr, "Received: 12.5 KB/s", 10, 10);
        group = &f.Add<GroupBox>(f.Handle(), "Traffic", 10, 30, 250, 110);
        // The position counts from the group, the parent here: 10, 20 in a group at 10, 30 is 20,
        // 50 on the form.
        check = &f.Add<CheckBox>(group->Handle(), "Show history graphs", 10, 20, 160, 17);
        // A disabled control draws its text differently from an enabled one, so its contrast needs
        // a look of its own.
        f.Add<CheckBox>(group->Handle(), "Greyed", 10, 40, 160, 17).SetEnabled(false);
        f.Add<RadioButton>(group->Handle(), "High", 10, 60, 80, 17);
        f.Add<Edit>(group->Handle(), 10, 80, 80, 21).SetText("50");
        f.Add<Button>(f.Handle(), "&OK", 280, 30, 81, 26);
        ComboBox& combo = f.Add<ComboBox>(f.Handle(), 280, 70, 120, 80);
        combo.AddItem("Follow Windows");
        // Without a selected item the closed box would show no text to judge.
        combo.SetItemIndex(0);
        ListView& list = f.Add<ListView>(f.Handle(), 10, 150, 390, 100);
        list.AddColumn("Date", 100);
        list.AddColumn("Received", 100, TextAlign::Right);
        list.SetRows({{"2027-01-02", "1.20 GB"}});
    }
    Label* label = nullptr;
    GroupBox* group = nullptr;
    CheckBox* check = nullptr;
};

// Turns the faults into one message, a line each. It runs only when the expectation it is streamed
// into fails. snprintf cuts a line that would exceed the 200 bytes.
std::string Faults(const std::vector<pg::test::DarkFault>& faults) {
    std::string s;
    for (const auto& f : faults) {
        char line[200];
        snprintf(line, sizeof line, "%s: background %06X, text contrast %.2f\n", f.what.c_str(),
                 f.back, f.contrast);
        s += line;
    }
    return s;
}

TEST_F(ThemeTest, DarkEveryControlIsDarkWithReadableTextAndSwitchesBackLive) {
    Form f;
    MakeForm(f, 420, 260);
    EveryControl controls(f);
    f.Show();
    ProcessMessages();
    const uint32_t lightFace = ScreenColour(GetSysColor(COLOR_BTNFACE));
    // On a dark system the dark look and the return to light could not be told apart by
    // brightness.
    ASSERT_GT(pg::test::Luminance(lightFace), 0.5) << "a light system to start from";
    {
        // The block bounds the dark look: the destructor at its end switches the open form back,
        // and the shot after it shows the result.
        ChosenTheme dark(ThemeChoice::Dark);
        ASSERT_EQ(CurrentTheme().look, Look::Dark);
        const pg::test::ScreenShot shot = CaptureClient(f.Handle());
        // The combo box and the list both end at 400 across, so 410 lies in the margin of the
        // form, 420 wide.
        EXPECT_EQ(shot.At(410, 10), ScreenColour(CurrentTheme().Face))
            << "the form's own background";
        const auto faults = pg::test::LightChildren(f.Handle(), shot);
        EXPECT_TRUE(faults.empty()) << Faults(faults);
        // The group's caption in the theme's text colour, not the system theme's
        // own; a check box's box dark inside its frame.
        const uint32_t text = ScreenColour(CurrentTheme().Text);
        const RECT group = ClientRectIn(controls.group->Handle(), f.Handle());
        EXPECT_GT(shot.Count({group.left, group.top, group.right, group.top + 13},
                             [text](uint32_t p) { return p == text; }),
                  0)
            << "the group's caption";
        const RECT check = ClientRectIn(controls.check->Handle(), f.Handle());
        // Finds the inside of the box from the control's middle. With the control at 50 to 67 down
        // and 20 across, the middle is 58 and top is 53, so the square runs from 22 to 31 across
        // and 53 to 62 down. The dominant colour decides, not a stray pixel of the frame.
        const int top = (check.top + check.bottom) / 2 - 5;
        EXPECT_LT(pg::test::Luminance(pg::test::DominantColour(
                      shot, {check.left + 2, top, check.left + 11, top + 9})),
                  0.05)
            << "inside the check box's box";
    }
    // Back to light without a restart: the face is the system's again everywhere.
    const pg::test::ScreenShot light = CaptureClient(f.Handle());
    EXPECT_EQ(light.At(410, 10), lightFace);
    const RECT label{10, 10, 100, 23};
    // 0x202020 is the dark form's background, as the tests below expect it by value.
    EXPECT_EQ(light.Count(label, [](uint32_t p) { return p == 0x202020; }), 0)
        << "dark pixels left behind the label";
}

// "Follow Windows": the system's app theme read again when Windows says it
// changed ("ImmersiveColorSet"), the form dark and light again without a restart.
TEST_F(ThemeTest, FollowingWindowsTheFormTurnsDarkAndBackWhenTheAppThemeChanges) {
    pg::test::ScratchRegistry scratch("PulsegaugeThemeTest");
    // Checked before the first write under HKEY_CURRENT_USER, so a failed set-up ends the test
    // with no value written.
    ASSERT_EQ(scratch.Result(), ERROR_SUCCESS);
    HKEY personalize = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER,
                              "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                              0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &personalize, nullptr),
              ERROR_SUCCESS);
    const auto appsUseLight = [&](DWORD v) {
        RegSetValueExA(personalize, "AppsUseLightTheme", 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&v), sizeof v);
    };
    // Written before the choice is made, so the test starts light whatever the value was.
    appsUseLight(1);
    ChosenTheme follow(ThemeChoice::FollowWindows);
    Form f;
    MakeForm(f, 420, 260);
    EveryControl controls(f);
    f.Show();
    ProcessMessages();
    const uint32_t lightFace = ScreenColour(GetSysColor(COLOR_BTNFACE));
    ASSERT_EQ(CaptureClient(f.Handle()).At(410, 10), lightFace);

    // The value must be written before this is called. SendMessageA returns once the form has
    // handled the message; the painting that follows from it is done by ProcessMessages.
    const auto announce = [&] {
        SendMessageA(f.Handle(), WM_SETTINGCHANGE, 0,
                     reinterpret_cast<LPARAM>("ImmersiveColorSet"));
        ProcessMessages();
    };
    appsUseLight(0);
    announce();
    pg::test::ScreenShot shot = CaptureClient(f.Handle());
    EXPECT_EQ(shot.At(410, 10), 0x202020u);
    const auto faults = pg::test::LightChildren(f.Handle(), shot);
    EXPECT_TRUE(faults.empty()) << Faults(faults);

    appsUseLight(1);
    announce();
    shot = CaptureClient(f.Handle());
    EXPECT_EQ(shot.At(410, 10), lightFace);
    EXPECT_EQ(shot.Count({0, 0, 420, 260}, [](uint32_t p) { return p == 0x202020; }), 0)
        << "dark pixels left";
    RegCloseKey(personalize);
}

// High contrast on (Wine cannot switch it: the theme is told so), whatever
// the choice (dark here): the form in the system's colours, the graphs'
// field and traffic lines too; off again, the choice's dark.
TEST_F(ThemeTest, HighContrastTakesTheSystemsColoursWhateverTheChoice) {
    Form f;
    MakeForm(f, 420, 260);
    EveryControl controls(f);
    f.Show();
    // Chosen with the form already open, so the dark look arrives by a reload and not at creation.
    ChosenTheme dark(ThemeChoice::Dark);
    ASSERT_EQ(CaptureClient(f.Handle()).At(410, 10), 0x202020u);

    // The probe is set before the message, so that a theme reloaded on the message already finds
    // high contrast on.
    SetHighContrastProbe([] { return true; });
    SendMessageA(f.Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    ProcessMessages();
    const Theme& t = CurrentTheme();
    EXPECT_EQ(t.look, Look::HighContrast);
    // ColorRefOf brings the graph's colours into the form GetSysColor returns; pixels of a shot
    // are compared through ScreenColour instead.
    EXPECT_EQ(ColorRefOf(t.Graph.Background), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(ColorRefOf(t.Graph.Received), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(ColorRefOf(t.Graph.Sent), GetSysColor(COLOR_HOTLIGHT));
    const pg::test::ScreenShot shot = CaptureClient(f.Handle());
    EXPECT_EQ(shot.At(410, 10), ScreenColour(GetSysColor(COLOR_BTNFACE)));
    const RECT label = ClientRectIn(controls.label->Handle(), f.Handle());
    EXPECT_GT(
        shot.Count(label, [](uint32_t p) { return p == ScreenColour(GetSysColor(COLOR_BTNTEXT)); }),
        0)
        << "the label's text in the system's button text";
    EXPECT_EQ(shot.Count({0, 0, 420, 260}, [](uint32_t p) { return p == 0x202020; }), 0)
        << "dark pixels left";

    SetHighContrastProbe(nullptr);
    SendMessageA(f.Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    ProcessMessages();
    // Dark returns without being chosen again: high contrast overrides the choice but does not
    // replace it.
    EXPECT_EQ(CaptureClient(f.Handle()).At(410, 10), 0x202020u);
}

} // namespace
} // namespace pg::ui::test
