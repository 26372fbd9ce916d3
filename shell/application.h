#pragma once
// What the program as a whole knows about itself: its title and icon, the
// main form, and whether the start shows that form.
#include <windows.h>

#include <string>

namespace pg::shell {

class TNotifyIconForm;

struct Application {
    std::string Title;
    HICON Icon = nullptr; // shared, not owned
    bool ShowMainForm = true;
    TNotifyIconForm* MainForm = nullptr;

    // Shows the main form unless ShowMainForm is false, then runs the message
    // loop until Terminate or the main form's window is destroyed.
    int Run();
    void Terminate() { PostQuitMessage(0); }
};

Application& App();

} // namespace pg::shell
