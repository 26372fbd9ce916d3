/*
 * Exercises a form through real windows and messages: size limits, edge snapping, centring, the
 * modal loop, component ownership, error reporting and timers. Tests build a form on the shared
 * fixture, drive it with calls or with messages sent to its handle, then read the state back from
 * the form, from the message's own structure or from the fixture's `errors` list. Sent messages
 * have taken effect when the call returns. Posted messages and timer ticks need a running loop,
 * which is either ShowModal or repeated ProcessMessages calls.
 */
#include "ui_fixture.h"

#include "ui/controls.h"
#include "ui/monitor.h"
#include "ui/snap.h"
#include "ui/timer.h"

namespace pg::ui::test {
namespace {

using FormTest = UiTest;

TEST_F(FormTest, ConstraintsAreReportedAndEnforcedOnResize) {
    Form f;
    MakeForm(f, 600, 400);
    f.SetConstraints({500, 200, 900, 700});

    // Asks as the system does before a resize: the window procedure fills the structure in place,
    // so the limits can be read without dragging anything.
    MINMAXINFO mm{};
    SendMessageA(f.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    EXPECT_EQ(mm.ptMinTrackSize.x, 500);
    EXPECT_EQ(mm.ptMinTrackSize.y, 200);
    EXPECT_EQ(mm.ptMaxTrackSize.x, 900);
    EXPECT_EQ(mm.ptMaxTrackSize.y, 700);

    struct Case {
        int w, h, wantW, wantH;
    } cases[] = {
        {300, 100, 500, 200},  // below both minimums
        {1200, 900, 900, 700}, // above both maximums
        {650, 450, 650, 450},  // inside: untouched
    };
    for (const Case& c : cases) {
        f.SetBounds(50, 50, c.w, c.h);
        EXPECT_EQ(f.Width(), c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(f.Height(), c.wantH) << c.w << "x" << c.h;
    }

    // Tightening the limits moves a window that is now outside them.
    f.SetBounds(50, 50, 520, 300);
    // A zero maximum means no limit: the width goes from 520 up to the new minimum of 600 and is
    // not cut back to 0.
    f.SetConstraints({600, 0, 0, 0});
    EXPECT_EQ(f.Width(), 600);
}

TEST_F(FormTest, SnapsToWorkAreaEdgesWhileMoved) {
    const RECT work{0, 0, 1000, 700};
    struct Case {
        RECT in, want;
    } cases[] = {
        {{14, 300, 214, 400}, {0, 300, 200, 400}},     // 14 px from left: snaps
        {{15, 300, 215, 400}, {15, 300, 215, 400}},    // 15 px: stays
        {{-10, -5, 190, 95}, {0, 0, 200, 100}},        // beyond the edges: pulled back
        {{790, 590, 990, 690}, {800, 600, 1000, 700}}, // right and bottom
        {{400, 300, 600, 400}, {400, 300, 600, 400}},  // far from every edge
    };
    for (const Case& c : cases) {
        RECT r = c.in;
        // The distance must be strictly under 15 to snap, and the rectangle moves without changing
        // size. In the fourth case right 990 and bottom 690 are both 10 short of the edges, so all
        // four coordinates shift by 10.
        SnapToEdges(r, work, 15);
        EXPECT_TRUE(EqualRect(&r, &c.want)) << r.left << "," << r.top;
    }

    // Through the real message, against the real work area.
    Form f;
    MakeForm(f, 300, 200);
    f.SetScreenSnap(15);
    const MONITORINFO mi = pg::ui::MonitorInfoOf(f.Handle());
    // WM_MOVING hands over the proposed rectangle for the receiver to change in place. The left
    // edge starts 7 px inside the work area, within the 15 px range, and the unchanged width of
    // 300 shows a move rather than a stretch.
    RECT moving{mi.rcWork.left + 7, mi.rcWork.top + 100, mi.rcWork.left + 307, mi.rcWork.top + 300};
    SendMessageA(f.Handle(), WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&moving));
    EXPECT_EQ(moving.left, mi.rcWork.left);
    EXPECT_EQ(moving.right - moving.left, 300);

    // A distance of 0 turns snapping off, so the same 7 px gap survives.
    f.SetScreenSnap(0);
    RECT unsnapped{mi.rcWork.left + 7, 100, mi.rcWork.left + 307, 300};
    SendMessageA(f.Handle(), WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&unsnapped));
    EXPECT_EQ(unsnapped.left, mi.rcWork.left + 7);
}

TEST_F(FormTest, CentresOnItsMonitorAndKeepsALargerFormsCornerOnIt) {
    Form f;
    MakeForm(f, 300, 200);
    RECT m{};
    m.right = GetSystemMetrics(SM_CXSCREEN); // one monitor: the whole screen
    m.bottom = GetSystemMetrics(SM_CYSCREEN);
    const int mw = m.right - m.left, mh = m.bottom - m.top;
    struct Case {
        int w, h, left, top;
    } cases[] = {
        {400, 300, (mw - 400) / 2, (mh - 300) / 2},
        {401, 301, (mw - 401) / 2, (mh - 301) / 2}, // odd remainders toward the top left
        {mw + 10, mh + 10, 0, 0}, // larger (as far as the system lets it): its corner stays on it
    };
    for (const Case& c : cases) {
        f.SetBounds(5, 5, c.w, c.h);
        // The wanted position is computed from the requested width, so a width limited by the
        // system would make the checks below meaningless; stop here instead.
        ASSERT_EQ(f.Width(), c.w);
        f.CenterOnScreen();
        EXPECT_EQ(f.Left(), m.left + c.left) << c.w << "x" << c.h;
        EXPECT_EQ(f.Top(), m.top + c.top) << c.w << "x" << c.h;
        EXPECT_EQ(f.Height(), c.h) << "moved, never resized";
    }
}

// A dialog with an edit box, OK (default) and Cancel (cancel), shown modally
// while the given keys are waiting in the queue.
struct KeyCase {
    const char* name;
    std::vector<WPARAM> keys;
    int want;
};

class ModalKeys : public UiTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ModalKeys, EnterEscapeAndTabGiveTheResult) {
    Form owner;
    MakeForm(owner);
    owner.Show();
    Form dlg;
    FormParams p;
    p.caption = "Dialog";
    p.owner = owner.Handle();
    p.style = FormParams::kDialogStyle;
    p.exStyle = FormParams::kDialogExStyle;
    p.clientWidth = 300;
    p.clientHeight = 120;
    dlg.Create(p);
    auto& cancel = dlg.Add<Button>(nullptr, "&Cancel", 170, 80, 80, 25);
    auto& ok = dlg.Add<Button>(nullptr, "&OK", 80, 80, 80, 25);
    auto& edit = dlg.Add<Edit>(nullptr, 10, 10, 200, 21);
    ok.SetModalResult(mrOk);
    cancel.SetModalResult(mrCancel);
    dlg.SetDefaultButton(&ok);
    dlg.SetCancelButton(&cancel);
    // Created Cancel, OK, edit; the tab order is made edit, OK, Cancel.
    edit.SetTabOrder(0);
    ok.SetTabOrder(1);
    cancel.SetTabOrder(2);

