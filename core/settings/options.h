#pragma once
// The settings record: start-up defaults of the view, window positions and
// the adapters shown. The main window holds the one in force. Each member's
// registry value, default and bounds are its row in setting_table.cpp.
#include <cstdint>
#include <string>
#include <vector>

namespace pg {

// Zero-filled on construction (as a record is before loading); the values
// used when nothing is stored come from StoredDefaults().
struct TOptions {
    bool AlwaysOnTop = false;
    bool StartWithWindows = false;
    bool ShowHistoryGraphs = false;
    bool ShowGraphInTaskbar = false;
    bool ShowDetails = false;
    bool ShowAllAdapters = false;
    bool ShowToolbar = false;
    bool ShowRatesInBits = false; // rates in bits per second; amounts stay bytes
    int32_t GraphHeight = 0;
    int32_t GraphHeightDetailed = 0;
    int32_t GraphMinimumRange = 0; // bytes per second, compared as unsigned
    int32_t UpdateSpeed = 0;       // 0 high, 1 medium, 2 low, 3 very low
    int32_t SimpleViewTop = 0;
    int32_t SimpleViewLeft = 0;
    int32_t DetailedViewTop = 0;
    int32_t DetailedViewLeft = 0;
    int32_t SimpleViewWidth = 0;
    int32_t DetailedViewWidth = 0;
    int32_t TaskbarGraphIndex = 0;     // < 0 none; slot = value % 100; >= 100 sent data
    std::vector<bool> VisibleAdapters; // by adapter position; empty = all shown
    bool DataCapOn = false;
    int32_t DataCapGB = 0;
    std::string DataCapAdapter; // adapter name; empty = all adapters
    int32_t DataCapStartDay = 0;
    std::string DataCapWarned; // the period and thresholds warned (core/datacap)
    int32_t UsageViewLeft = 0; // the Usage window's place; -1: centred
    int32_t UsageViewTop = 0;
    int32_t UsageViewWidth = 0; // -1: the designed size
    int32_t UsageViewHeight = 0;
    std::string UsageExportFolder; // where the last export went; empty: Documents
    bool MeasureLatency = false;   // one echo request a second to each adapter's target
    std::string QualityHost;       // empty: each adapter's default gateway
    bool WarnConnectionDrops = false;
    int32_t Theme = 0;             // a ThemeChoice: 0 follow Windows, 1 light, 2 dark

    bool operator==(const TOptions&) const = default;
};

// The value of every field when nothing is stored. `alwaysOnTop` is the
// checked state of the always-on-top command at the moment of loading.
TOptions StoredDefaults(bool alwaysOnTop);

} // namespace pg
