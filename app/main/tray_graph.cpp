// The notification icon as a live graph of one adapter's received or sent
// data, with a tool tip naming the adapter, the highest value shown and the
// adapter's rates (app/main/tray_tip.cpp).
#include "app/main_window.h"
#include "core/shell/notify_rules.h"
#include "shell/application.h"
#include "shell/notify_icon.h"
#include "ui/system_metrics.h"

#include <utility>

namespace pg {

bool TfMain_Pulsegauge::ReadTrayIconSide() {
    // GetSystemMetrics answers at the resolution the program started with,
    // which a change of the primary screen's scale does not move.
    const int side = ui::SystemMetric(SM_CXSMICON, Dpi());
    const bool changed = side != trayIconSide_;
    trayIconSide_ = side;
    return changed;
}

void TfMain_Pulsegauge::TrayIconMetricsChanged() {
    // An icon of the new size at once, not at the next redraw up to 40 s away.
    if (ReadTrayIconSide())
        UpdateTrayGraph();
}

void TfMain_Pulsegauge::UpdateTrayGraph() {
    if (!TrayGraphShown())
        return;
    if (trayIconSide_ == 0)
        ReadTrayIconSide();
    const TrayLimits limits{TrayGraphSize(trayIconSide_),
                            MaxToolTipLength(shell::NotifyIconMajorVersion())};
    if (!painter_.DrawTrayGraph(store_, options_.TaskbarGraphIndex, BaseGraphRequest(),
                                shell::App().Title, limits, toolTip_))
        return;
    // The highest value shown stays in the tip until the next redraw, while
    // the rates beside it follow every tick.
    trayHint_.reserve(64);
    trayHint_.assign(painter_.Result().Hint);
    trayHintIndex_ = options_.TaskbarGraphIndex;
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
