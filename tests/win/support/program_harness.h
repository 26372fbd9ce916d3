#pragma once
// What every test of the real main window does around it: the process set up
// as the program's start leaves it, settings written below a scratch key,
// the message pump of the program's loop, ticks of a hand-moved clock, and
// the window closed as "Exit" closes it.
#include "app/main_window.h"
#include "core/settings/options.h"
#include "shell/application.h"
#include "shell/usual_functions.h"
#include "ui/app.h"

#include "fake_clock.h"

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace pg::test {

// The program's settings key, below HKEY_CURRENT_USER (a test's scratch key).
inline constexpr const char* kSettingsKey = "Software\\Orvel Soft\\Pulsegauge";

// Title and icon of the application, its activation message, the common
// controls and the options of a fresh process (nothing loaded, nothing hidden).
inline void StartAsTheProgram(const char* title) {
    auto& app = shell::App();
    app.Title = title;
    app.Icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    app.ShowMainForm = true;
    shell::RegisterActivateMessage();
    ui::InitControls();
}

// A value of the program's settings key below `scratch`.
inline void StoreSetting(HKEY scratch, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY k = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(scratch, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
        ERROR_SUCCESS);
    RegSetValueExA(k, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(k);
}
inline void StoreSettingDword(HKEY scratch, const char* name, uint32_t value) {
    const DWORD v = value;
    StoreSetting(scratch, name, REG_DWORD, &v, sizeof v);
}

// The main window's dependencies in a test: the scripted tables and the
// hand-moved clock, with ticks driven by the test instead of a timer. With
// `echo` the adapters' gateways answer as it scripts; without, no echo
// request is sent (the scripted gateways are nobody's).
inline MainWindowDeps ScriptedDeps(IpHelper& ip, Clock& clock, EchoPortMaker* echo = nullptr) {
    MainWindowDeps deps;
    deps.ip = &ip;
    deps.clock = &clock;
    deps.startTimer = false;
    deps.echo = echo;
    deps.quality = echo != nullptr;
    return deps;
}

// Dispatches what is queued, through the program's accelerator and dialog-key path.
inline void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT)
            continue;
        if (!ui::PreTranslateMessage(m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
}

// `n` timer ticks, each one second after the previous.
inline void TickSeconds(TfMain_Pulsegauge& form, testing::FakeClock& clock, int n) {
    for (int i = 0; i < n; ++i) {
        clock.Advance(1000);
        form.TimerTimer();
    }
}

// The text of a part of the main window's status bar.
inline std::string StatusText(HWND main, int part) {
    HWND sb = FindWindowExA(main, nullptr, STATUSCLASSNAMEA, nullptr);
    if (!sb)
        return "<no status bar>";
    char buf[512] = {};
    if (LOWORD(SendMessageA(sb, SB_GETTEXTLENGTHA, part, 0)) >= sizeof buf)
        return "<too long>";
    SendMessageA(sb, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(buf));
    return buf;
}

// Closes the window as "E&xit" does (settings saved) and frees it.
inline void CloseMainWindow(std::unique_ptr<TfMain_Pulsegauge>& form) {
    if (!form)
        return;
    if (IsWindow(form->Handle()))
        SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
    form.reset();
}

} // namespace pg::test
