#pragma once
// The main window built on a scripted IP Helper and a hand-moved clock, with
// HKEY_CURRENT_USER sent to a scratch key, error boxes and shell calls
// recorded. Everything is observed and driven through Win32 only: window
// classes, child windows, menu items, status bar parts and tool tips.
#include "app/main_window.h"
#include "core/settings/options.h"

#include "fake_clock.h"
#include "icon_pixels.h"
#include "program_harness.h"
#include "recorded_error.h"
#include "scratch_registry.h"
#include "screen_shot.h"
#include "scripted_ip_helper.h"
#include "window_rect.h"
#include "window_text.h"

#include <windows.h>
// after windows.h, which they need
#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pg::maintest {

// One adapter as the system lists it: an interface row (unless withoutRow)
// and an adapter information entry with the same index.
struct AdapterSpec {
    uint32_t index = 1;
    std::string description = "Adapter";
    uint32_t type = 6;
    uint32_t operStatus = 5;
    uint64_t speed = 100000000;
    uint64_t in = 1000000; // counters at the first read (not 0: 0 means "no sample")
    uint64_t out = 500000;
    bool withoutRow = false;
    std::string name = ""; // the adapter record's name (its GUID text); empty: none
};

using pg::test::RecordedError;

// A Shell_NotifyIconA call with the icon's pixels taken at call time (the
// program frees its icon copies later, so handles alone prove nothing).
struct RecordedShellCall {
    DWORD message;
    NOTIFYICONDATAA data;
    std::vector<uint32_t> iconPixels; // 0xAARRGGBB, top-down; empty without NIF_ICON
};

// Text and place (in its parent's client coordinates) of a child window.
struct ChildInfo {
    HWND hwnd;
    std::string text;
    RECT rect;
};

using pg::test::ClassOf;
using pg::test::WindowText;
RECT RectInParent(HWND h);
// Every window of the main window `main` as the user sees it, a line each:
// class, text, place in `main`, font, visibility, the tool bar's images and
// buttons; the first line is the window's own rectangle.
std::vector<std::string> WindowsSnapshot(HWND main);
// Direct children of `parent` of window class `cls` (any class when null), in z order.
std::vector<HWND> Children(HWND parent, const char* cls = nullptr);
using pg::test::IconPixels;
RECT WindowRect(HWND w);
// Moves a top-level window as a user dragging it would, keeping its height.
void MoveTo(HWND w, int left, int top, int width);
// The first descendant of `root` of class `cls` (and text `text` when given).
HWND FindDescendant(HWND root, const char* cls, const char* text = nullptr);
// Clicks a dialog's button, check box or radio button by its caption.
void ClickInDialog(HWND dialog, const char* caption);
using pg::test::CaptureClient;
using pg::test::Pump;
using pg::test::RectIn;
using pg::test::ScreenColour;
using pg::test::ScreenShot;
// The thread's idea of the Ctrl key (for accelerators).
void SetCtrl(bool down);

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Scripting the system before (or between) builds.
    void AddAdapter(const AdapterSpec& a);
    // A value in the program's settings key below the scratch key.
    void StoreDword(const char* name, uint32_t value);
    void StoreBinary(const char* name, const std::vector<uint8_t>& bytes);
    void StoreString(const char* name, const std::string& text);
    bool ReadStoredString(const char* name, std::string& text) const;
    bool ReadStoredDword(const char* name, uint32_t& value) const;

    // Builds the window as at program start; `show` shows it as the start does.
    void Build(bool show = true);
    // The window object to build (a derived one plays another screen resolution).
    virtual std::unique_ptr<TfMain_Pulsegauge> MakeForm(MainWindowDeps deps) {
        return std::make_unique<TfMain_Pulsegauge>(deps);
    }
    void Destroy(); // WM_CLOSE, as "E&xit" ends the program: settings saved
    void Show();    // the "&Show" command of the notification icon's menu
    // For the next case of a table: the window gone, no stored settings and
    // no scripted adapters left, as before a first start.
    void StartAfresh();

    // One timer tick, one second after the previous one.
    void Tick(int n = 1);

    HWND Main() const;
    HWND StatusBar() const;
    std::string Status(int part) const;
    HWND ScrollBox() const;
    // Group boxes of the adapter panels, top to bottom.
    std::vector<HWND> Panels() const;
    HWND PanelOf(const std::string& caption) const;
    // STATIC children of a window, sorted top to bottom, then left to right.
    std::vector<ChildInfo> Labels(HWND parent) const;
    // The label of `parent` whose text starts with `prefix` (null hwnd when none).
    ChildInfo LabelStarting(HWND parent, const std::string& prefix) const;
    std::vector<HWND> Radios() const; // the icon-graph selectors, in the scroll box
    HWND HideButton(HWND panel) const;
    HWND GraphImage(HWND panel) const;
    std::string Hint(HWND tool) const; // tool tip text, line breaks as single CR

    // Menu items by their text before any "\t" ("&High"); 0 when absent.
    UINT MenuId(const std::string& text) const;
    std::string MenuText(const std::string& text) const; // the full item text
    bool MenuChecked(const std::string& text) const;
    bool MenuExists(const std::string& text) const { return MenuId(text) != 0; }
    void Command(const std::string& text);
    // A key press as the message loop receives it (Ctrl held when `ctrl`).
    void Key(UINT vk, bool ctrl);
    void ClickHide(HWND panel);

    // Runs `action` on the first window of class `cls` of this thread that
    // appears while `trigger` runs (a modal dialog's own loop); true if it ran.
    bool WithDialog(const char* cls, const std::function<void()>& trigger,
                    const std::function<void(HWND)>& action);

    // The pointer comes onto the notification icon, as the shell tells of it
    // (a move there), or goes off it to the screen's top left corner.
    void PointerOnIcon() const;
    void PointerOffIcon() const;
    // The last tool tip and icon the program gave the shell, with the
    // pointer brought onto the icon first, as a user does to read the tip.
    const RecordedShellCall* LastTipCall() const;
    const RecordedShellCall* LastIconCall() const;

    pg::testing::ScriptedIpHelper ip;
    pg::testing::FakeClock clock;
    std::unique_ptr<TfMain_Pulsegauge> form;
    std::vector<RecordedError> errors;
    std::vector<RecordedShellCall> shellCalls;

    static constexpr const char* kSettingsKey = pg::test::kSettingsKey;
    // The usage history's folder of this test (a scratch folder, gone afterwards).
    std::string usageFolder;

  protected:
    std::optional<pg::test::ScratchRegistry> registry_;
    HKEY scratch_ = nullptr; // the registry's key
};

} // namespace pg::maintest
