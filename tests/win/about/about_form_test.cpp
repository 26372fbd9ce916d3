// The About dialog as real windows: texts read back with WM_GETTEXT, the
// version from a real version resource, owner relations, the keys that
// close it, the addresses its links open, and a create/destroy loop.
#include "about/about_form.h"
#include "core/common/dpi.h"
#include "shell/application.h"
#include "ui/app.h"
#include "ui/fonts.h"
#include "ui/system_metrics.h"

#include "handle_headroom.h"
#include "label_room.h"
#include "modal_script.h"
#include "monitor_dpi.h"
#include "owner_window.h"
#include "screen_shot.h"
#include "window_rect.h"
#include "window_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using pg::about::TfAbout;
using pg::about::TVersion;

using pg::test::WindowText;

int S(int v) {
    return pg::ScaleByDpi(v, pg::ui::ScreenDpi());
}

RECT RectIn(HWND child, HWND parent) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A file that holds no version resource.
std::string PlainFile() {
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    std::string path = std::string(dir) + "pg_about_plain.bin";
    std::ofstream(path, std::ios::binary) << "no resource here";
    return path;
}

class AboutDialog : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        pg::ui::InitControls();
        pg::shell::App().Title = "Orvel Pulsegauge";
        // An icon of the application's own, as the program loads from its resources.
        BYTE andBits[32 * 32 / 8], xorBits[32 * 32 / 8];
        std::fill(std::begin(andBits), std::end(andBits), BYTE(0x0F));
        std::fill(std::begin(xorBits), std::end(xorBits), BYTE(0xF0));
        appIcon.Reset(CreateIcon(GetModuleHandleA(nullptr), 32, 32, 1, 1, andBits, xorBits));
        pg::shell::App().Icon = appIcon.Get();
    }
    static void TearDownTestSuite() {
        pg::shell::App().Icon = nullptr;
        appIcon.Reset();
    }
    static inline pg::ui::UniqueIcon appIcon;
    void SetUp() override {
        pg::about::SetAddressOpener([this](const std::string& a) { opened.push_back(a); });
    }
    void TearDown() override {
        pg::about::SetAddressOpener({});
        pg::ui::ProcessMessages();
    }
    std::vector<std::string> opened;
};

TEST_F(AboutDialog, EveryTextIsInARealWindow) {
    TfAbout f(nullptr, false, pg::about::ProgramVersion);
    EXPECT_EQ(WindowText(f.Handle()), "About");
    std::set<std::string> texts;
    EnumChildWindows(
        f.Handle(),
        [](HWND h, LPARAM p) {
            reinterpret_cast<std::set<std::string>*>(p)->insert(WindowText(h));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    for (const std::string t :
         {"&OK", "Orvel Pulsegauge", "Version 1.4.0", "Copyright (c) 2010 Orvel Soft", "E-mail:",
          "Web site:", "If you have any suggestion, find a bug, etc., send me an e-mail.",
          PG_ABOUT_EMAIL, PG_ABOUT_WEB_HOST})
        EXPECT_TRUE(texts.count(t)) << t;
    // The three paragraphs are ours; they must be there and say something.
    for (pg::ui::Label* l : {f.lblInfo, f.lblRedistribution, f.lblResponsibility})
        EXPECT_GT(WindowText(l->Handle()).size(), 40u);

    RECT r;
    GetClientRect(f.Handle(), &r);
    EXPECT_EQ(r.right, S(392));
    EXPECT_EQ(r.bottom, S(323));
    for (HWND child : {f.lblEmail->Handle(), f.lblWebSite->Handle(), f.lblInfo->Handle()})
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)),
                  pg::ui::Tahoma8(f.Dpi()));
}

