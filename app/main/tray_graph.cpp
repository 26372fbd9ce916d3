// The notification icon as a live graph of one adapter's received or sent
// data, with a tool tip naming the adapter, the highest value shown and the
// adapter's rates (app/main/tray_tip.cpp).
#include "app/main_window.h"
#include "core/shell/notify_rules.h"
#include "shell/application.h"
#include "shell/notify_icon.h"

#include <utility>

namespace pg {

namespace {
// The notification area's small-icon size is that of the system's resolution,
// which the shell draws at; read at each redraw, it follows a change of it.
TrayLimits TrayLimitsNow() {
    return {TrayGraphSize(GetSystemMetrics(SM_CXSMICON)),
            MaxToolTipLength(shell::NotifyIconMajorVersion())};
}
} // namespace

void TfMain_Pulsegauge::UpdateTrayGraph() {
    if (!actShowGraphInTaskbar->Checked() || Options.TaskbarGraphIndex < 0)
        return;
    if (!painter_.DrawTrayGraph(store_, Options.TaskbarGraphIndex, BaseGraphRequest(),
                                shell::App().Title, TrayLimitsNow(), toolTip_))
        return;
    // The highest value shown stays in the tip until the next redraw, while
    // the rates beside it follow every tick.
    trayHint_.reserve(64);
    trayHint_.assign(painter_.Result().Hint);
    trayHintIndex_ = Options.TaskbarGraphIndex;
    ComposeTrayToolTip(toolTip_);
    // Each shell call costs the shell a redraw of its icon: a redraw that
    // changes neither picture nor tip since the last one makes none.
    const PixelBuffer& picture = painter_.Canvas().Pixels();
    if (NotifyIcon.Assignments() == trayAssignments_ && picture.SamePicture(trayPicture_) &&
        NotifyIcon.ToolTip() == toolTip_)
        return;
    // One icon per redraw, handed over to the notification icon (which frees
    // the one before) together with the whole tip: one shell call.
    ui::UniqueIcon icon = app::CreateGraphIcon(picture);
    if (!icon)
        return;
    NotifyIcon.SetIconAndToolTip(std::move(icon), toolTip_);
    trayPicture_.CopyFrom(picture);
    trayAssignments_ = NotifyIcon.Assignments();
}

} // namespace pg
