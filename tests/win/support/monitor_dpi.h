#pragma once
// Monitors of another resolution than the one screen of a Wine session (96
// dpi): while an override lives, every monitor answers its pixels per inch,
// and the last monitor asked about is kept.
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

} // namespace pg::test