// The width of an icon's pictures; 0 when it has none.
int IconWidth(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return 0;
    const pg::ui::UniqueBitmap color(info.hbmColor), mask(info.hbmMask);
    BITMAP bm{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    return bm.bmWidth;
}

// Every component where it was designed at `ppi` pixels per inch, in the font
// of that resolution, the icon drawn at its size, the links inside their frames.
void ExpectDesignAt(const TfAbout& f, int ppi) {
    ASSERT_EQ(f.Dpi(), ppi);
    const auto S = [ppi](int v) { return pg::ScaleByDpi(v, ppi); };
    RECT client;
    GetClientRect(f.Handle(), &client);
    EXPECT_EQ(client.right, S(392));
    EXPECT_EQ(client.bottom, S(323));
    HWND box = f.GroupBox->Handle();
    EXPECT_EQ(IconWidth(f.imgIcon->Icon()), S(32)) << "the icon drawn at its image's size";
    for (HWND child :
         {f.lblEmail->Handle(), f.lblName->Handle(), f.lblInfo->Handle(), f.btnOK->Handle()})
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)),
                  pg::ui::Tahoma8(ppi))
            << WindowText(child);
    struct Case {
        HWND h;
        int left, top, width, height;
    } fixed[] = {
        {f.imgIcon->Handle(), 20, 20, 32, 32},
        {f.lblInfo->Handle(), 15, 150, 346, 28},
        {f.lblRedistribution->Handle(), 15, 180, 346, 28},
        {f.lblResponsibility->Handle(), 15, 210, 346, 39},
        {f.lblSendEMail->Handle(), 15, 130, 346, 13},
        {f.BevelEmail->Handle(), 61, 92, 111, 23},
        {f.BevelWWW->Handle(), 241, 92, 111, 23},
    };
    for (const auto& c : fixed) {
        RECT r = RectIn(c.h, box);
        EXPECT_EQ(r.left, S(c.left)) << WindowText(c.h);
        EXPECT_EQ(r.top, S(c.top)) << WindowText(c.h);
        EXPECT_EQ(r.right - r.left, S(c.width)) << WindowText(c.h);
        EXPECT_EQ(r.bottom - r.top, S(c.height)) << WindowText(c.h);
    }
    RECT ok = RectIn(f.btnOK->Handle(), f.Handle());
    EXPECT_EQ(ok.left, S(158));
    EXPECT_EQ(ok.top, S(290));
    // No label's text over or against another control, nor cut by its own window.
    EXPECT_EQ(pg::test::CrowdedLabels(f.Handle()), std::vector<std::string>{});
    // The right-aligned captions end where they were designed to end.
    EXPECT_EQ(RectIn(f.lblEmail0->Handle(), box).right, S(20 + 32));
    EXPECT_EQ(RectIn(f.lblWebSite0->Handle(), box).right, S(186 + 46));

    // The links fill the inside of their frames, centred where they were designed.
    struct Link {
        pg::ui::Label* label;
        pg::ui::Bevel* frame;
        int designedCentre;
    } links[] = {{f.lblEmail, f.BevelEmail, 72 * 2 + 89}, {f.lblWebSite, f.BevelWWW, 253 * 2 + 87}};
    for (const auto& l : links) {
        RECT r = RectIn(l.label->Handle(), box), frame = RectIn(l.frame->Handle(), box);
        // Inside the frame's edges as they are on the dialog's screen.
        const int edge = pg::ui::SystemMetric(SM_CXEDGE, ppi);
        EXPECT_EQ(r.left, frame.left + edge) << l.label->Text();
        EXPECT_EQ(r.right, frame.right - edge) << l.label->Text();
        EXPECT_NEAR(r.left + r.right, S(l.designedCentre), 1) << l.label->Text();
        EXPECT_EQ(r.top, S(97));
        EXPECT_EQ(r.bottom - r.top, S(13));
    }

    // The addresses are settings of the build: whatever they are, they must
    // be shown whole inside their labels.
    for (pg::ui::Label* l : {f.lblEmail, f.lblWebSite}) {
        std::string text = WindowText(l->Handle());
        HDC dc = GetDC(l->Handle());
        HGDIOBJ old = SelectObject(dc, l->Font());
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(l->Handle(), dc);
        EXPECT_LE(size.cx, l->Width()) << text << " is cut off";
    }
}

TEST_F(AboutDialog, ComponentsStandWhereTheyWereDesignedAndTheLinksFitTheirFrames) {
    TfAbout f(nullptr, false, pg::about::ProgramVersion);
    ExpectDesignAt(f, pg::ui::ScreenDpi());
}

// Opened from a window on a monitor of another resolution than the screen's,
// the dialog opens on that monitor at its resolution; standalone, on the
// primary monitor.
TEST_F(AboutDialog, OpensAtTheResolutionOfItsOwnersMonitor) {
    const pg::test::OwnerWindow owner;
    ASSERT_TRUE(owner.h);
    const HMONITOR there = MonitorFromWindow(owner.h, MONITOR_DEFAULTTONEAREST);
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    for (const bool standalone : {false, true})
        for (const int ppi : {120, 144}) {
            SCOPED_TRACE(std::to_string(ppi) + (standalone ? " dpi, standalone" : " dpi"));
            pg::test::MonitorDpiOverride monitors(ppi);
            TfAbout f(owner.h, standalone, pg::about::ProgramVersion);
            EXPECT_EQ(pg::test::MonitorDpiOverride::LastAsked(), standalone ? primary : there);
            ExpectDesignAt(f, ppi);
        }
}

