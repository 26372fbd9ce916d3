/*
 * Turns each call that applying the settings makes on the window into a line of text in one shared
 * list, so a test can compare both the calls and their order. Nothing is carried out.
 */
#pragma once
// A main window stand-in that records what applying the settings asks of it.
#include "core/settings/settings_target.h"

#include <string>
#include <vector>

namespace pg::testing {

class RecordingTarget : public SettingsTarget {
  public:
    // Set this before loading: the recorded calls do not change it.
    bool alwaysOnTopChecked = false;
    std::vector<std::string> calls;

    bool IsAlwaysOnTopChecked() const override { return alwaysOnTopChecked; }
    void SetAlwaysOnTop(bool v) override { calls.push_back(std::string("SetAlwaysOnTop ") + B(v)); }
    void SetChecked(ViewCommand c, bool v) override {
        // Indexed by the command's numeric value, so the names must keep the enumerators' order,
        // and a new command needs a name here or the index runs past the end.
        static const char* const names[] = {"actAlwaysOnTop", "actShowDetails",
                                            "actShowHistoryGraphs", "actShowGraphInTaskbar",
                                            "actShowToolBar"};
        calls.push_back(std::string("Check ") + names[static_cast<int>(c)] + " " + B(v));
    }
    void ExecuteShowToolBar() override { calls.push_back("Execute actShowToolBar"); }
    void ExecuteUpdateSpeed(SpeedCommand c) override {
        // The same rule holds for the speeds: value 0 must be High and 3 Very low.
        static const char* const names[] = {"actUpdateSpeedHigh", "actUpdateSpeedMedium",
                                            "actUpdateSpeedLow", "actUpdateSpeedVeryLow"};
        calls.push_back(std::string("Execute ") + names[static_cast<int>(c)]);
    }
    void SetTheme(int32_t choice) override {
        calls.push_back("SetTheme " + std::to_string(choice));
    }

  private:
    static const char* B(bool v) { return v ? "true" : "false"; }
};

} // namespace pg::testing
