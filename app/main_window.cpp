#include "app/main_window.h"

#include "shell/application.h"

namespace pg {

TfMain_Pulsegauge::TfMain_Pulsegauge() {
    DesignedConstraints.minWidth = 500; // scaled to the screen by the base form
}

void TfMain_Pulsegauge::FormCreate() {
    TNotifyIconForm::FormCreate();
    SetCaption(pg::shell::App().Title);
    SetClientSize(742, 454);
}

} // namespace pg
