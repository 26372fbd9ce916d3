// Everything that hooks a window's procedure (controls, the hint tip, the
// number edit) goes through one chain per window. Under Wine, a comctl32
// subclass removed last puts back the procedure from before its first one,
// so a hook chained after it is silently lost: hints and number edits that
// come and go on one window, in any order, must leave every other hook of
// that window working, and the window as it was once they are all gone.
#include "ui_fixture.h"

#include "controls/number_edit.h"
#include "ui/controls.h"
#include "ui/subclass.h"

#include <string>
#include <vector>

namespace pg::ui::test {
namespace {

using SubclassTest = UiTest;

// A window of another maker that counts the WM_APP messages it gets itself.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP) {
        ++*reinterpret_cast<int*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        return 1;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND MakePlain(HWND parent, int* probes) {
    EnsureWindowClass({.name = "PgPlainTestWindow", .procedure = &PlainProc});
    HWND h = CreateWindowExA(0, "PgPlainTestWindow", "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 120,
                             parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(probes));
    return h;
}

// Rests the real pointer away from every tool (at a bare spot of `away`),
// then on `tool` near (dx, dy): true when the tip of `tips` shows it there.
// The pointer moves a pixel now and then: a motion the desktop drops (as it
// may while windows appear) is no fault of the hooks.
bool TipShowsOver(HWND tips, HWND away, HWND tool, int dx, int dy) {
    RECT r{};
    GetWindowRect(away, &r);
    SetCursorPos(r.right - 20, r.bottom - 20);
    for (int i = 0; i < 300 && ShownTool(tips); ++i) {
        ProcessMessages();
        Sleep(10);
    }
    GetWindowRect(tool, &r);
    for (int i = 0; i < 300; ++i) { // up to 3 s on a busy machine
        if (i % 50 == 0)
            SetCursorPos(r.left + dx + i / 50, r.top + dy);
        ProcessMessages();
        if (ShownTool(tips) == tool)
            return true;
        Sleep(10);
    }
    return false;
}

void Open(Form& f, int left, int width, int height) {
    FormParams p;
    p.caption = "Test";
    p.clientWidth = width;
    p.clientHeight = height;
    p.left = left;
    p.top = 100;
    f.Create(p);
    f.Show();
}

enum class Parent { ControlOfTheForm, ControlOfAnotherForm, WindowOfAnotherMaker };

// A window with a hint and a number edit that come and go, a button inside
// it (a control's clicks reach it through its parent's hook) and the count
// of everything that got through.
struct Scene {
    Parent kind;
    Form form, other; // `other`: the form whose tip holds a control of `form`
    int probes = 0, clicks = 0, changes = 0, checks = 0;
    HWND window = nullptr;
    GroupBox* box = nullptr;
    controls::TNumberEdit edit;
    bool hinted = false;

    explicit Scene(Parent k) : kind(k) {
        Open(form, 100, 400, 300);
        Open(other, 520, 200, 100);
        if (kind == Parent::WindowOfAnotherMaker) {
            window = MakePlain(form.Handle(), &probes);
        } else {
            box = &form.Add<GroupBox>(nullptr, "Adapter", 10, 10, 300, 120);
            window = box->Handle();
            auto& inner = form.Add<Button>(window, "Hide", 200, 20, 60, 24);
            inner.OnClick = [this] { ++clicks; };
        }
        // Both tips exist before the count of chains is taken.
        form.Add<Label>(nullptr, "Total", 10, 200).SetHint("Total since the start");
        other.Add<Label>(nullptr, "Peak", 10, 10).SetHint("Peak since the start");
        for (const Form* f : {&form, &other})
            SendMessageA(f->ToolTipWindow(), TTM_SETDELAYTIME, TTDT_INITIAL, 20);
    }
    Form& HintForm() { return kind == Parent::ControlOfAnotherForm ? other : form; }

    void Step(char step) {
        switch (step) {
        case 'A': // a hint attached
        case 'R': // and removed
            hinted = step == 'A';
            if (kind == Parent::ControlOfTheForm)
                box->SetHint(hinted ? "Hide this adapter" : "");
            else
                HintForm().SetToolTip(window, hinted ? "Hide this adapter" : "");
            break;
        case 'C': // a number edit made on the window
            edit.Create(window, 10, 60, 80, 24);
            edit.OnChange = [this] { ++changes; };
            break;
        case 'D': // and destroyed
            edit.Destroy();
            break;
        }
    }

