// The end-to-end driver against a stand-in window in another process: what
// it reads there (status bar parts through a buffer in that process, child
// texts and states, error boxes) and what its actions deliver.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/driver/json_writer.h"
#include "tests/e2e/driver/process_resources.h"
#include "tests/e2e/driver/remote_menu.h"
#include "tests/e2e/driver/window_reader.h"
#include "ui/handle.h"

namespace {

using pg::e2e::ChildInfo;
using Kernel = pg::ui::Handle<HANDLE, pg::ui::KernelTraits>;

// Names a file in the folder of the running test program. The + 1 keeps the separator:
// "C:\t\a.exe" gives "C:\t\" before the name is added.
std::string HereFile(const char* name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.find_last_of("\\/") + 1) + name;
}

// Polls every 50 ms and returns false once the time is up. The condition is tested first, so one
// that holds already costs no sleep, and it may run many times.
template <typename F> bool WaitFor(F done, DWORD ms = 10000) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (!done()) {
        if (GetTickCount64() >= end)
            return false;
        Sleep(50);
    }
    return true;
}

// Runs an exe with a command line, returns its exit code and its stdout.
struct RunResult {
    // Stays at this value if the program could not be started, so it cannot pass for one of the
    // exit codes the tests expect.
    DWORD code = 0xFFFFFFFF;
    std::string out;
};

// Starts the program with its standard output on a pipe, reads that pipe to its end and then
// collects the exit code. If the pipe or the process cannot be made, the result keeps its
// defaults.
RunResult RunExe(const std::string& exe, const std::string& args) {
    RunResult r;
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE rd = nullptr, wr = nullptr;
    if (!CreatePipe(&rd, &wr, &sa, 0))
        return r;
    Kernel readEnd(rd), writeEnd(wr);
    // Only the write end is for the child; the read end stays in this process.
    SetHandleInformation(rd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = wr;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    // The quotes keep a path with spaces together as one argument.
    std::string cmd = "\"" + exe + "\" " + args;
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
        return r;
    Kernel process(pi.hProcess), thread(pi.hThread);
    // Our copy of the write end must be closed before reading. While it is open the pipe never
    // ends, and ReadFile would wait forever after the child has exited.
    writeEnd.Reset();
    char buf[4096];
    DWORD got = 0;
    // Reading comes before waiting for the process: a child whose output fills the pipe blocks
    // until someone reads it, so waiting first could hang.
    while (ReadFile(rd, buf, sizeof buf, &got, nullptr) && got > 0)
        r.out.append(buf, got);
    // If the process is still running after 30 seconds, the code read below is STILL_ACTIVE, 259,
    // which no test expects.
    WaitForSingleObject(pi.hProcess, 30000);
    GetExitCodeProcess(pi.hProcess, &r.code);
    return r;
}

// The stand-in window in a process of its own, closed at the end.
class FixtureProcess {
  public:
    explicit FixtureProcess(bool error = false) {
        static int serial = 0;
        className_ = "PgE2eFixture_" + std::to_string(GetCurrentProcessId()) + "_" +
                     std::to_string(++serial);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        std::string cmd =
            "\"" + HereFile("pg_e2e_fixture.exe") + "\" " + className_ + (error ? " --error" : "");
        if (CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                           &pi)) {
            process_.Reset(pi.hProcess);
            Kernel thread(pi.hThread);
            pid_ = pi.dwProcessId;
            // Creating the process does not mean its window exists yet, so it is looked for until
            // it appears. After ten seconds without one, main_ stays null.
            WaitFor([&] { return (main_ = pg::e2e::FindMain(className_.c_str())) != nullptr; });
        }
    }
    ~FixtureProcess() {
        if (process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
            if (main_)
                PostMessageA(main_, WM_COMMAND, 10, 0); // its Exit item
            if (WaitForSingleObject(process_.Get(), 5000) != WAIT_OBJECT_0)
                TerminateProcess(process_.Get(), 1);
        }
    }
    FixtureProcess(const FixtureProcess&) = delete;
    FixtureProcess& operator=(const FixtureProcess&) = delete;

    HWND Main() const { return main_; }
    DWORD Pid() const { return pid_; }
    HANDLE Process() const { return process_.Get(); }
    const std::string& ClassName() const { return className_; }
    std::string Last() const { return pg::e2e::WindowText(GetDlgItem(main_, 300)); }

  private:
    std::string className_;
    Kernel process_;
    DWORD pid_ = 0;
    HWND main_ = nullptr;
};