// Moved to a monitor of another resolution while open (WM_DPICHANGED with the
// system's suggested rectangle), the dialog takes that rectangle and is laid
// out as one opened there, icon and fonts included, also when it moves back.
TEST_F(AboutDialog, MovedToAMonitorOfAnotherResolutionItIsLaidOutForIt) {
    TfAbout f(nullptr, false, pg::about::ProgramVersion);
    f.Show();
    for (const int ppi : {144, 120, 96}) {
        SCOPED_TRACE(std::to_string(ppi) + " dpi");
        EXPECT_TRUE(pg::test::MoveToMonitorOf(f.Handle(), ppi, [] {
            return std::make_unique<TfAbout>(nullptr, false, pg::about::ProgramVersion);
        }));
        ExpectDesignAt(f, ppi);
        // Every pixel is that of a dialog opened at this resolution in the
        // same place: no mark of the earlier layouts, not even inside a frame.
        pg::test::MonitorDpiOverride monitors(ppi);
        TfAbout fresh(nullptr, false, pg::about::ProgramVersion);
        const RECT at = pg::test::RectIn(f.Handle(), HWND_DESKTOP);
        SetWindowPos(fresh.Handle(), nullptr, at.left, at.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        fresh.Show();
        const pg::test::ScreenShot want = pg::test::CaptureClient(fresh.Handle());
        fresh.Hide();
        POINT first{-1, -1};
        EXPECT_EQ(pg::test::DifferingPixels(pg::test::CaptureClient(f.Handle()), want, &first), 0)
            << "pixels unlike a fresh dialog's, the first at " << first.x << "," << first.y;
    }
}

TEST_F(AboutDialog, LinksAreDrawnInTheHighlightColourOverTheirFramesWithAHandCursor) {
    TfAbout f(nullptr, false, pg::about::ProgramVersion);
    f.Show();
    HCURSOR hand = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
    HDC dc = GetDC(f.Handle());
    for (pg::ui::Label* l : {f.lblEmail, f.lblWebSite}) {
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkMode(dc, OPAQUE);
        SendMessageA(f.GroupBox->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(l->Handle()));
        EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_HIGHLIGHT)) << l->Text();
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT) << l->Text();

        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
        SendMessageA(l->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(l->Handle()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), hand) << l->Text();

        // What the mouse finds at the label's centre is the label, not its frame.
        RECT r{};
        GetWindowRect(l->Handle(), &r);
        POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        EXPECT_EQ(WindowFromPoint(centre), l->Handle()) << l->Text();
    }
    ReleaseDC(f.Handle(), dc);
    // An ordinary label keeps the default colours.
    SetTextColor(dc = GetDC(f.Handle()), RGB(1, 2, 3));
    SendMessageA(f.GroupBox->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(f.lblEmail0->Handle()));
    EXPECT_NE(GetTextColor(dc), GetSysColor(COLOR_HIGHLIGHT));
    ReleaseDC(f.Handle(), dc);
}

// The links follow a change of the system's highlight colour while the
// dialog is open, as every other text follows the face colour.
TEST_F(AboutDialog, LinksTakeANewHighlightColourWhileOpen) {
    TfAbout f(nullptr, false, pg::about::ProgramVersion);
    f.Show();
    const COLORREF old = GetSysColor(COLOR_HIGHLIGHT), next = RGB(200, 30, 90);
    ASSERT_NE(old, next);
    const INT element = COLOR_HIGHLIGHT;
    SetSysColors(1, &element, &next);
    pg::ui::ProcessMessages();
    HDC dc = GetDC(f.Handle());
    for (pg::ui::Label* l : {f.lblEmail, f.lblWebSite}) {
        SetTextColor(dc, RGB(1, 2, 3));
        SendMessageA(f.GroupBox->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(l->Handle()));
        EXPECT_EQ(GetTextColor(dc), next) << l->Text();
    }
    ReleaseDC(f.Handle(), dc);
    SetSysColors(1, &element, &old);
    pg::ui::ProcessMessages();
}

