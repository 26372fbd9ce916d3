#pragma once
// The main window under failures and long use: scripted IP Helper answers
// that fail once or for good, a hand-moved clock, HKEY_CURRENT_USER sent to
// a scratch key, and error boxes recorded with how many are open at once.
// What the user sees is read through Win32 only (caption, status bar parts,
// the panels' labels and the notification icon's records).
#include "app/main_window.h"

#include "fake_clock.h"
#include "program_harness.h"
#include "scratch_registry.h"
#include "scripted_ip_helper.h"
#include "window_text.h"

#include <windows.h>
// after windows.h, which they need
#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pg::reliability {

// A read that fails: with `code` for the next `times` calls, or for every
// call while `times` is negative.
struct Fault {
    uint32_t code = 0;
    int times = 0;
    bool Take() {
        if (times == 0)
            return false;
        if (times > 0)
            --times;
        return true;
    }
};

// The scripted tables, each of the three reads able to fail once or for good.
class FaultyIpHelper : public pg::testing::ScriptedIpHelper {
  public:
    Fault ifTable, adaptersInfo, networkParams;
    int adaptersCalls = 0, paramsCalls = 0;

    uint32_t GetIfTable(IfTable& table) override;
    uint32_t GetAdaptersInfo(std::vector<AdapterInfo>& out) override;
    uint32_t GetNetworkParams(NetworkParams& out) override;
};

struct Box {
    HWND owner;
    std::string text;
};

// An error event the program logged instead of showing a box.
struct LoggedEvent {
    std::string source;
    std::string text;
};

struct ShellRecord {
    DWORD message;
    HICON icon;
    std::string tip;
};

class ReliabilityTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // An adapter as the system lists it: interface row and adapter entry.
    void AddAdapter(uint32_t index, const std::string& description, uint32_t in = 1000,
                    uint32_t out = 1000);
    void StoreDword(const char* name, uint32_t value);

    void Build(bool show = true);
    void Tick(int n = 1);
    static void Pump() { pg::test::Pump(); }

    HWND Main() const { return form ? form->Handle() : nullptr; }
    std::string Caption() const;
    std::string Status(int part) const;
    std::vector<HWND> Panels() const; // group boxes in the scroll box, top to bottom
    HWND PanelOf(const std::string& caption) const;
    // The text of the first STATIC child of `parent` starting with `prefix`
    // ("<none>" when there is none).
    std::string Label(HWND parent, const std::string& prefix) const;
    // STATIC children of the main window itself (the no-adapter message).
    std::vector<std::string> MainLabels() const;
    std::vector<std::string> BoxTexts() const;

    FaultyIpHelper ip;
    pg::testing::FakeClock clock;
    std::unique_ptr<TfMain_Pulsegauge> form;

    std::vector<Box> boxes;
    int openBoxes = 0, mostOpenBoxes = 0;
    // Runs while a box is open (as the box's own message loop would run timers).
    std::function<void()> duringBox;

    std::vector<ShellRecord> shell;
    std::vector<LoggedEvent> events;

    static constexpr const char* kTitle = "Orvel Pulsegauge";

    std::optional<pg::test::ScratchRegistry> registry_;
    HKEY scratch_ = nullptr; // the registry's key
};

using pg::test::ClassOf;
using pg::test::WindowText;

// While it lives, every window of class `cls` that this thread activates
// has its button `button` ("&OK", "&Cancel") pressed at once: a modal
// dialog opened by a command closes as a user would close it.
class DialogAnswerer {
  public:
    DialogAnswerer(const char* cls, const char* button);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;
    int answered = 0;
    std::string button; // the one to press, may change between dialogs

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
    std::string cls_;
    HHOOK hook_ = nullptr;
};

} // namespace pg::reliability
