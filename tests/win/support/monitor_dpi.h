#pragma once
// Monitors of another resolution than the one screen of a Wine session (96
// dpi): while an override lives, every monitor answers its pixels per inch,
// and the last monitor asked about is kept.
#include "ui/app.h"
#include "ui/monitor.h"

#include <windows.h>

namespace pg::test {

class MonitorDpiOverride {
  public:
    explicit MonitorDpiOverride(int ppi) {
        Ppi() = ppi;
        Asked() = nullptr;
        pg::ui::SetMonitorDpiSource([](HMONITOR monitor) {
            Asked() = monitor;
            return Ppi();
        });
    }
    ~MonitorDpiOverride() { pg::ui::SetMonitorDpiSource(nullptr); }
    MonitorDpiOverride(const MonitorDpiOverride&) = delete;
    MonitorDpiOverride& operator=(const MonitorDpiOverride&) = delete;
    static HMONITOR LastAsked() { return Asked(); }

  private:
    static int& Ppi() {
        static int ppi = 96;
        return ppi;
    }
    static HMONITOR& Asked() {
        static HMONITOR asked = nullptr;
        return asked;
    }
};

// Sends `window` the resolution change Windows sends when it moves to a
// monitor of `ppi` pixels per inch, with the suggested rectangle of the size
// that a window `open` makes there has (moved a little off its place); true
// when the window took that rectangle. `open` returns the window's owner.
template <typename Open> bool MoveToMonitorOf(HWND window, int ppi, Open open) {
    RECT there{};
    {
        MonitorDpiOverride monitors(ppi);
        const auto opened = open();
        GetWindowRect(opened->Handle(), &there);
    }
    OffsetRect(&there, 20, 10);
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(ppi, ppi), reinterpret_cast<LPARAM>(&there));
    pg::ui::ProcessMessages();
    RECT now{};
    GetWindowRect(window, &now);
    return EqualRect(&now, &there) != FALSE;
}

} // namespace pg::test