    // Has to be sampled while the dialog is up, because the owner is enabled again by the time
    // ShowModal returns.
    bool ownerDisabled = false;
    auto& probe = dlg.AddTimer();
    probe.SetInterval(10);
    probe.OnTimer = [&] {
        // Stops after one tick; otherwise the keys would be posted again every 10 ms while the
        // dialog stays open.
        probe.SetEnabled(false);
        ownerDisabled = !IsWindowEnabled(owner.Handle());
        // Posting only queues the keys, so focus doesn't move inside this loop and they all go to
        // the window focused now. After a Tab, the Enter is still addressed to that first window,
        // yet it has to act on the control that has the focus by then.
        for (WPARAM k : GetParam().keys) {
            PostMessageA(GetFocus(), WM_KEYDOWN, k, 1);
            PostMessageA(GetFocus(), WM_KEYUP, k, 0xC0000001);
        }
    };
    probe.SetEnabled(true);

    // Blocks until a key ends the dialog; the timer enabled above is what gets the keys posted
    // from inside the modal loop.
    EXPECT_EQ(dlg.ShowModal(), GetParam().want);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    EXPECT_FALSE(dlg.Visible());
}

// Focus starts in the edit box. One Tab reaches OK, two reach Cancel, where Enter presses Cancel
// although OK is the default, and three wrap back to the edit box, where Enter falls to the
// default button again.
INSTANTIATE_TEST_SUITE_P(
    Keys, ModalKeys,
    ::testing::Values(KeyCase{"EnterInEdit", {VK_RETURN}, mrOk},
                      KeyCase{"Escape", {VK_ESCAPE}, mrCancel},
                      KeyCase{"TabToOkThenEnter", {VK_TAB, VK_RETURN}, mrOk},
                      KeyCase{"TabTabToCancelThenEnter", {VK_TAB, VK_TAB, VK_RETURN}, mrCancel},
                      KeyCase{"TabWrapsToEdit", {VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, mrOk}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, CloseEndsModalLoopWithCancel) {
    Form dlg;
    MakeForm(dlg);
    // Posted before the loop exists, so it waits in the queue until ShowModal picks it up; without
    // it ShowModal would not return.
    PostMessageA(dlg.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(dlg.ShowModal(), mrCancel);
    EXPECT_NE(dlg.Handle(), nullptr); // hidden, not destroyed
}

TEST_F(FormTest, ComponentsAreListedInCreationOrderWithKindTagAndParent) {
    Form f;
    MakeForm(f);
    auto& box = f.Add<GroupBox>(nullptr, "Panel", 5, 5, 300, 100);
    box.SetTag(7);
    auto& l1 = f.Add<Label>(box.Handle(), "one", 10, 20);
    l1.SetTag(1);
    auto& b = f.Add<Button>(box.Handle(), "x", 200, 20, 18, 18);
    b.SetTag(3);
    auto& l2 = f.Add<Label>(nullptr, "outside", 10, 150);

    std::vector<Kind> kinds;
    for (auto& c : f.Components())
        kinds.push_back(c->GetKind());
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::GroupBox, Kind::Label, Kind::Button, Kind::Label}));
    // A control inside a container reports that container, while one placed directly on the form
    // has no parent control, only the form's handle as parent window.
    EXPECT_EQ(l1.ParentControl(), &box);
    EXPECT_EQ(l2.ParentControl(), nullptr);
    EXPECT_EQ(l2.ParentHandle(), f.Handle());

    // Freeing the panel frees what it holds, nothing else.
    f.Free(box);
    // From here box, l1 and b refer to freed objects and must not be used. The size is asserted
    // because the next line indexes the list.
    ASSERT_EQ(f.Components().size(), 1u);
    EXPECT_EQ(f.Components()[0].get(), &l2);
}

TEST_F(FormTest, ExceptionInHandlerIsShownAsErrorBox) {
    Form f;
    MakeForm(f);
    auto& b = f.Add<Button>(nullptr, "Go", 10, 10, 80, 25);
    b.OnClick = [] { throw std::runtime_error("disk on fire"); };
    SendMessageA(b.Handle(), BM_CLICK, 0, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "disk on fire");
    EXPECT_TRUE(IsWindow(f.Handle()));
}

// A report that fails in turn (no memory for the text, a presenter that
// throws) must still stop at the window procedure, both for a control's
// handler and for the form's own.
TEST_F(FormTest, FailingErrorReportDoesNotEscapeTheWindowProcedure) {
    Form f;
    MakeForm(f);
    auto& b = f.Add<Button>(nullptr, "Go", 10, 10, 80, 25);
    b.OnClick = [] { throw std::runtime_error("disk on fire"); };
    auto& t = f.AddTimer();
    t.OnTimer = [] { throw std::runtime_error("clock on fire"); };
    int reports = 0;
    // Replaces the presenter with one that counts the report before failing, so a report that was
    // attempted can be told from one that never happened.
    SetErrorPresenter([&](HWND, const std::string&) {
        ++reports;
        throw std::runtime_error("no room for the box");
    });
    const struct {
        const char* name;
        HWND target;
        UINT msg;
        // WM_TIMER is sent by hand with the timer's id, which runs the handler at once without
        // waiting for a tick.
        WPARAM wp;
    } cases[] = {{"control handler", b.Handle(), BM_CLICK, 0},
                 {"form handler", f.Handle(), WM_TIMER, static_cast<WPARAM>(t.Id())}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = reports;
        bool escaped = false;
        try {
            SendMessageA(c.target, c.msg, c.wp, 0);
        } catch (...) {
            escaped = true;
        }
        EXPECT_FALSE(escaped);
        EXPECT_EQ(reports, before + 1);
        EXPECT_TRUE(IsWindow(f.Handle()));
    }
}

TEST_F(FormTest, ErrorBoxSeamRecordsSystemText) {
    ShowErrorCode(reinterpret_cast<HWND>(0x1234), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].owner, reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(errors[0].text, SystemErrorText(ERROR_FILE_NOT_FOUND));
    // The comparison above would also hold if both texts were empty, so this rules that out.
    EXPECT_FALSE(errors[0].text.empty());
}

TEST_F(FormTest, TimerTicksRunHandler) {
    Form f;
    MakeForm(f);
    auto& t = f.AddTimer();
    int ticks = 0;
    t.SetInterval(5);
    t.OnTimer = [&] {
        // The handler disables its own timer from within the third tick; a fourth tick getting
        // through would break the exact count checked at the end.
        if (++ticks == 3)
            t.SetEnabled(false);
    };
    t.SetEnabled(true);
    // Wait for the ticks without judging how long they take.
    DWORD start = GetTickCount();
    // The unsigned difference stays right even if the tick counter wraps around during the wait.
    // The 20 s cap only keeps a dead timer from hanging the test.
    while (ticks < 3 && GetTickCount() - start < 20000) {
        // With no handles to wait for, this sleeps until a message arrives or 100 ms pass, so the
        // loop doesn't spin and still gets to check the cap.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        ProcessMessages();
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(t.Enabled());
}

} // namespace
} // namespace pg::ui::test
