/*
 * Drives the program's real main window inside a test process and reads back what it shows. SetUp
 * puts a scratch registry key, an error recorder and a shell hook in place; tests then store
 * settings and adapters, call Build, and step time with Tick. Readers such as Panels,
 * LabelStarting, Hint and MenuText look at the live windows on each call, so their handles go
 * stale after a rebuild. Input goes in as window messages, mostly followed by Pump so that posted
 * work is done before the next check. TearDown undoes the hooks, the key and the usage folder.
 */
#include "main_fixture.h"
#include "tool_text.h"

#include "shell/shell_notify.h"
#include "ui/bitmap.h"
#include "ui/error_box.h"

#include <algorithm>
#include <cstring>

namespace pg::maintest {

// Gives one text line for the main window and one for each descendant, nested ones included, so
// that two states can be compared as plain strings. The main window is in screen coordinates; the
// descendants are relative to its client area, so moving the window changes only the first line.
std::vector<std::string> WindowsSnapshot(HWND main) {
    std::vector<std::string> out;
    RECT w{};
    GetWindowRect(main, &w);
    out.push_back("window " + std::to_string(w.left) + "," + std::to_string(w.top) + " " +
                  std::to_string(w.right - w.left) + "x" + std::to_string(w.bottom - w.top));
    std::vector<HWND> all;
    EnumChildWindows(
        main,
        [](HWND h, LPARAM lp) {
            reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    for (HWND h : all) {
        RECT r{};
        GetWindowRect(h, &r);
        MapWindowPoints(HWND_DESKTOP, main, reinterpret_cast<POINT*>(&r), 2);
        LOGFONTA lf{};
        // A control that was never given a font answers null; lf then stays zeroed and the line
        // shows an empty face name with height and weight 0.
        if (HFONT f = reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0)))
            GetObjectA(f, sizeof lf, &lf);
        std::string line = ClassOf(h) + " \"" + WindowText(h) + "\" " + std::to_string(r.left) +
                           "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
                           "x" + std::to_string(r.bottom - r.top) + " font " + lf.lfFaceName + " " +
                           std::to_string(lf.lfHeight) + " " + std::to_string(lf.lfWeight) +
                           (IsWindowVisible(h) ? "" : " hidden");
        // A toolbar's buttons are not windows and would not turn up in the enumeration, so their
        // sizes and those of the images are added here.
        if (ClassOf(h) == TOOLBARCLASSNAMEA) {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(
                reinterpret_cast<HIMAGELIST>(SendMessageA(h, TB_GETIMAGELIST, 0, 0)), &cx, &cy);
            const auto size = static_cast<DWORD>(SendMessageA(h, TB_GETBUTTONSIZE, 0, 0));
            line += " images " + std::to_string(cx) + "x" + std::to_string(cy) + " buttons " +
                    std::to_string(LOWORD(size)) + "x" + std::to_string(HIWORD(size));
        }
        out.push_back(line);
    }
    return out;
}

// The RECT is mapped as two points, which turns screen coordinates into the parent's client
// coordinates. Without a parent the target is the desktop and the values stay as they were.
RECT RectInParent(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT WindowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

// Keeps the height. The old rectangle is in screen coordinates while left and top are in the
// parent's for a child window, so only the difference bottom - top is taken from it.
void MoveTo(HWND w, int left, int top, int width) {
    const RECT r = WindowRect(w);
    SetWindowPos(w, nullptr, left, top, width, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Searches all levels below root and stops at the first match. The class is compared without
// regard to case, the text exactly; a null text accepts any caption.
HWND FindDescendant(HWND root, const char* cls, const char* text) {
    struct Find {
        const char* cls;
        const char* text;
        HWND found;
    } f{cls, text, nullptr};
    EnumChildWindows(
        root,
        [](HWND w, LPARAM lp) -> BOOL {
            auto* f = reinterpret_cast<Find*>(lp);
            if (_stricmp(ClassOf(w).c_str(), f->cls) == 0 &&
                (!f->text || WindowText(w) == f->text)) {
                f->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// The click is sent, so the button's handler has run when this returns. A missing button fails the
// test but returns only from this function, not from the caller.
void ClickInDialog(HWND dialog, const char* caption) {
    HWND b = FindDescendant(dialog, "Button", caption);
    ASSERT_NE(b, nullptr) << caption;
    SendMessageA(b, BM_CLICK, 0, 0);
}

// Direct children only, in z-order, which need not be the order on screen; callers that care sort
// by position. A null cls takes every class, and a null parent gives an empty list.
std::vector<HWND> Children(HWND parent, const char* cls) {
    std::vector<HWND> out;
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (!cls || _stricmp(ClassOf(w).c_str(), cls) == 0)
            out.push_back(w);
    return out;
}

// Changes the key table of this thread, not the real keyboard. Alt and Shift are cleared as well,
// so that a leftover state cannot turn Ctrl+key into another shortcut; 0x80 is the bit for a key
// held down.
void SetCtrl(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    keys[VK_LCONTROL] = down ? 0x80 : 0;
    keys[VK_MENU] = 0;
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

void MainWindowTest::SetUp() {
    pg::test::StartAsTheProgram("Orvel Pulsegauge");
    // The scratch key belongs to registry_; scratch_ only borrows the handle, which is why
    // TearDown clears it before the reset.
    registry_.emplace("Pulsegauge main tests");
    ASSERT_EQ(registry_->Result(), ERROR_SUCCESS);
    scratch_ = registry_->Key();

    pg::ui::SetErrorPresenter(pg::test::RecordErrorsIn(errors));
    // The hook captures this, so it must be gone before the fixture is. The pixels are copied
    // during the call because the caller may destroy the icon as soon as it returns.
    pg::shell::SetShellNotifyHook([this](DWORD m, NOTIFYICONDATAA& d) {
        RecordedShellCall c{m, d, {}};
        if ((m == NIM_ADD || m == NIM_MODIFY) && (d.uFlags & NIF_ICON))
            c.iconPixels = IconPixels(d.hIcon);
        shellCalls.push_back(std::move(c));
        return TRUE;
    });
    ip.params.HostName = "testhost";
    ip.params.DomainName = "";
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // The process id and the test name keep tests that run side by side out of each other's
    // folder.
    usageFolder = std::string(temp) + "pg-usage-" + std::to_string(GetCurrentProcessId()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name ends in "/96": one folder, not a folder below a missing one.
    std::replace(usageFolder.begin() + static_cast<std::ptrdiff_t>(std::strlen(temp)),
                 usageFolder.end(), '/', '-');
}

// The window closes first, while the recorders are still in place for whatever its closing
// reports. Only then are the hooks taken out and the registry key given up.
void MainWindowTest::TearDown() {
    pg::test::CloseMainWindow(form);
    Pump();
    SetCtrl(false);
    pg::shell::SetShellNotifyHook(nullptr);
    pg::ui::SetErrorPresenter({});
    scratch_ = nullptr;
    registry_.reset();
    // The usage folder and whatever the test left in it.
    WIN32_FIND_DATAA fd;
    // The search fails if the folder was never created, and there is then nothing to delete.
    HANDLE h = FindFirstFileA((usageFolder + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((usageFolder + "\\" + fd.cFileName).c_str());
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(usageFolder.c_str());
}

void MainWindowTest::AddAdapter(const AdapterSpec& a) {
    if (!a.withoutRow) {
        IfRow& r = ip.Add(a.index, a.in, a.out);
        r.dwType = a.type;
        r.dwOperStatus = a.operStatus;
        r.ReceiveLinkSpeed = a.speed;
        // Cut so that the terminating null still fits in bDescr; dwDescrLen does not count that
        // null. The adapter info below keeps the full description.
        std::string d = a.description.substr(0, kMaxDescrLen - 1);
        std::memcpy(r.bDescr.data(), d.c_str(), d.size() + 1);
        r.dwDescrLen = static_cast<uint32_t>(d.size());
    }
    AdapterInfo info;
    info.AdapterName = a.name;
    info.Description = a.description;
    info.Index = a.index;
    info.Type = a.type;
    info.AddressLength = 6;
    // The index as last byte gives each adapter its own hardware address as long as indexes stay
    // below 256.
    info.Address = {0x00, 0x11, 0x22, 0xAA, 0xBB, static_cast<uint8_t>(a.index)};
    info.IpAddressList = {{"10.0." + std::to_string(a.index) + ".2", "255.255.255.0"}};
    info.GatewayList = {{"10.0." + std::to_string(a.index) + ".1", ""}};
    ip.adapters.push_back(info);
}

void MainWindowTest::StoreDword(const char* name, uint32_t value) {
    pg::test::StoreSettingDword(scratch_, name, value);
}

void MainWindowTest::StoreBinary(const char* name, const std::vector<uint8_t>& bytes) {
    pg::test::StoreSetting(scratch_, name, REG_BINARY, bytes.data(),
                           static_cast<DWORD>(bytes.size()));
}

void MainWindowTest::StoreString(const char* name, const std::string& text) {
    pg::test::StoreSetting(scratch_, name, REG_SZ, text.c_str(),
                           static_cast<DWORD>(text.size() + 1));
}

// False if the key or value is missing, the type is not REG_SZ or the data exceeds 511 bytes. Use
// text only after true.
bool MainWindowTest::ReadStoredString(const char* name, std::string& text) const {
    HKEY k;
    if (RegOpenKeyExA(scratch_, kSettingsKey, 0, KEY_READ, &k) != ERROR_SUCCESS)
        return false;
    char buf[512] = {};
    // One byte is held back so that the zeroed buffer still ends the string when the value was
    // stored without its null.
    DWORD type = 0, size = sizeof buf - 1;
    LONG r = RegQueryValueExA(k, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(k);
    text = buf;
    return r == ERROR_SUCCESS && type == REG_SZ;
}

// The type is checked too, since a four-byte binary value would fit just as well. In that case
// value has been overwritten although the result is false.
bool MainWindowTest::ReadStoredDword(const char* name, uint32_t& value) const {
    HKEY k;
    if (RegOpenKeyExA(scratch_, kSettingsKey, 0, KEY_READ, &k) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = sizeof value;
    LONG r = RegQueryValueExA(k, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(k);
    return r == ERROR_SUCCESS && type == REG_DWORD;
}

// Settings and adapters that the window should find at its creation must be stored before this
// call. With show false the window is created but not brought up.
void MainWindowTest::Build(bool show) {
    MainWindowDeps deps = pg::test::ScriptedDeps(ip, clock);
    deps.usageFolder = usageFolder;
    form = MakeForm(deps);
    form->Create();
    ASSERT_TRUE(IsWindow(Main()));
    if (show)
        Show();
    Pump();
}

void MainWindowTest::Show() {
    form->actShow->Execute();
    Pump();
}

// Messages posted during the close are pumped while the form object still exists; only then is it
// deleted. Main() is null afterwards.
void MainWindowTest::Destroy() {
    SendMessageA(Main(), WM_CLOSE, 0, 0);
    Pump();
    form.reset();
}

// For tests that loop over several setups. The window goes before the settings are deleted, so
// nothing it writes while closing survives. The clock and the recorded errors and shell calls
// carry on.
void MainWindowTest::StartAfresh() {
    if (form)
        Destroy();
    RegDeleteTreeA(scratch_, kSettingsKey);
    ip.rows.clear();
    ip.adapters.clear();
}

void MainWindowTest::Tick(int n) {
    pg::test::TickSeconds(*form, clock, n);
    Pump();
}

HWND MainWindowTest::Main() const {
    return form ? form->Handle() : nullptr;
}

// Needs a built window: with a null parent FindWindowExA would search the desktop's windows
// instead.
HWND MainWindowTest::StatusBar() const {
    return FindWindowExA(Main(), nullptr, STATUSCLASSNAMEA, nullptr);
}

std::string MainWindowTest::Status(int part) const {
    return pg::test::StatusText(Main(), part);
}

HWND MainWindowTest::ScrollBox() const {
    auto boxes = Children(Main(), "PgScrollBox");
    return boxes.empty() ? nullptr : boxes.front();
}

// Group boxes share the class "Button" with radio and push buttons, so the style decides. The type
// is a number in the low bits, not a set of flags, hence the mask and the comparison. The result
// runs from top to bottom.
std::vector<HWND> MainWindowTest::Panels() const {
    std::vector<HWND> out;
    for (HWND w : Children(ScrollBox(), "Button"))
        if ((GetWindowLongPtrA(w, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
            out.push_back(w);
    std::sort(out.begin(), out.end(),
              [](HWND a, HWND b) { return RectInParent(a).top < RectInParent(b).top; });
    return out;
}

HWND MainWindowTest::PanelOf(const std::string& caption) const {
    return pg::test::WithText(Panels(), caption);
}

// Sorted in reading order: labels at (left 90, top 10), (10, 10) and (5, 30) come out as (10, 10),
// (90, 10), (5, 30).
std::vector<ChildInfo> MainWindowTest::Labels(HWND parent) const {
    std::vector<ChildInfo> out;
    for (HWND w : Children(parent, "Static"))
        out.push_back({w, WindowText(w), RectInParent(w)});
    std::sort(out.begin(), out.end(), [](const ChildInfo& a, const ChildInfo& b) {
        return a.rect.top != b.rect.top ? a.rect.top < b.rect.top : a.rect.left < b.rect.left;
    });
    return out;
}

// Returns the first match in reading order, or a null window with empty text. rfind at position 0
// tests only the start, so "Data received" does not match "Total data received: ...".
ChildInfo MainWindowTest::LabelStarting(HWND parent, const std::string& prefix) const {
    for (const auto& l : Labels(parent))
        if (l.text.rfind(prefix, 0) == 0)
            return l;
    return {nullptr, "", {}};
}

std::vector<HWND> MainWindowTest::Radios() const {
    std::vector<HWND> out;
    for (HWND w : Children(ScrollBox(), "Button")) {
        LONG_PTR t = GetWindowLongPtrA(w, GWL_STYLE) & BS_TYPEMASK;
        if (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON)
            out.push_back(w);
    }
    std::sort(out.begin(), out.end(),
              [](HWND a, HWND b) { return RectInParent(a).top < RectInParent(b).top; });
    return out;
}

HWND MainWindowTest::HideButton(HWND panel) const {
    auto b = Children(panel, "PgXPSystemButton");
    return b.empty() ? nullptr : b.front();
}

HWND MainWindowTest::GraphImage(HWND panel) const {
    auto b = Children(panel, "PgImage");
    return b.empty() ? nullptr : b.front();
}

// Tool tip windows are top-level, not children of the main window, so they are sought among the
// thread's windows. The first one with a text for the tool answers.
std::string MainWindowTest::Hint(HWND tool) const {
    struct Find {
        HWND owner;
        std::vector<HWND> tips;
    } find{Main(), {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM lp) -> BOOL {
            auto* f = reinterpret_cast<Find*>(lp);
            if (_stricmp(ClassOf(w).c_str(), TOOLTIPS_CLASSA) == 0)
                f->tips.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    for (HWND tips : find.tips) {
        const auto text = pg::test::ToolText(tips, GetWindow(tips, GW_OWNER), tool);
        if (!text)
            continue;
        std::string s;
        // Drops a line feed that follows a carriage return: "a\r\nb" becomes "a\rb". Expected
        // texts therefore separate lines with "\r" alone.
        for (std::size_t k = 0; k < text->size(); ++k)
            if (!((*text)[k] == '\n' && k > 0 && (*text)[k - 1] == '\r'))
                s += (*text)[k];
        return s;
    }
    return "<no tool tip>";
}

namespace {

// Searches depth first and compares only the part before the tab, so "Exit" finds "Exit\tAlt+F4";
// full receives both parts. An item that opens a submenu is searched but never returned itself.
// Without a match id and full stay untouched.
bool FindMenuItem(HMENU menu, const std::string& text, UINT& id, std::string& full) {
    int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        char buf[256] = {};
        // Set up anew for each item because the call overwrites cch with the length of the text it
        // found.
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_STRING | MIIM_SUBMENU | MIIM_FTYPE;
        info.dwTypeData = buf;
        info.cch = sizeof buf;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info))
            continue;
        std::string s = buf;
        if (s.substr(0, s.find('\t')) == text && !info.hSubMenu) {
            id = info.wID;
            full = s;
            return true;
        }
        if (info.hSubMenu && FindMenuItem(info.hSubMenu, text, id, full))
            return true;
    }
    return false;
}

} // namespace

UINT MainWindowTest::MenuId(const std::string& text) const {
    UINT id = 0;
    std::string full;
    return FindMenuItem(GetMenu(Main()), text, id, full) ? id : 0;
}

std::string MainWindowTest::MenuText(const std::string& text) const {
    UINT id = 0;
    std::string full;
    FindMenuItem(GetMenu(Main()), text, id, full);
    return full;
}

bool MainWindowTest::MenuChecked(const std::string& text) const {
    UINT id = MenuId(text);
    // An unknown id makes GetMenuState return -1, in which MF_CHECKED is set too, so a missing
    // item has to be ruled out first.
    return id && (GetMenuState(GetMenu(Main()), id, MF_BYCOMMAND) & MF_CHECKED);
}

// Sends the command a menu choice would send, without opening the menu; a greyed item is not held
// back. If the command opens a modal dialog, this returns only once that is closed, so wrap it in
// WithDialog.
void MainWindowTest::Command(const std::string& text) {
    UINT id = MenuId(text);
    ASSERT_NE(id, 0u) << "no menu item " << text;
    SendMessageA(Main(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    Pump();
}

// The key is posted, not sent, so that it passes through the message loop, where shortcuts are
// translated. Ctrl must stay down until the first Pump has handled it. Focus outside the main
// window sends the key to the main window itself.
void MainWindowTest::Key(UINT vk, bool ctrl) {
    SetCtrl(ctrl);
    HWND target = GetFocus();
    if (!target || GetAncestor(target, GA_ROOT) != Main())
        target = Main();
    PostMessageA(target, WM_KEYDOWN, vk, 1);
    Pump();
    SetCtrl(false);
    // The top two bits say that the key was down and is now being released; the low bit is a
    // repeat count of 1.
    PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
    Pump();
}

// Both messages carry the same point, so the release counts as inside the button. Nothing is
// pumped here: the caller does that if the click posts messages.
void MainWindowTest::ClickHide(HWND panel) {
    HWND b = HideButton(panel);
    ASSERT_NE(b, nullptr);
    SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(9, 9));
    SendMessageA(b, WM_LBUTTONUP, 0, MAKELPARAM(9, 9));
}

namespace {
struct DialogWatch {
    const char* cls = nullptr;
    const std::function<void(HWND)>* action = nullptr;
    bool ran = false;
    int polls = 0;
};
// A timer callback gets no user pointer, so the watch is reached through this global. It points at
// a local of WithDialog and is null outside it.
DialogWatch* g_watch = nullptr;

// Runs from whichever message loop is active on the thread, including a modal dialog's own, and so
// gets its turn while the trigger is still blocked.
void CALLBACK WatchProc(HWND, UINT, UINT_PTR id, DWORD) {
    if (!g_watch || g_watch->ran)
        return;
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM lp) -> BOOL {
            if (IsWindowVisible(w) && _stricmp(ClassOf(w).c_str(), g_watch->cls) == 0) {
                *reinterpret_cast<HWND*>(lp) = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    // Gives up at the 200th miss, after about four seconds at 20 ms each; ran then stays false.
    if (!found && ++g_watch->polls < 200)
        return;
    // Marked and stopped before the action runs: the action may pump messages, and another tick
    // would otherwise start it a second time.
    g_watch->ran = found != nullptr;
    KillTimer(nullptr, id);
    if (found)
        (*g_watch->action)(found);
}
} // namespace

// Runs trigger and, once a visible window of class cls appears, action on it. The action has to
// close a modal dialog, or trigger never returns. False means that no such window was found while
// trigger was handling messages.
bool MainWindowTest::WithDialog(const char* cls, const std::function<void()>& trigger,
                                const std::function<void(HWND)>& action) {
    DialogWatch watch;
    watch.cls = cls;
    watch.action = &action;
    g_watch = &watch;
    UINT_PTR id = SetTimer(nullptr, 0, 20, WatchProc);
    trigger();
    // Needed when the trigger returned before a dialog was found; if WatchProc already stopped the
    // timer, this has no effect.
    KillTimer(nullptr, id);
    g_watch = nullptr;
    return watch.ran;
}

namespace {

// Under Wine the pointer reaches its place a moment after it is set, and a
// window just shown can report it where it was before: set it until it
// stays there with the messages handled.
void PointerTo(int x, int y) {
    POINT at{};
    // Wants three readings in a row at the target; a jump away starts the count again. After 50
    // rounds, at least half a second, it goes on without reporting a failure.
    for (int i = 0, still = 0; i < 50 && still < 3; ++i) {
        if (!GetCursorPos(&at) || at.x != x || at.y != y) {
            SetCursorPos(x, y);
            still = 0;
        } else {
            ++still;
        }
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
        Sleep(10);
    }
}

} // namespace

void MainWindowTest::PointerOnIcon() const {
    // Where the icon is, bottom right; the shell only tells of the move.
    PointerTo(GetSystemMetrics(SM_CXSCREEN) - 8, GetSystemMetrics(SM_CYSCREEN) - 10);
    // Sent straight to the icon's message window in the form the shell uses, with the mouse
    // message in lParam.
    if (form)
        SendMessageA(form->NotifyIcon.MessageWindow(), pg::ui::WM_NOTIFYICON, 0, WM_MOUSEMOVE);
}

void MainWindowTest::PointerOffIcon() const {
    PointerTo(0, 0);
}

// Not a pure read: the pointer is first put on the icon, so a tip the form sets in answer to the
// move is already among the calls searched. Null if no call carried a tip.
const RecordedShellCall* MainWindowTest::LastTipCall() const {
    PointerOnIcon();
    for (auto it = shellCalls.rbegin(); it != shellCalls.rend(); ++it)
        if ((it->message == NIM_ADD || it->message == NIM_MODIFY) && (it->data.uFlags & NIF_TIP))
            return &*it;
    return nullptr;
}

const RecordedShellCall* MainWindowTest::LastIconCall() const {
    // The hook in SetUp fills iconPixels only for an add or modify that carries an icon, so a
    // non-empty one is enough to pick the call.
    for (auto it = shellCalls.rbegin(); it != shellCalls.rend(); ++it)
        if (!it->iconPixels.empty())
            return &*it;
    return nullptr;
}

} // namespace pg::maintest