// Returns the first child with exactly this text; a negative id accepts any. The pointer goes into
// the caller's vector and is good only while that vector lives unchanged.
const ChildInfo* FindChild(const std::vector<ChildInfo>& children, const std::string& text,
                           int id = -1) {
    for (const auto& c : children)
        if (c.text == text && (id < 0 || c.id == id))
            return &c;
    return nullptr;
}

TEST(E2eDriver, SnapshotReadsAnotherProcessesWindow) {
    FixtureProcess fx;
    ASSERT_NE(fx.Main(), nullptr) << "stand-in window did not appear";
    const auto snap = pg::e2e::TakeSnapshot(fx.Main());
    ASSERT_TRUE(snap.found);
    EXPECT_EQ(snap.pid, fx.Pid());
    EXPECT_EQ(snap.caption, "Fixture - host");
    // Both status bar parts: these only arrive through a buffer in the
    // fixture's address space.
    EXPECT_EQ(snap.status, (std::vector<std::string>{"Simple view", "2 network adapter(s) found"}));

    // The \xe9 is a character outside ASCII, so this also checks that such text comes across from
    // the other process intact.
    const ChildInfo* group = FindChild(snap.children, "Adapter \xe9 one");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->parent, fx.Main());
    std::vector<std::string> inGroup;
    for (const auto& c : snap.children)
        if (c.parent == group->hwnd)
            inGroup.push_back(c.text);
    EXPECT_EQ(inGroup, (std::vector<std::string>{"Data received last second: 1.13 KB",
                                                 "Status: Connected"}));

    struct RadioCase {
        int id;
        int checked;
        bool enabled;
    };
    // Both radio buttons have the caption "<<<", so only the id tells them apart. In `checked`, 1
    // is on, 0 is off and -1 stands for a child that has no check state.
    for (const RadioCase rc : {RadioCase{201, 1, true}, RadioCase{202, 0, false}}) {
        const ChildInfo* radio = FindChild(snap.children, "<<<", rc.id);
        ASSERT_NE(radio, nullptr) << rc.id;
        EXPECT_EQ(radio->checked, rc.checked) << rc.id;
        EXPECT_EQ(radio->enabled, rc.enabled) << rc.id;
        EXPECT_TRUE(radio->visible) << rc.id;
        EXPECT_GT(radio->rect.right, radio->rect.left) << rc.id;
    }
    // Labels are not check boxes.
    EXPECT_EQ(FindChild(snap.children, "last: none")->checked, -1);
    EXPECT_TRUE(snap.errorBoxes.empty());
}

TEST(E2eDriver, ReportsTheErrorBoxOfThatProcessOnly) {
    FixtureProcess quiet;
    FixtureProcess failing(true);
    ASSERT_NE(failing.Main(), nullptr);
    std::vector<pg::e2e::ErrorBox> boxes;
    // The assignment inside the condition keeps the list that ended the wait for the checks below.
    // The box may appear some time after the main window.
    ASSERT_TRUE(WaitFor([&] { return !(boxes = pg::e2e::ErrorBoxes(failing.Pid())).empty(); }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, failing.Main());
    EXPECT_EQ(boxes[0].texts, (std::vector<std::string>{"Something failed"}));
    EXPECT_TRUE(pg::e2e::ErrorBoxes(quiet.Pid()).empty());
    PostMessageA(boxes[0].hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return pg::e2e::ErrorBoxes(failing.Pid()).empty(); }));
}