    // Every hook the window has now still gets its messages.
    void Check(const std::string& when) {
        SCOPED_TRACE(when);
        if (box) {
            const int before = clicks;
            SendMessageA(GetWindow(window, GW_CHILD), BM_CLICK, 0, 0);
            EXPECT_EQ(clicks, before + 1) << "the control's click, through its parent";
        } else {
            const int before = probes;
            SendMessageA(window, WM_APP, 0, 0);
            EXPECT_EQ(probes, before + 1) << "the window's own procedure";
        }
        if (edit.Handle()) {
            const int before = changes;
            SendMessageA(edit.Handle(), WM_KEYDOWN, '7', 1);
            EXPECT_TRUE(edit.KeyHeld()) << "the box's own hook";
            SendMessageA(edit.Handle(), WM_CHAR, '7', 1);
            SendMessageA(edit.Handle(), WM_KEYUP, '7', 0xC0000001);
            EXPECT_EQ(changes, before + 1) << "the box's change, through its parent's hook";
        }
        if (hinted) {
            EXPECT_TRUE(TipShowsOver(HintForm().ToolTipWindow(), form.Handle(), window,
                                     5 + 4 * (checks % 2), 10))
                << "the hint under the pointer";
        }
        ++checks;
    }
};

TEST_F(SubclassTest, HintsAndNumberEditsComeAndGoOnAWindowInAnyOrder) {
    // Every order of a hint attached (A) and removed (R) and a number edit
    // made (C) and destroyed (D) on one window. With the box on comctl32's
    // subclass and the hint on ours, CADR lost the hint on a window of
    // another maker: the box's subclass, removed last, unhooked the hint's.
    const char* orders[] = {"ARCD", "ACRD", "ACDR", "CARD", "CADR", "CDAR"};
    const struct {
        const char* name;
        Parent kind;
    } parents[] = {
        {"a control of the form", Parent::ControlOfTheForm},
        {"a control hinted by another form", Parent::ControlOfAnotherForm},
        {"a window of another maker", Parent::WindowOfAnotherMaker},
    };
    for (const auto& p : parents)
        for (const char* order : orders) {
            SCOPED_TRACE(std::string(p.name) + ", " + order);
            Scene s(p.kind);
            const std::size_t chains = Subclass::ChainedWindows();
            s.Check("before");
            for (const char* step = order; *step; ++step) {
                s.Step(*step);
                s.Check(std::string("after ") + *step);
            }
            EXPECT_EQ(Subclass::ChainedWindows(), chains) << "a chain left behind";
            if (p.kind == Parent::WindowOfAnotherMaker) {
                EXPECT_EQ(GetWindowLongPtrA(s.window, GWLP_WNDPROC),
                          reinterpret_cast<LONG_PTR>(&PlainProc))
                    << "the window's own procedure back in place";
            }
        }
    SetCursorPos(5, 5);
}

// Another maker's procedure set over the chain: our last handler going must
// not put back the procedure from before the chain (that would unhook the
// newer one); the chain passes messages on until the window goes.
TEST_F(SubclassTest, AProcedureSetOverTheChainKeepsItsMessages) {
    Form f;
    MakeForm(f);
    int probes = 0;
    HWND window = MakePlain(f.Handle(), &probes);
    const std::size_t chains = Subclass::ChainedWindows();

    static int overProbes = 0;
    static WNDPROC under = nullptr;
    overProbes = 0;
    auto* edit = new controls::TNumberEdit;
    ASSERT_TRUE(edit->Create(window, 10, 60, 80, 24));
    under = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        window, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
            if (msg == WM_APP)
                ++overProbes;
            return CallWindowProcA(under, h, msg, wp, lp);
        })));
    delete edit; // the last handler of the window's chain goes

    SendMessageA(window, WM_APP, 0, 0);
    EXPECT_EQ(overProbes, 1) << "the procedure set over the chain";
    EXPECT_EQ(probes, 1) << "the window's own, through the chain";

    // A new handler joins the chain that stayed.
    int changes = 0;
    controls::TNumberEdit again;
    ASSERT_TRUE(again.Create(window, 10, 60, 80, 24));
    again.OnChange = [&] { ++changes; };
    SendMessageA(again.Handle(), WM_CHAR, '4', 1);
    EXPECT_EQ(changes, 1);
    again.Destroy();

    // The newer procedure takes itself out again: the chain still passes on.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(under));
    SendMessageA(window, WM_APP, 0, 0);
    EXPECT_EQ(overProbes, 1);
    EXPECT_EQ(probes, 2);
    DestroyWindow(window);
    EXPECT_EQ(Subclass::ChainedWindows(), chains) << "the chain went with its window";
}

} // namespace
} // namespace pg::ui::test