TEST_F(AboutDialog, VersionLineComesFromTheFileAndTheSuffixFollowsIt) {
    const std::string self = pg::ProgramFileName();
    const std::string plain = PlainFile();
    struct Case {
        std::string file;
        std::string suffix;
        std::string line;
    } cases[] = {
        {self, "", "Version 1.4.0"},
        {self, " beta", "Version 1.4.0 beta"},
        // Whatever the record holds as version text is replaced by the file's.
        {plain, "", "Version "},
        {plain, "b", "Version b"},
    };
    for (const auto& c : cases) {
        TVersion v{"9.9.9", c.suffix, "2010"};
        TfAbout f(nullptr, false, v, c.file);
        EXPECT_EQ(WindowText(f.lblVersion->Handle()), c.line) << c.file;
    }
    DeleteFileA(plain.c_str());
}

TEST_F(AboutDialog, YearAndIconComeFromTheRecordAndTheApplication) {
    TfAbout f(nullptr, false, TVersion{"", "", "2031"});
    EXPECT_EQ(WindowText(f.lblAuthor->Handle()), "Copyright (c) 2031 Orvel Soft");
    ASSERT_NE(f.imgIcon->Icon(), nullptr);
    // A copy of its own, never the application's shared icon.
    ASSERT_NE(pg::shell::App().Icon, nullptr);
    EXPECT_NE(f.imgIcon->Icon(), pg::shell::App().Icon);
    EXPECT_EQ(IconWidth(f.imgIcon->Icon()), S(32));
}

// ---- The modal dialog, driven by a timer inside its own loop.

using Step = pg::test::ModalScript<TfAbout>::Step;

void RunDialog(HWND owner, bool standalone, std::vector<Step> steps) {
    pg::test::ModalScript<TfAbout>::Run("TfAbout", std::move(steps), [&] {
        pg::about::ShowAboutDialog(owner, standalone, pg::about::ProgramVersion);
    });
    EXPECT_EQ(FindWindowA("TfAbout", nullptr), nullptr) << "the dialog outlived its call";
}

using pg::test::OwnerWindow;

TEST_F(AboutDialog, StandaloneHasNoOwnerOtherwiseTheOwnerFormOwnsIt) {
    OwnerWindow owner;
    ASSERT_TRUE(owner.h);
    struct Case {
        bool giveOwner;
        bool standalone;
        bool owned;
    } cases[] = {
        {true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        HWND given = c.giveOwner ? owner.h : nullptr;
        HWND expected = c.owned ? owner.h : nullptr;
        bool ownerDisabled = false;
        RunDialog(given, c.standalone, {[&](TfAbout& f) {
                      EXPECT_EQ(GetWindow(f.Handle(), GW_OWNER), expected)
                          << "owner given " << c.giveOwner << ", standalone " << c.standalone;
                      EXPECT_EQ(GetParent(f.Handle()), expected);
                      EXPECT_EQ(f.Standalone(), c.standalone);
                      ownerDisabled = !IsWindowEnabled(owner.h);
                      f.SetModalResult(pg::ui::mrOk);
                  }});
        // Only an owner is held back while the dialog is up, and it comes back.
        EXPECT_EQ(ownerDisabled, c.owned);
        EXPECT_TRUE(IsWindowEnabled(owner.h));
    }
}

TEST_F(AboutDialog, OkHasTheFocusAndEnterEscapeOrTheButtonCloseIt) {
    struct Case {
        const char* name;
        std::function<void(TfAbout&)> close;
    } cases[] = {
        {"Enter",
         [](TfAbout&) {
             PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
             PostMessageA(GetFocus(), WM_KEYUP, VK_RETURN, 0xC0000000);
         }},
        {"Escape",
         [](TfAbout&) {
             PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
             PostMessageA(GetFocus(), WM_KEYUP, VK_ESCAPE, 0xC0000000);
         }},
        {"click", [](TfAbout& f) { SendMessageA(f.btnOK->Handle(), BM_CLICK, 0, 0); }},
        {"close box", [](TfAbout& f) { PostMessageA(f.Handle(), WM_CLOSE, 0, 0); }},
    };
    for (const auto& c : cases) {
        bool focused = false;
        RunDialog(nullptr, true, {[&](TfAbout& f) {
                      focused = GetFocus() == f.btnOK->Handle();
                      c.close(f);
                  }});
        EXPECT_TRUE(focused) << c.name;
    }
    // Enter on the OK button is the button's click, also when the dialog
    // was opened from an owner.
    OwnerWindow owner;
    RunDialog(owner.h, false, {[](TfAbout&) {
                  PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
                  PostMessageA(GetFocus(), WM_KEYUP, VK_RETURN, 0xC0000000);
              }});
}

TEST_F(AboutDialog, ClickingALinkOpensItsAddressWithTheMouse) {
    auto clickCentre = [](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        // The press carries its own place: a pointer moved apart may not yet
        // be where the press lands.
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dx = MulDiv((r.left + r.right) / 2, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        in[0].mi.dy = MulDiv((r.top + r.bottom) / 2, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, in, sizeof(INPUT));
    };
    RunDialog(nullptr, true,
              {[&](TfAbout& f) { clickCentre(f.lblEmail->Handle()); },
               [&](TfAbout& f) { clickCentre(f.lblWebSite->Handle()); },
               // Clicking the caption beside a link opens nothing.
               [&](TfAbout& f) { clickCentre(f.lblWebSite0->Handle()); },
               [&](TfAbout& f) { clickCentre(f.lblInfo->Handle()); },
               [&](TfAbout& f) {
                   // The dialog stays open after a link click.
                   EXPECT_TRUE(IsWindowVisible(f.Handle()));
                   f.SetModalResult(pg::ui::mrOk);
               }});
    EXPECT_EQ(opened, (std::vector<std::string>{std::string("mailto:") + PG_ABOUT_EMAIL,
                                                std::string("http://") + PG_ABOUT_WEB_HOST + "/"}));
}

TEST_F(AboutDialog, LinksOpenWhatTheirCaptionsSay) {
    TfAbout f(nullptr, false, pg::about::ProgramVersion);
    // The address is built from the caption at the time of the click.
    f.lblEmail->SetText("someone@example.org");
    f.lblWebSite->SetText("pulse.example.net");
    for (pg::ui::Label* l : {f.lblEmail, f.lblWebSite})
        SendMessageA(f.GroupBox->Handle(), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(l->Handle()), STN_CLICKED),
                     reinterpret_cast<LPARAM>(l->Handle()));
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:someone@example.org",
                                                "http://pulse.example.net/"}));
}

