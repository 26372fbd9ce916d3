#include "app/main_window.h"

#include "shell/application.h"

namespace pg {

TfMain_Pulsegauge::TfMain_Pulsegauge() {
    Constraints.MinWidth = 500;
}

void TfMain_Pulsegauge::FormCreate() {
    TNotifyIconForm::FormCreate();
    SetWindowTextA(Handle(), pg::shell::App().Title.c_str());
    // Designed client size: 742 x 454.
    RECT r{0, 0, 742, 454};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrA(Handle(), GWL_STYLE)), FALSE, 0);
    SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace pg
