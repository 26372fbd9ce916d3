// pg_churn_floor: what a rebuild of the adapter list asks of the window
// system, and nothing of the program: a group box with labels, radio
// buttons and a push button, the labels' hints in a tool tip, all made and
// destroyed again and again. Built twice, with the program's common-controls
// manifest (pg_churn_floor) and without it (pg_churn_floor_plain), so that a
// soak beside the program can tell a growth of Wine's own from one of ours.
//
//   pg_churn_floor SECONDS PERIOD_MS [all|windows|static|buttons|own|tips|labels-MODE]
// all (default): everything above; windows: no hints; static: labels only,
// in one group, no hints; buttons: the group boxes and buttons, no labels;
// own: as windows, but every window of a class of this program's own; tips:
// the hints' tools added and removed on windows that stay; labels-plain,
// -notify, -font, -font2, -reset, -hidden: labels alone in all four groups
// (see main). Prints the number of rounds at the end.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kLabels = 12;
constexpr int kGroups = 4;

HWND Make(const char* cls, const std::string& text, DWORD style, int y, HWND parent,
          bool visible = true) {
    return CreateWindowExA(0, cls, text.c_str(), WS_CHILD | (visible ? WS_VISIBLE : 0) | style, 8,
                           y, 300, 16, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

struct What {
    bool labels = true, hints = true, buttons = true, notify = true, resetFont = false;
    bool hiddenLabels = false; // labels never shown, so never painted
    int fonts = 1;             // WM_SETFONT sent to each label this many times
    int groups = kGroups;
};

// Classes of this program's own in place of BUTTON and STATIC ("own").
const char* gButton = "BUTTON";
const char* gStatic = "STATIC";

void AddTool(HWND tip, HWND main, HWND tool, long round) {
    std::string hint = "Max. input value: " + std::to_string(round % 331) + " KB/s";
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = main;
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    ti.lpszText = hint.data();
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void DelTool(HWND tip, HWND main, HWND tool) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = main;
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

// Hints only: tools come and go on labels that stay.
void TipRound(HWND main, HWND tip, long round) {
    static HWND labels[kLabels * kGroups];
    for (int i = 0; i < kLabels * kGroups; ++i) {
        if (!labels[i])
            labels[i] = Make("STATIC", "label", 0, i * 17, main);
        AddTool(tip, main, labels[i], round);
    }
    UpdateWindow(main);
    for (HWND l : labels)
        DelTool(tip, main, l);
}

void Round(HWND main, HWND tip, HFONT font, long round, const What& what) {
    HWND groups[kGroups];
    for (int g = 0; g < what.groups; ++g) {
        groups[g] = CreateWindowExA(0, gButton, ("Adapter " + std::to_string(g)).c_str(),
                                    WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 4, 4 + g * 240, 600, 230,
                                    main, nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(groups[g], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        for (int i = 0; i < (what.labels ? kLabels : 0); ++i) {
            const std::string text =
                "Data received last second: " + std::to_string(round % 977 + i) + " KB";
            HWND label = Make(gStatic, text, what.notify ? SS_NOTIFY : 0, 18 + i * 17, groups[g],
                              !what.hiddenLabels);
            for (int f = 0; f < what.fonts; ++f)
                SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            if (what.hints)
                AddTool(tip, main, label, round);
        }
        if (what.buttons) {
            Make(gButton, "<<<", BS_AUTORADIOBUTTON, 226, groups[g]);
            Make(gButton, "Hide", BS_PUSHBUTTON, 226, groups[g]);
        }
    }
    UpdateWindow(main);
    for (int g = 0; g < what.groups; ++g) {
        for (HWND c = GetWindow(groups[g], GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (what.hints)
                DelTool(tip, main, c);
            if (what.resetFont)
                SendMessageA(c, WM_SETFONT, 0, FALSE);
        }
        DestroyWindow(groups[g]);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 1;
    const ULONGLONG seconds = std::strtoull(argv[1], nullptr, 10);
    const DWORD period = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10));
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    HWND main = CreateWindowExA(0, "STATIC", "Churn floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                640, 1000, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                               main, nullptr, GetModuleHandleA(nullptr), nullptr);
    HFONT font =
        CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    const std::string mode = argc > 3 ? argv[3] : "all";
    What what;
    if (mode == "windows" || mode == "static" || mode == "buttons" || mode == "own")
        what.hints = false;
    if (mode == "buttons")
        what.labels = false;
    // Labels alone in all four groups, without SS_NOTIFY or without a font.
    // labels-font2: the font set twice; labels-reset: the font taken away
    // again before the labels are destroyed; labels-hidden: with a font, never shown.
    if (mode.rfind("labels-", 0) == 0) {
        what.hints = what.buttons = false;
        what.notify = mode == "labels-notify";
        what.hiddenLabels = mode == "labels-hidden";
        what.fonts = mode == "labels-font" || mode == "labels-reset" || mode == "labels-hidden" ? 1
                     : mode == "labels-font2"                                                   ? 2
                                                                                                : 0;
        what.resetFont = mode == "labels-reset";
    }
    if (mode == "own") {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "PgChurnOwn";
        RegisterClassA(&wc);
        gButton = gStatic = "PgChurnOwn";
    }
    if (mode == "static") {
        what.buttons = false;
        what.groups = 1;
    }
    const bool tipsOnly = mode == "tips";
    const ULONGLONG end = GetTickCount64() + seconds * 1000;
    long rounds = 0;
    while (GetTickCount64() < end) {
        if (tipsOnly)
            TipRound(main, tip, rounds++);
        else
            Round(main, tip, font, rounds++, what);
        const ULONGLONG until = GetTickCount64() + period;
        MSG msg;
        while (GetTickCount64() < until) {
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            Sleep(10);
        }
    }
    DestroyWindow(main);
    DeleteObject(font);
    std::printf("%ld rounds\n", rounds);
    return 0;
}
