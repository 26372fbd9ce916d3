// Looks at the program's main window from another process, for the start-up
// tests. Usage: probe state | probe close | probe minimize | probe hide
// "state" prints: found=0|1 visible=0|1 iconic=0|1 foreground=0|1
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const char* command = argc > 1 ? argv[1] : "state";
    HWND w = FindWindowA("TfMain_Pulsegauge", nullptr);
    if (std::strcmp(command, "close") == 0) {
        if (w)
            PostMessageA(w, WM_CLOSE, 0, 0);
        std::printf("found=%d\n", w != nullptr);
        return w ? 0 : 1;
    }
    if (std::strcmp(command, "minimize") == 0 || std::strcmp(command, "hide") == 0) {
        // What the minimize button and the close box send.
        WPARAM cmd = std::strcmp(command, "hide") == 0 ? SC_CLOSE : SC_MINIMIZE;
        if (w)
            PostMessageA(w, WM_SYSCOMMAND, cmd, 0);
        std::printf("found=%d\n", w != nullptr);
        return w ? 0 : 1;
    }
    std::printf("found=%d visible=%d iconic=%d foreground=%d\n", w != nullptr,
                w && IsWindowVisible(w), w && IsIconic(w), w && GetForegroundWindow() == w);
    return 0;
}
