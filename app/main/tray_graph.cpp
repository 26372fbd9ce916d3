// The notification icon as a live graph of one adapter's received or sent
// data, with a tool tip naming the adapter and the highest value shown.
#include "app/main_window.h"
#include "shell/application.h"

#include <utility>

namespace pg {

void TfMain_Pulsegauge::UpdateTrayGraph() {
    if (!actShowGraphInTaskbar->Checked() || Options.TaskbarGraphIndex < 0)
        return;
    // One icon per redraw, handed over to the notification icon, which frees
    // the one before.
    ui::UniqueIcon icon = painter_.DrawTrayGraph(store_, Options.TaskbarGraphIndex,
                                                 BaseGraphRequest(), shell::App().Title, toolTip_);
    if (!icon)
        return;
    // The hint first, then the whole tip: the shell sees both, in this order.
    trayHint_ = painter_.Result().Hint;
    NotifyIcon.SetToolTip(trayHint_);
    NotifyIcon.SetToolTip(toolTip_);
    NotifyIcon.SetIcon(std::move(icon));
}

} // namespace pg
