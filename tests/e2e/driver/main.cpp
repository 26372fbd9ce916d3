// pg_e2e_driver: looks at and pokes the program's main window from another
// process, and reports what the IP Helper service says; for end-to-end tests.
//
//   pg_e2e_driver [--class NAME] [--wait SECONDS] ACTION [ARGS]
//     dump                 the main window as JSON (children, status bar, menu, error boxes)
//     look                 as dump, but from outside only: no menu (reading it needs code
//                          inside the program), nothing of ours left in its process
//     resources            what the window's process holds, read from outside: kernel
//                          handles, GDI objects by type, windows (process_resources.h)
//     handles              the kernel handles of the window's process, each with its type
//                          and name (copied into the driver to be asked; nothing left there)
//     close                post WM_CLOSE
//     command ID           post WM_COMMAND with that id
//     menu LABEL           post WM_COMMAND of the menu item LABEL ("&Refresh adapters list")
//     key VK               post WM_KEYDOWN and WM_KEYUP of virtual key VK (116 = F5)
//     rebuild              post the main window's WM_REBUILD_ADAPTERS
//     message MSG [W [L]]  post any message
//     wait-gone SECONDS    wait until the window is gone
//     click CAPTION        post BM_CLICK to the window's button (check box, radio) CAPTION
//     check CAPTION 0|1    click the check box CAPTION when its state differs
//     press HWND           post a left click (down and up, in its middle) to that child
//     move LEFT TOP WIDTH  place the window (its height stays)
//     iftable [N [MS]]     N JSON lines (default 1), MS apart: interface table and adapters
//     balloons SECONDS     {"watching":true}, then for SECONDS one JSON line for every balloon
//                          the shell begins to show (its text; Wine gives out no title),
//                          polled every 50 ms
// Exit status: 0 done, 1 bad usage, 2 window not found, 3 action failed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/driver/balloon_reader.h"
#include "tests/e2e/driver/iftable_probe.h"
#include "tests/e2e/driver/json_writer.h"
#include "tests/e2e/driver/process_resources.h"
#include "tests/e2e/driver/remote_menu.h"
#include "tests/e2e/driver/window_reader.h"
#include "ui/messages.h"

namespace {

using pg::e2e::JsonWriter;

double UnixNow() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    ULARGE_INTEGER t;
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    return static_cast<double>(t.QuadPart) / 1e7 - 11644473600.0;
}

long long HandleValue(HWND h) {
    return static_cast<long long>(reinterpret_cast<INT_PTR>(h));
}

void WriteRect(JsonWriter& w, const RECT& r) {
    w.BeginArray().Int(r.left).Int(r.top).Int(r.right).Int(r.bottom).EndArray();
}

void WriteStrings(JsonWriter& w, const std::vector<std::string>& v) {
    w.BeginArray();
    for (const auto& s : v)
        w.String(s);
    w.EndArray();
}

std::string SnapshotJson(const pg::e2e::Snapshot& s, double t) {
    JsonWriter w;
    w.BeginObject().Key("time").Number(t).Key("found").Bool(s.found);
    if (s.found) {
        w.Key("hwnd").Int(HandleValue(s.hwnd)).Key("pid").Int(s.pid);
        w.Key("caption").String(s.caption).Key("visible").Bool(s.visible).Key("rect");
        WriteRect(w, s.rect);
        w.Key("status");
        WriteStrings(w, s.status);
        w.Key("children").BeginArray();
        for (const auto& c : s.children) {
            w.BeginObject()
                .Key("hwnd")
                .Int(HandleValue(c.hwnd))
                .Key("parent")
                .Int(HandleValue(c.parent))
                .Key("class")
                .String(c.className)
                .Key("text")
                .String(c.text)
                .Key("id")
                .Int(c.id)
                .Key("style")
                .Int(static_cast<DWORD>(c.style))
                .Key("visible")
                .Bool(c.visible)
                .Key("enabled")
                .Bool(c.enabled)
                .Key("checked")
                .Int(c.checked)
                .Key("rect");
            WriteRect(w, c.rect);
            if (!c.parts.empty()) {
                w.Key("parts");
                WriteStrings(w, c.parts);
            }
            w.EndObject();
        }
        w.EndArray()
            .Key("menu_handle")
            .Int(static_cast<long long>(reinterpret_cast<INT_PTR>(s.menuHandle)))
            .Key("menu_readable")
            .Bool(s.menuReadable);
        w.Key("menu").BeginArray();
        for (const auto& m : s.menu) {
            w.BeginObject().Key("path");
            WriteStrings(w, m.path);
            w.Key("id")
                .Int(m.id)
                .Key("separator")
                .Bool(m.separator)
                .Key("popup")
                .Bool(m.popup)
                .Key("checked")
                .Bool(m.checked)
                .Key("enabled")
                .Bool(m.enabled)
                .EndObject();
        }
        w.EndArray().Key("error_boxes").BeginArray();
        for (const auto& b : s.errorBoxes) {
            w.BeginObject()
                .Key("hwnd")
                .Int(HandleValue(b.hwnd))
                .Key("owner")
                .Int(HandleValue(b.owner))
                .Key("texts");
            WriteStrings(w, b.texts);
            w.EndObject();
        }
        w.EndArray();
    }
    w.EndObject();
    return w.Text();
}

