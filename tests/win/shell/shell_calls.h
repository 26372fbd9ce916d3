#pragma once
// Records every Shell_NotifyIconA call of the program with a copy of its
// record; optionally passes each call on to the real shell of the session.
#include "shell/shell_notify.h"

#include <vector>

struct ShellCall {
    DWORD message;
    NOTIFYICONDATAA data;
    BOOL result;
};

class ShellCallRecorder {
  public:
    explicit ShellCallRecorder(bool forwardToShell = false) {
        pg::shell::SetShellNotifyHook([this, forwardToShell](DWORD m, NOTIFYICONDATAA& d) {
            BOOL r = forwardToShell ? pg::shell::RealShellNotify(m, d) : failNext ? FALSE : TRUE;
            failNext = false;
            calls.push_back({m, d, r});
            return r;
        });
    }
    ~ShellCallRecorder() { pg::shell::SetShellNotifyHook(nullptr); }
    ShellCallRecorder(const ShellCallRecorder&) = delete;
    ShellCallRecorder& operator=(const ShellCallRecorder&) = delete;

    std::vector<DWORD> Messages() const {
        std::vector<DWORD> m;
        for (const auto& c : calls)
            m.push_back(c.message);
        return m;
    }
    void Clear() { calls.clear(); }

    std::vector<ShellCall> calls;
    bool failNext = false; // the next recorded call fails (without forwarding)
};

// Dispatches what is queued for this thread.
inline void PumpMessages() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}