TEST(E2eDriver, ActionsReachTheWindow) {
    FixtureProcess fx;
    ASSERT_NE(fx.Main(), nullptr);
    const std::string driver = HereFile("pg_e2e_driver.exe");
    const std::string cls = "--class " + fx.ClassName() + " ";
    struct Case {
        const char* args;
        const char* last;
    } cases[] = {
        {"rebuild", "rebuild"},
        {"command 42", "command 42"},
        {"key 116", "key 116"},
        {"message 273 7", "command 7"}, // WM_COMMAND by number
        // Found in the other process's menu bar through the helper library.
        {"menu \"&Refresh adapters list\"", "command 20"},
        {"menu \"Always on top\"", "command 21"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunExe(driver, cls + c.args);
        EXPECT_EQ(r.code, 0u) << c.args;
        EXPECT_TRUE(WaitFor([&] { return fx.Last() == c.last; }, 5000))
            << c.args << ": last is " << fx.Last();
    }

    const RunResult dump = RunExe(driver, cls + "dump");
    EXPECT_EQ(dump.code, 0u);
    EXPECT_NE(dump.out.find("\"status\":[\"Simple view\",\"2 network adapter(s) found\"]"),
              std::string::npos)
        << dump.out;
    EXPECT_NE(dump.out.find(pg::e2e::JsonQuote("Adapter \xe9 one")), std::string::npos);
    EXPECT_NE(dump.out.find("\"menu_readable\":true"), std::string::npos);
    EXPECT_NE(dump.out.find("[\"&Options\",\"&Refresh adapters list\\tF5\"]"), std::string::npos)
        << dump.out;
    // Part of a label does not match. Code 3 means that the window was found but the thing named
    // in it was not; the wrong caption and the false handle below end the same way.
    EXPECT_EQ(RunExe(driver, cls + "menu \"Refresh\"").code, 3u);

    // Buttons by caption, a child by its handle, the window's place.
    HWND box = GetDlgItem(fx.Main(), 400);
    auto boxChecked = [&] { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; };
    // "check" sets a given state while "click" toggles. The second row repeats the first to show
    // that checking a checked box leaves it on; the click then turns it off.
    struct ButtonCase {
        const char* args;
        bool checkedAfter;
    } buttons[] = {{"check \"Show toolbar\" 1", true},
                   {"check \"Show toolbar\" 1", true},
                   {"click \"Show toolbar\"", false},
                   {"check \"Show toolbar\" 0", false},
                   {"check \"Show toolbar\" 1", true}};
    for (const ButtonCase& b : buttons) {
        EXPECT_EQ(RunExe(driver, cls + b.args).code, 0u) << b.args;
        EXPECT_TRUE(WaitFor([&] { return boxChecked() == b.checkedAfter; }, 5000)) << b.args;
    }
    EXPECT_EQ(RunExe(driver, cls + "click \"Show toolbars\"").code, 3u);
    // Window handles are valid across processes, so the decimal value read here names the same
    // button for the driver.
    const std::string ok = std::to_string(
        static_cast<long long>(reinterpret_cast<INT_PTR>(GetDlgItem(fx.Main(), 401))));
    EXPECT_EQ(RunExe(driver, cls + "press " + ok).code, 0u);
    EXPECT_TRUE(WaitFor([&] { return fx.Last() == "command 401"; }, 5000)) << fx.Last();
    EXPECT_EQ(RunExe(driver, cls + "press 12345").code, 3u) << "not a window";
    EXPECT_EQ(RunExe(driver, cls + "move 60 70 450").code, 0u);
    RECT r{};
    GetWindowRect(fx.Main(), &r);
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.top, 70);
    EXPECT_EQ(r.right - r.left, 450);
    EXPECT_EQ(r.bottom - r.top, 260);

    EXPECT_EQ(RunExe(driver, cls + "close").code, 0u);
    // The process itself must end, not just its window; "wait-gone" then succeeds because the
    // class is no longer found.
    EXPECT_EQ(WaitForSingleObject(fx.Process(), 10000), WAIT_OBJECT_0);
    EXPECT_EQ(RunExe(driver, cls + "wait-gone 5").code, 0u);
}