int Usage() {
    std::fputs(
        "usage: pg_e2e_driver [--class NAME] [--wait SECONDS] ACTION [ARGS]\n"
        "actions: dump, look, resources, handles, close, command ID, menu LABEL, key VK, rebuild,\n"
        "         message MSG [W [L [COUNT]]], wait-gone SECONDS, iftable [N [MS]], list,\n"
        "         click CAPTION, check CAPTION 0|1, press HWND, move LEFT TOP WIDTH,\n"
        "         pointer X Y, hold PATH read|all SECONDS\n",
        stderr);
    return 1;
}

HWND WaitForMain(const char* cls, double seconds) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        if (HWND h = pg::e2e::FindMain(cls))
            return h;
        if (GetTickCount64() >= end)
            return nullptr;
        Sleep(100);
    }
}

std::string HelperPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.find_last_of("\\/") + 1) + "pg_e2e_menu.dll";
}

// The menu bar: read directly where that works (the same process), else
// through the helper library loaded into the window's process.
std::vector<pg::e2e::MenuEntry> ReadMenu(HWND main, bool& readable) {
    auto menu = pg::e2e::MenuEntries(GetMenu(main));
    readable = !menu.empty();
    if (menu.empty() && GetMenu(main))
        menu = pg::e2e::RemoteMenuEntries(main, HelperPath(), readable);
    return menu;
}

bool Post(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    return PostMessageA(h, msg, wp, lp) != 0;
}

