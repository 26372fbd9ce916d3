// The notification icon's tool tip, what hovering the icon tells: the rates
// of the adapters shown, Today's volume and the data cap's period, or with
// the icon graph on the graph's adapter, its highest value and its rates.
// It follows every tick, shown or hidden; the shell hears of it only when
// its text changed, and while nobody can read it at most every 10 s
// (TNotifyIcon::SetLiveToolTip).
#include "app/main_window.h"
#include "core/graph/graph_text.h"
#include "core/graph/tray_graph.h"
#include "core/quality/quality_texts.h"
#include "core/shell/notify_rules.h"
#include "core/text/tray_tip_texts.h"
#include "core/traffic/row_search.h"
#include "shell/application.h"
#include "shell/notify_icon.h"
#include "ui/locale.h"

namespace pg {

namespace {

std::size_t TipLength() {
    return MaxToolTipLength(shell::NotifyIconMajorVersion());
}

// Room for the longest tip and its parts, so that a tick allocates nothing
// whatever the figures (reserving what is there already does nothing).
constexpr std::size_t kTipCapacity = 224;

} // namespace

void TfMain_Pulsegauge::ComposePlainToolTip(std::string& out) const {
    out.reserve(kTipCapacity);
    PlainTip tip{.Title = shell::App().Title,
                 .AnyShown = !panels_.empty(),
                 .Today = todayText_,
                 .Quality = qualityLine_,
                 .Count = countLine_,
                 .Cap = capLine_,
                 .DecimalSep = ui::UserDecimalSeparator(),
                 .Bits = options_.ShowRatesInBits};
    // The rates the panels show, of the adapters shown only.
    for (const auto& panel : panels_) {
        const int row = RowOf(store_.InterfaceTable, panel->IfIndex());
        if (row < 0 || static_cast<std::size_t>(row) >= store_.SampledSlots())
            continue;
        const TAdapterStats& stats = store_.AdapterStats[static_cast<std::size_t>(row)];
        tip.Received = SaturatingAdd(tip.Received, stats.RateIn);
        tip.Sent = SaturatingAdd(tip.Sent, stats.RateOut);
    }
    AssignPlainTip(out, tip, TipLength());
}

void TfMain_Pulsegauge::ComposeTrayToolTip(std::string& out) {
    const TrayGraphSelection sel = DecodeTaskbarGraphIndex(options_.TaskbarGraphIndex);
    const std::size_t slot = static_cast<std::size_t>(sel.Slot);
    const IfTable& table = store_.InterfaceTable;
    const bool hasRow = slot < table.dwNumEntries && slot < table.rows.size();
    out.reserve(kTipCapacity);
    trayLines_.reserve(kTipCapacity);
    trayLines_.clear();
    if (slot < store_.SampledSlots()) {
        const TAdapterStats& stats = store_.AdapterStats[slot];
        AppendRatesLine(trayLines_, stats.RateIn, stats.RateOut, ui::UserDecimalSeparator(),
                        options_.ShowRatesInBits);
    }
    if (!qualityLine_.empty()) {
        if (!trayLines_.empty())
            trayLines_ += '\r';
        trayLines_ += qualityLine_;
    }
    if (!capLine_.empty()) {
        if (!trayLines_.empty())
            trayLines_ += '\r';
        trayLines_ += capLine_;
    }
    // The description gives way first, then the lines from the last on.
    BuildTrayToolTip(out, shell::App().Title,
                     hasRow ? &table.Row(static_cast<uint32_t>(slot)) : nullptr, trayHint_,
                     TipLength(), trayLines_);
    FitTipLines(out, TipLength());
}

void TfMain_Pulsegauge::UpdateToolTip() {
    if (const EchoProbe* probe = TipProbe())
        AssignQualityLine(qualityLine_, probe->Meter().Now(clock_.MonotonicMs()));
    else
        qualityLine_.clear();
    if (TrayGraphShown()) {
        // The graph's own redraw writes its first tip; until then there is
        // no highest value to tell.
        if (trayHintIndex_ != options_.TaskbarGraphIndex)
            return;
        ComposeTrayToolTip(tipNext_);
    } else {
        ComposePlainToolTip(tipNext_);
    }
    const std::uint64_t now = clock_.MonotonicMs();
    if (tipNext_ == NotifyIcon.ToolTip()) {
        NotifyIcon.KeepLiveToolTip(now);
        return;
    }
    // A new tip alone leaves the graph's picture as it was handed over.
    const bool graphCurrent = NotifyIcon.Assignments() == trayAssignments_;
    NotifyIcon.SetLiveToolTip(tipNext_, now);
    if (graphCurrent)
        trayAssignments_ = NotifyIcon.Assignments();
}

} // namespace pg
