// Times what a user waits for, from inside the Wine session of the program
// (scripts/bench.sh): a start up to its notification icon, a start up to its
// window drawn, a message (the adapter-list rebuild) up to the window drawn
// again. Prints milliseconds, one line.
//
//   pg_timing icon EXE [ARGS]         the shell holds one more icon than before
//   pg_timing paint CLASS EXE [ARGS]  a window of CLASS of the new process is
//                                     shown, and neither it nor any of its
//                                     shown descendants has anything to paint
//   pg_timing rebuild CLASS           the adapter-list rebuild sent to the
//                                     window of CLASS: prints "HANDLED DRAWN",
//                                     until the handler returned and until
//                                     the window is drawn again
//
// Exit status: 0 measured, 1 bad usage, 2 nothing came within the time limit.
// A started program goes on running; the caller ends it.
#include "ui/handle.h"
#include "ui/messages.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr DWORD kLimitMs = 120000;
// Polls are requests to wineserver, which the measured program needs as
// well: a few milliseconds apart, so that they hardly slow it down.
constexpr DWORD kIconPollMs = 5;
constexpr DWORD kPaintPollMs = 10;

double Now() {
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / perMs;
}

// Wine's notification area keeps one tool of its tool tip per icon it was
// given (and keeps it a while after the icon left): one more tool is one
// more icon.
long ShellIconTools() {
    HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
    struct Count {
        DWORD shell = 0;
        long tools = 0;
    } count;
    if (!tray || !GetWindowThreadProcessId(tray, &count.shell))
        return -1;
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto& c = *reinterpret_cast<Count*>(p);
            char cls[64] = {};
            GetClassNameA(h, cls, sizeof cls);
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            DWORD_PTR n = 0;
            if (pid == c.shell && lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0 &&
                SendMessageTimeoutA(h, TTM_GETTOOLCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &n))
                c.tools += static_cast<long>(n);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.tools;
}

bool Drawn(HWND h) {
    RECT r;
    return !IsWindowVisible(h) || !GetUpdateRect(h, &r, FALSE);
}

// Shown, and nothing left to paint in it or in any shown descendant.
bool WindowDrawn(HWND main) {
    if (!IsWindowVisible(main) || !Drawn(main))
        return false;
    bool drawn = true;
    EnumChildWindows(
        main,
        [](HWND h, LPARAM p) -> BOOL {
            if (Drawn(h))
                return TRUE;
            *reinterpret_cast<bool*>(p) = false;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&drawn));
    return drawn;
}

HWND WindowOf(const char* cls, DWORD pid) {
    HWND h = nullptr;
    while ((h = FindWindowExA(nullptr, h, cls, nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (pid == 0 || owner == pid)
            return h;
    }
    return nullptr;
}

// Starts argv[0] with the rest as its arguments; its process id, 0 on failure.
DWORD Start(int argc, char** argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        if (i)
            line += ' ';
        line += '"';
        line += argv[i];
        line += '"';
    }
    // Its standard handles go nowhere: a caller reading this tool's output
    // must not wait for the program to end as well.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE nulFile =
        CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);
    if (nulFile == INVALID_HANDLE_VALUE)
        return 0;
    pg::ui::UniqueKernel nul(nulFile);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdOutput = si.hStdError = nul.Get();
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                        &pi))
        return 0;
    CloseHandle(pi.hThread);
    pg::ui::UniqueKernel process(pi.hProcess);
    return pi.dwProcessId;
}

// Waits until `done` holds, polling every `pollMs`; the milliseconds since
// `start`, or a negative number after the time limit.
template <typename Done> double Until(double start, DWORD pollMs, Done done) {
    for (;;) {
        if (done())
            return Now() - start;
        if (Now() - start > kLimitMs)
            return -1;
        Sleep(pollMs);
    }
}

int Print(double ms) {
    if (ms < 0) {
        std::fprintf(stderr, "pg_timing: nothing within %lu ms\n", kLimitMs);
        return 2;
    }
    std::printf("%.0f\n", ms);
    return 0;
}

int Usage() {
    std::fputs("usage: pg_timing icon EXE [ARGS] | paint CLASS EXE [ARGS] | rebuild CLASS\n",
               stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    const std::string what = argv[1];
    if (what == "icon") {
        const long before = ShellIconTools();
        if (before < 0) {
            std::fputs("pg_timing: no notification area\n", stderr);
            return 2;
        }
        const double start = Now();
        if (!Start(argc - 2, argv + 2))
            return Usage();
        return Print(Until(start, kIconPollMs, [&] { return ShellIconTools() > before; }));
    }
    if (what == "paint" && argc >= 4) {
        const char* cls = argv[2];
        const double start = Now();
        const DWORD pid = Start(argc - 3, argv + 3);
        if (!pid)
            return Usage();
        return Print(Until(start, kPaintPollMs, [&] {
            HWND main = WindowOf(cls, pid);
            return main && WindowDrawn(main);
        }));
    }
    if (what == "rebuild" && argc == 3) {
        HWND main = WindowOf(argv[2], 0);
        if (!main)
            return Usage();
        const double start = Now();
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(main, pg::ui::WM_REBUILD_ADAPTERS, 0, 0, 0, kLimitMs, &result))
            return Print(-1);
        const double handled = Now() - start;
        const double drawn = Until(start, kPaintPollMs, [&] { return WindowDrawn(main); });
        if (drawn < 0)
            return Print(-1);
        std::printf("%.0f %.0f\n", handled, drawn);
        return 0;
    }
    return Usage();
}