// The fixture's resources once its windows have stopped changing them (a
// new window paints a moment later, with DCs and regions of Wine's own).
pg::e2e::ProcessResources SettledResources(DWORD pid) {
    auto last = pg::e2e::ReadProcessResources(pid);
    for (int i = 0; i < 25; ++i) {
        Sleep(200);
        const auto now = pg::e2e::ReadProcessResources(pid);
        const bool same = now.handles == last.handles && now.gdiTable == last.gdiTable &&
                          now.windows == last.windows;
        last = now;
        if (same)
            break;
    }
    return last;
}

// What another process holds, counted from outside: each object the fixture
// makes and keeps shows in its own count, and reading the window's texts
// ("look") adds nothing to the process, while reading its menu ("dump") puts
// the helper library's thread and handles there.
TEST(E2eDriver, ResourcesCountWhatTheProcessHoldsAndLookAddsNothing) {
    FixtureProcess fx;
    ASSERT_NE(fx.Main(), nullptr);
    constexpr UINT kHold = WM_APP + 0x101; // the fixture's
    constexpr UINT kHoldWindows = WM_APP + 0x102;
    constexpr int kSets = 5;
    const auto before = SettledResources(fx.Pid());
    ASSERT_TRUE(before.opened);
    ASSERT_GE(before.gdiTable, 0) << "GDI handle table not readable";
    ASSERT_GT(before.handles, 0);
    ASSERT_GT(before.windows, 0);
    SendMessageA(fx.Main(), kHold, kSets, 0);
    const auto held = SettledResources(fx.Pid());
    struct Count {
        const char* what;
        int before, after;
    } counts[] = {
        {"handles", before.handles, held.handles},
        {"brushes", before.gdiByType[pg::e2e::kGdiBrush], held.gdiByType[pg::e2e::kGdiBrush]},
        {"fonts", before.gdiByType[pg::e2e::kGdiFont], held.gdiByType[pg::e2e::kGdiFont]},
        {"bitmaps", before.gdiByType[pg::e2e::kGdiBitmap], held.gdiByType[pg::e2e::kGdiBitmap]},
        {"gdi", before.gdiTable, held.gdiTable - 2 * kSets}};
    for (const Count& c : counts)
        EXPECT_EQ(c.after - c.before, kSets) << c.what;
    EXPECT_EQ(held.windows, before.windows);
    SendMessageA(fx.Main(), kHoldWindows, kSets, 0);
    EXPECT_EQ(SettledResources(fx.Pid()).windows - held.windows, kSets);

    const std::string driver = HereFile("pg_e2e_driver.exe");
    const std::string cls = "--class " + fx.ClassName() + " ";
    const auto shown = SettledResources(fx.Pid());
    const RunResult look = RunExe(driver, cls + "look");
    EXPECT_EQ(look.code, 0u);
    EXPECT_NE(look.out.find("\"status\":[\"Simple view\",\"2 network adapter(s) found\"]"),
              std::string::npos)
        << look.out;
    EXPECT_NE(look.out.find("\"menu_readable\":false"), std::string::npos) << look.out;
    const RunResult res = RunExe(driver, cls + "resources");
    EXPECT_EQ(res.code, 0u);
    EXPECT_NE(res.out.find("\"handles\":" + std::to_string(shown.handles) + ","), std::string::npos)
        << res.out;
    const auto looked = SettledResources(fx.Pid());
    EXPECT_EQ(looked.handles, shown.handles);
    EXPECT_EQ(looked.gdiTable, shown.gdiTable);
    EXPECT_EQ(looked.windows, shown.windows);

    ASSERT_EQ(RunExe(driver, cls + "dump").code, 0u);
    EXPECT_GT(SettledResources(fx.Pid()).handles, looked.handles)
        << "the menu reader's thread, mapping and events";
}