// How many GDI and USER objects (the smaller count, at most `n`) can still
// be made; all are freed again.
size_t Room(size_t n) {
    std::vector<pg::ui::UniqueBitmap> gdi;
    std::vector<pg::ui::UniqueMenu> user;
    for (size_t i = 0; i < n; ++i) {
        gdi.emplace_back(CreateBitmap(1, 1, 1, 1, nullptr));
        user.emplace_back(CreateMenu());
        if (!gdi.back() || !user.back())
            return i;
    }
    return n;
}

TEST_F(AboutDialog, OpeningAndClosingManyTimesLeaksNoHandle) {
    for (bool standalone : {false, true}) { // what the first dialogs keep for the process
        TfAbout f(nullptr, standalone, pg::about::ProgramVersion);
        f.Show();
        UpdateWindow(f.Handle());
        pg::ui::ProcessMessages();
    }
    // 150 handles of each table are left free. A dialog that leaks makes a
    // later creation fail; and since a leak may stop by itself once the
    // table is full (the leaking call then fails unnoticed), each cycle also
    // checks that the headroom is free again after closing (give or take a
    // few objects that the system makes and frees at its own pace).
    // PG_ABOUT_LEAK_CYCLES sets another count for a longer hunt.
    int cycles = 200;
    if (const char* env = std::getenv("PG_ABOUT_LEAK_CYCLES"))
        cycles = std::atoi(env);
    const size_t margin = 150, slack = 5;
    pg::test::HandleHeadroom room(margin);
    ASSERT_GT(room.GdiHeld(), 1000u);
    ASSERT_GT(room.UserHeld(), 1000u);
    const size_t free = Room(margin);
    ASSERT_GT(free, 100u);
    for (int i = 0; i < cycles; ++i) {
        {
            TfAbout f(nullptr, i % 2 == 0, pg::about::ProgramVersion);
            ASSERT_TRUE(f.imgIcon->Icon()) << "icon copy failed in cycle " << i;
            f.Show();
            UpdateWindow(f.Handle()); // paints every control once, icon included
            if (i % 64 == 0)
                pg::ui::ProcessMessages();
        }
        ASSERT_GE(Room(margin) + slack, free) << "handles lost by cycle " << i;
    }
}

} // namespace
