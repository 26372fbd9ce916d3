// The main window's part in connection quality: the probes follow the
// adapters shown, every tick reads their answers and sends the next requests
// (shown or hidden), and an outage is told by a balloon as it begins and as
// it ends.
#include "app/main_window.h"
#include "core/common/datetime.h"
#include "core/graph/tray_graph.h"
#include "core/quality/default_route_probe.h"
#include "core/quality/quality_targets.h"
#include "core/quality/quality_texts.h"
#include "core/traffic/row_search.h"
#include "core/usage/usage_date.h"
#include "shell/application.h"
#include "ui/messages.h"

#include <algorithm>
#include <optional>

namespace pg {

QualityHost TfMain_Pulsegauge::QualityHostNow() const {
    const std::string& host = options_.QualityHost;
    // An address is its own; a name's comes from the resolver.
    if (IsIpv4Text(host) || IsIpv6Text(host))
        return {.Name = host, .Address = host, .V6 = IsIpv6Text(host)};
    return {.Name = host, .Address = hostAddress_, .V6 = hostV6_};
}

bool TfMain_Pulsegauge::Measuring() const {
    return options_.MeasureLatency && deps_.quality;
}

bool TfMain_Pulsegauge::HasQualityTarget(const AdapterInfo& adapter) const {
    return Measuring() && EchoTargetOf(adapter, QualityHostNow()).has_value();
}

void TfMain_Pulsegauge::SetQualityTargets() {
    if (!Measuring()) {
        quality_.SetTargets({});
        return;
    }
    const std::vector<EchoTarget> targets =
        QualityTargets(adapters_, options_.VisibleAdapters, QualityHostNow());
    quality_.SetTargets(targets);
}

void TfMain_Pulsegauge::UpdateQualityLines() {
    const uint64_t now = clock_.MonotonicMs();
    for (auto& p : panels_)
        p->Refresh({.quality = true, .probe = quality_.Find(p->IfIndex()), .nowMs = now});
}

void TfMain_Pulsegauge::MeasureQuality(uint32_t seconds) {
    const uint64_t now = clock_.MonotonicMs();
    quality_.Tick(now, *this, seconds);
    const std::string& host = options_.QualityHost;
    if (!Measuring() || host.empty() || IsIpv4Text(host) || IsIpv6Text(host))
        return;
    resolver_.Ask(host, now);
    std::string address;
    bool v6 = false;
    if (!resolver_.Take(address, v6) || (address == hostAddress_ && v6 == hostV6_))
        return;
    // The host moved (or was found): the probes ask the new address, and the
    // panels get or lose their lines at the rebuild.
    hostAddress_ = address;
    hostV6_ = v6;
    SetQualityTargets();
    PostMessageA(Handle(), ui::WM_REBUILD_ADAPTERS, 0, 0);
}

std::optional<uint32_t> TfMain_Pulsegauge::QualityAdapterOf(uint32_t ifIndex) {
    // Known by the usage history's name for the adapter of its row, so that
    // the Usage window finds both records under one adapter.
    const int row = RowOf(store_.InterfaceTable, ifIndex);
    if (row < 0)
        return std::nullopt;
    const std::optional<uint32_t> used = usage_.Recorder().AdapterOfRow(static_cast<size_t>(row));
    if (!used || *used >= usage_.History().Adapters().size())
        return std::nullopt;
    const UsageAdapter& a = usage_.History().Adapters()[*used];
    return qualityRecord_.History().AdapterNumber(a.Name, a.Description);
}

void TfMain_Pulsegauge::OnRequest(const EchoTarget& target, bool answered, uint32_t rttMs) {
    UsageDate today;
    const std::optional<uint32_t> adapter = QualityAdapterOf(target.IfIndex);
    if (adapter && DateOfDayCount(clock_.NowDayCount(), today))
        qualityRecord_.History().OnRequest(*adapter, today, answered, rttMs);
}

void TfMain_Pulsegauge::OnOutage(const EchoTarget& target, const OutageEvent& event) {
    const QualityTarget who{target.Adapter, target.Host, target.Address};
    const auto warned = std::find(warnedOutages_.begin(), warnedOutages_.end(), target.IfIndex);
    // The moment it went silent, on the wall clock.
    const uint64_t now = clock_.MonotonicMs();
    const double began =
        clock_.NowDayCount() - static_cast<double>(now - std::min(now, event.StartMs)) / 86400000.0;
    if (event.What == OutageEvent::Kind::Ended) {
        // Kept whole on the day it began.
        UsageDate day;
        const std::optional<uint32_t> adapter = QualityAdapterOf(target.IfIndex);
        if (adapter && DateOfDayCount(began, day))
            qualityRecord_.History().OnOutage(*adapter, day, event.Seconds);
    }
    if (event.What == OutageEvent::Kind::Began) {
        if (!options_.WarnConnectionDrops)
            return;
        CivilDateTime since;
        if (!DayCountToCivil(began, since))
            return;
        AssignOutageBegan(balloonText_, who, since);
        if (warned == warnedOutages_.end())
            warnedOutages_.push_back(target.IfIndex);
    } else {
        // The end of an outage whose beginning was told, while warnings are on.
        if (warned == warnedOutages_.end())
            return;
        warnedOutages_.erase(warned);
        if (!options_.WarnConnectionDrops)
            return;
        AssignOutageEnded(balloonText_, who, event.Seconds);
    }
    NotifyIcon.ShowBalloon(shell::App().Title, balloonText_, shell::BalloonIcon::Warning);
}

const EchoProbe* TfMain_Pulsegauge::TipProbe() const {
    if (TrayGraphShown()) {
        const TrayGraphSelection sel = DecodeTaskbarGraphIndex(options_.TaskbarGraphIndex);
        const auto slot = static_cast<uint32_t>(sel.Slot);
        const IfTable& table = store_.InterfaceTable;
        if (slot >= table.dwNumEntries || slot >= table.rows.size())
            return nullptr;
        return quality_.Find(table.Row(slot).dwIndex);
    }
    return DefaultRouteProbe(quality_.Probes(), defaultRoutes_);
}

} // namespace pg
