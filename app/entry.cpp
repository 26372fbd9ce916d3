// Entry point: one instance per user log-on. A second start hands over to the
// running one and ends; "-quiet" as the first parameter starts hidden.
#include "app/main/program_pictures.h"
#include "app/main_window.h"
#include "core/shell/start_switch.h"
#include "shell/application.h"
#include "shell/usual_functions.h"
#include "ui/app.h"
#include "ui/error_box.h"
#include "ui/event_log.h"
#include "ui/handle.h"

#include <windows.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

std::vector<std::string> CommandLineParams() {
    std::vector<std::string> params;
    for (int i = 1; i < __argc; ++i)
        params.emplace_back(__argv[i]);
    return params;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    auto& app = pg::shell::App();
    app.Title = "Orvel Pulsegauge";
    pg::ui::SetEventSource(app.Title);
    pg::shell::RegisterActivateMessage();

    const std::string mutexName = app.Title + " - Orvel";
    // Held until the main window is gone, when this scope ends.
    const pg::ui::UniqueKernel mutex(CreateMutexA(nullptr, TRUE, mutexName.c_str()));
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        pg::shell::ActivatePreviousInstance(pg::MainWindowClass);
        return 0;
    }

    pg::ui::InitControls();
    // The program's own picture; it lives as long as the process.
    pg::ui::UniqueIcon appIcon = pg::MakeApplicationIcon();
    app.Icon =
        appIcon ? appIcon.Get() : LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    if (pg::IsQuietStart(CommandLineParams()))
        app.ShowMainForm = false;

    int code = 0;
    try {
        // The settings in force, loaded by the window as it is created.
        pg::TOptions settings;
        pg::MainWindowDeps deps;
        deps.settings = &settings;
        pg::TfMain_Pulsegauge mainForm(deps);
        app.MainForm = &mainForm;
        mainForm.Create();
        code = app.Run();
    } catch (const std::exception& e) {
        // Nothing to run without a main window; say why instead of vanishing.
        app.MainForm = nullptr;
        pg::ui::ShowErrorText(nullptr, e.what());
        code = 1;
    }
    return code;
}