TEST(E2eDriver, MissingWindowIsReportedNotInvented) {
    const std::string driver = HereFile("pg_e2e_driver.exe");
    const RunResult dump = RunExe(driver, "--class PgE2eNoSuchWindow dump");
    // Code 2 stands for a missing window, and the dump still prints JSON that says so.
    EXPECT_EQ(dump.code, 2u);
    EXPECT_NE(dump.out.find("\"found\":false"), std::string::npos) << dump.out;
    EXPECT_EQ(RunExe(driver, "--class PgE2eNoSuchWindow close").code, 2u);
    // The window is missing here too, yet the code is 1: an unknown command is rejected before the
    // window is looked for.
    EXPECT_EQ(RunExe(driver, "--class PgE2eNoSuchWindow bogus").code, 1u);
}

TEST(E2eDriver, MenuEntriesAndCommandLookup) {
    pg::ui::Handle<HMENU, pg::ui::MenuTraits> bar(CreateMenu());
    // Once attached to the bar the popup is destroyed together with it, so it needs no owner of
    // its own.
    HMENU options = CreatePopupMenu();
    AppendMenuA(options, MF_STRING, 20, "&Refresh adapters list\tF5");
    AppendMenuA(options, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(options, MF_STRING | MF_CHECKED | MF_GRAYED, 21, "&Always on top");
    AppendMenuA(bar.Get(), MF_POPUP, reinterpret_cast<UINT_PTR>(options), "&Options");
    const auto menu = pg::e2e::MenuEntries(bar.Get());
    // A popup is listed before its contents and the separator counts as an entry: "Options" and
    // its three items make four. Paths keep the labels raw, with the & and the text after the tab.
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].path, (std::vector<std::string>{"&Options"}));
    EXPECT_TRUE(menu[0].popup);
    EXPECT_EQ(menu[1].path, (std::vector<std::string>{"&Options", "&Refresh adapters list\tF5"}));
    EXPECT_TRUE(menu[2].separator);
    EXPECT_TRUE(menu[3].checked);
    EXPECT_FALSE(menu[3].enabled);

    // The lookup ignores the & and the shortcut after the tab but needs the whole label, so
    // "Refresh" finds nothing. An id of 0 means that there is no such command.
    struct Case {
        const char* label;
        UINT id;
    } cases[] = {{"&Refresh adapters list", 20},
                 {"Refresh adapters list", 20},
                 {"Always on top", 21},
                 {"Options", 0}, // a popup has no command
                 {"Refresh", 0},
                 {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(pg::e2e::FindMenuCommand(menu, c.label), c.id) << c.label;

    // What the helper library passes back reads as what it read.
    const auto back = pg::e2e::ParseMenuLines(pg::e2e::MenuLines(menu));
    ASSERT_EQ(back.size(), menu.size());
    for (size_t i = 0; i < menu.size(); ++i) {
        EXPECT_EQ(back[i].path, menu[i].path) << i;
        EXPECT_EQ(back[i].id, menu[i].id) << i;
        EXPECT_EQ(back[i].separator, menu[i].separator) << i;
        EXPECT_EQ(back[i].popup, menu[i].popup) << i;
        EXPECT_EQ(back[i].checked, menu[i].checked) << i;
        EXPECT_EQ(back[i].enabled, menu[i].enabled) << i;
    }
}

TEST(E2eDriver, JsonQuoteKeepsOutputAscii) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\rnext\n\t", "\"line\\rnext\\n\\t\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"caf\xe9 \x80", "\"caf\\u00e9 \\u0080\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pg::e2e::JsonQuote(c.in), c.out) << c.in;
    pg::e2e::JsonWriter w;
    // The writer sets the commas itself, between array elements as well as between members. Number
    // prints three decimals, so 1.5 comes out as 1.500.
    w.BeginObject().Key("a").BeginArray().Int(-1).Bool(true).Null().EndArray();
    w.Key("b").String("x").Key("c").Number(1.5).EndObject();
    EXPECT_EQ(w.Text(), "{\"a\":[-1,true,null],\"b\":\"x\",\"c\":1.500}");
}

} // namespace