// A button among the window's descendants by its caption.
HWND FindButton(HWND root, const std::string& caption) {
    struct Find {
        const std::string* caption;
        HWND found;
    } f{&caption, nullptr};
    EnumChildWindows(
        root,
        [](HWND w, LPARAM lp) -> BOOL {
            auto* f = reinterpret_cast<Find*>(lp);
            if (_stricmp(pg::e2e::ClassOf(w).c_str(), "Button") == 0 &&
                pg::e2e::WindowText(w) == *f->caption) {
                f->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// A long run's reads: the window's texts and what its process holds, with
// nothing put into the process, so that its memory is the program's own.
int Look(HWND main) {
    const auto snap = pg::e2e::TakeSnapshot(main);
    std::printf("%s\n", SnapshotJson(snap, UnixNow()).c_str());
    return main ? 0 : 2;
}

int Resources(HWND main) {
    DWORD pid = 0;
    if (!main || !GetWindowThreadProcessId(main, &pid))
        return 2;
    const pg::e2e::ProcessResources r = pg::e2e::ReadProcessResources(pid);
    JsonWriter w;
    w.BeginObject().Key("time").Number(UnixNow()).Key("resources");
    pg::e2e::WriteProcessResources(w, pid, r);
    w.EndObject();
    std::printf("%s\n", w.Text().c_str());
    return r.opened ? 0 : 3;
}

int Handles(HWND main) {
    DWORD pid = 0;
    if (!main || !GetWindowThreadProcessId(main, &pid))
        return 2;
    JsonWriter w;
    w.BeginObject().Key("time").Number(UnixNow()).Key("pid").Int(pid).Key("handles");
    pg::e2e::WriteProcessHandles(w, pg::e2e::ListProcessHandles(pid));
    w.EndObject();
    std::printf("%s\n", w.Text().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string cls = "TfMain_Pulsegauge";
    double wait = 0;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        if (i + 1 >= argc)
            return Usage();
        if (std::strcmp(argv[i], "--class") == 0)
            cls = argv[i + 1];
        else if (std::strcmp(argv[i], "--wait") == 0)
            wait = std::atof(argv[i + 1]);
        else
            return Usage();
    }
    if (i >= argc)
        return Usage();
    const std::string action = argv[i];
    auto arg = [&](int k) -> const char* { return i + k < argc ? argv[i + k] : nullptr; };

    if (action == "iftable") {
        const int n = arg(1) ? std::atoi(arg(1)) : 1;
        const int ms = arg(2) ? std::atoi(arg(2)) : 1000;
        const ULONGLONG start = GetTickCount64();
        for (int k = 0; k < n; ++k) {
            // Paced against the start so the samples do not drift.
            const ULONGLONG due = start + static_cast<ULONGLONG>(k) * ms;
            const ULONGLONG now = GetTickCount64();
            if (due > now)
                Sleep(static_cast<DWORD>(due - now));
            JsonWriter w;
            w.BeginObject().Key("time").Number(UnixNow());
            pg::e2e::WriteIpHelperState(w, k == 0);
            w.EndObject();
            std::printf("%s\n", w.Text().c_str());
            std::fflush(stdout);
        }
        return 0;
    }

    if (action == "hold" && arg(3)) {
        // Another program holding a file open (a spreadsheet, a backup tool):
        // read access, sharing reading only or everything, for SECONDS or
        // until stdin closes.
        const DWORD share = std::strcmp(arg(2), "all") == 0
                                ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                                : FILE_SHARE_READ;
        HANDLE f = CreateFileA(arg(1), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "pg_e2e_driver: cannot open %s (%lu)\n", arg(1), GetLastError());
            return 3;
        }
        std::printf("held\n");
        std::fflush(stdout);
        Sleep(static_cast<DWORD>(std::atof(arg(3)) * 1000));
        CloseHandle(f);
        return 0;
    }
    if (action == "pointer" && arg(2)) {
        // Parks the pointer; prints the class of the top window under it, so
        // that a caller can tell that it rests on no window of its own.
        const POINT at{std::atoi(arg(1)), std::atoi(arg(2))};
        if (!SetCursorPos(at.x, at.y))
            return 3;
        char name[256] = "";
        if (HWND under = WindowFromPoint(at))
            GetClassNameA(GetAncestor(under, GA_ROOT), name, sizeof name);
        std::printf("%s\n", name);
        return 0;
    }
    if (action == "balloons" && arg(1)) {
        // Each balloon is a window of its own while it shows (10 s or more
        // under Wine), so a new one is a window or text not seen a moment ago.
        const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(std::atof(arg(1)) * 1000);
        std::vector<pg::e2e::Balloon> before;
        std::printf("{\"watching\":true}\n");
        std::fflush(stdout);
        while (GetTickCount64() < end) {
            const std::vector<pg::e2e::Balloon> now = pg::e2e::ShownBalloons();
            for (const auto& b : now) {
                const bool seen = std::any_of(before.begin(), before.end(), [&](const auto& o) {
                    return o.hwnd == b.hwnd && o.text == b.text;
                });
                // A window caught while the shell makes or removes it has no
                // text yet or any more; a balloon without text shows nothing.
                if (seen || b.text.empty())
                    continue;
                JsonWriter w;
                w.BeginObject().Key("time").Number(UnixNow()).Key("text").String(b.text);
                w.Key("title").String(b.title).EndObject();
                std::printf("%s\n", w.Text().c_str());
                std::fflush(stdout);
            }
            before = now;
            Sleep(50);
        }
        return 0;
    }

    static const char* const kWindowActions[] = {
        "dump",    "look",    "resources", "handles", "close", "command", "menu", "key",
        "rebuild", "message", "wait-gone", "click",   "check", "press",   "move", "list"};
    if (std::none_of(std::begin(kWindowActions), std::end(kWindowActions),
                     [&](const char* a) { return action == a; }))
        return Usage();
    HWND main = WaitForMain(cls.c_str(), wait);
    if (action == "wait-gone") {
        const double secs = arg(1) ? std::atof(arg(1)) : 10;
        const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(secs * 1000);
        while (main && IsWindow(main)) {
            if (GetTickCount64() >= end)
                return 3;
            Sleep(100);
        }
        return 0;
    }
    if (action == "dump") {
        auto snap = pg::e2e::TakeSnapshot(main);
        if (snap.found && !snap.menuReadable)
            snap.menu = ReadMenu(main, snap.menuReadable);
        std::printf("%s\n", SnapshotJson(snap, UnixNow()).c_str());
        return main ? 0 : 2;
    }
    if (action == "look")
        return Look(main);
    if (action == "resources")
        return Resources(main);
    if (action == "handles")
        return Handles(main);
    if (!main) {
        std::fprintf(stderr, "pg_e2e_driver: no window of class %s\n", cls.c_str());
        return 2;
    }
    bool ok = false;
    if (action == "close") {
        ok = Post(main, WM_CLOSE, 0, 0);
    } else if (action == "command" && arg(1)) {
        ok = Post(main, WM_COMMAND, MAKEWPARAM(std::strtoul(arg(1), nullptr, 0), 0), 0);
    } else if (action == "menu" && arg(1)) {
        // The menu is read again until the item is there (at least 10 s): a
        // busy program may answer a read before its menu bar is complete.
        bool readable = false;
        const ULONGLONG end =
            GetTickCount64() + static_cast<ULONGLONG>(std::max(wait, 10.0) * 1000);
        UINT id = 0;
        while ((id = pg::e2e::FindMenuCommand(ReadMenu(main, readable), arg(1))) == 0 &&
               IsWindow(main) && GetTickCount64() < end)
            Sleep(100);
        if (id == 0) {
            std::fprintf(stderr, "pg_e2e_driver: no menu item \"%s\"%s\n", arg(1),
                         readable ? "" : " (menu not readable)");
            return 3;
        }
        ok = Post(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    } else if (action == "key" && arg(1)) {
        const auto vk = static_cast<WPARAM>(std::strtoul(arg(1), nullptr, 0));
        const UINT scan = MapVirtualKeyA(static_cast<UINT>(vk), MAPVK_VK_TO_VSC);
        ok = Post(main, WM_KEYDOWN, vk, 1 | (static_cast<LPARAM>(scan) << 16)) &&
             Post(main, WM_KEYUP, vk, 1 | (static_cast<LPARAM>(scan) << 16) | (3LL << 30));
    } else if (action == "rebuild") {
        ok = Post(main, pg::ui::WM_REBUILD_ADAPTERS, 0, 0);
    } else if (action == "message" && arg(1)) {
        // An optional fourth argument posts the message that many times.
        const long times = arg(4) ? std::max(1L, std::strtol(arg(4), nullptr, 0)) : 1;
        ok = true;
        for (long k = 0; k < times && ok; ++k)
            ok = Post(main, static_cast<UINT>(std::strtoul(arg(1), nullptr, 0)),
                      arg(2) ? static_cast<WPARAM>(std::strtoull(arg(2), nullptr, 0)) : 0,
                      arg(3) ? static_cast<LPARAM>(std::strtoll(arg(3), nullptr, 0)) : 0);
    } else if (action == "list") {
        // The first list view's cells, a line per row, cells separated by tabs.
        HWND list = FindWindowExA(main, nullptr, "SysListView32", nullptr);
        if (!list)
            return 3;
        for (const auto& row : pg::e2e::ListViewRows(list)) {
            for (std::size_t c = 0; c < row.size(); ++c)
                std::printf("%s%s", c ? "\t" : "", row[c].c_str());
            std::printf("\n");
        }
        ok = true;
    } else if ((action == "click" || action == "check") && arg(1)) {
        HWND b = FindButton(main, arg(1));
        if (!b) {
            std::fprintf(stderr, "pg_e2e_driver: no button \"%s\"\n", arg(1));
            return 3;
        }
        bool click = true;
        if (action == "check") {
            if (!arg(2))
                return Usage();
            const bool on = std::atoi(arg(2)) != 0;
            click = (SendMessageA(b, BM_GETCHECK, 0, 0) == BST_CHECKED) != on;
        }
        ok = !click || Post(b, BM_CLICK, 0, 0);
    } else if (action == "press" && arg(1)) {
        HWND target =
            reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(arg(1), nullptr, 0)));
        RECT r{};
        if (!IsWindow(target) || !GetClientRect(target, &r))
            return 3;
        const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
        ok = Post(target, WM_LBUTTONDOWN, MK_LBUTTON, at) && Post(target, WM_LBUTTONUP, 0, at);
    } else if (action == "move" && arg(3)) {
        RECT r{};
        GetWindowRect(main, &r);
        ok = SetWindowPos(main, nullptr, std::atoi(arg(1)), std::atoi(arg(2)), std::atoi(arg(3)),
                          r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE) != 0;
    } else {
        return Usage();
    }
    return ok ? 0 : 3;
}
