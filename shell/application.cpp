/*
 * Holds the single Application object and runs the message loop, showing the main form first if
 * wanted.
 */
#include "shell/application.h"

#include "shell/notify_icon_form.h"
#include "ui/app.h"

namespace pg::shell {

Application& App() {
    static Application app;
    return app;
}

int Application::Run() {
    if (MainForm && ShowMainForm)
        MainForm->Show();
    return pg::ui::RunMessageLoop();
}

} // namespace pg::shell
