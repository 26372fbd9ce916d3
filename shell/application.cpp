#include "shell/application.h"

#include "shell/notify_icon_form.h"

namespace pg::shell {

Application& App() {
    static Application app;
    return app;
}

int Application::Run() {
    if (MainForm && ShowMainForm)
        MainForm->Show();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

} // namespace pg::shell
