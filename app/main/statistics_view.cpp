// The refresh of the panels: statistics captions and hints, and the panel
// graphs. A steady refresh allocates nothing: the texts live in reused
// buffers, and a label or hint is written only when its text changed.
#include "app/main/label_text.h"
#include "app/main_window.h"
#include "core/quality/quality_texts.h"
#include "core/traffic/row_search.h"
#include "ui/locale.h"
#include "ui/theme.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pg {

void WriteLabel(ui::Label& label, const std::string& text) {
    char current[512];
    const int n = GetWindowTextA(label.Handle(), current, sizeof current);
    if (static_cast<size_t>(n) == text.size() &&
        std::memcmp(current, text.data(), text.size()) == 0)
        return;
    label.SetText(text);
}

namespace {

void WriteHint(ui::Control& control, const std::string& hint) {
    if (control.Hint() != hint)
        control.SetHint(hint);
}

} // namespace

GraphRequest TfMain_Pulsegauge::BaseGraphRequest() const {
    GraphRequest r;
    r.Colours = ui::CurrentTheme().Graph;
    r.PeriodSeconds = store_.PeriodSeconds();
    r.MinimumRange = static_cast<uint32_t>(options_.GraphMinimumRange);
    r.DecimalSeparator = ui::UserDecimalSeparator();
    r.Detailed = Detailed();
    r.Counters64 = store_.InterfaceTable.Counters64;
    r.Bits = options_.ShowRatesInBits;
    return r;
}

void TfMain_Pulsegauge::UpdateStatisticsView() {
    if (!Visible())
        return;
    startTimeText_.clear();
    ui::AppendDateTimeText(startTimeText_, store_.StartTime);
    const char sep = ui::UserDecimalSeparator();
    for (auto& p : panels_) {
        app::AdapterPanel& panel = *p;
        // Found by interface index: a panel whose interface left the table
        // keeps its texts, and one whose row moved follows it.
        const int row = RowOf(store_.InterfaceTable, panel.IfIndex());
        if (row < 0 || static_cast<size_t>(row) >= store_.SampledSlots())
            continue;
        const size_t slot = static_cast<size_t>(row);
        const TAdapterStats& stats = store_.AdapterStats[slot];
        // A row that came after the reset has statistics since its own start.
        std::string_view since = startTimeText_;
        if (stats.StartTime != store_.StartTime) {
            rowStartTimeText_.clear();
            ui::AppendDateTimeText(rowStartTimeText_, stats.StartTime);
            since = rowStartTimeText_;
        }
        texts_.Update({stats, store_.History.At(0, slot), store_.RefreshPeriod, sep, since,
                       options_.ShowRatesInBits});
        panel.Refresh({.statistics = &texts_});
        if (panel.Graph())
            PaintPanelGraph(panel, slot);
    }
}

void TfMain_Pulsegauge::UpdateLinkLines() {
    // A cable pulled or a wireless link lost shows at once, without a rebuild.
    const char sep = ui::UserDecimalSeparator();
    static constexpr std::array<uint8_t, 16> kNoGuid{};
    const IfTable& table = store_.InterfaceTable;
    for (auto& p : panels_) {
        app::AdapterPanel& panel = *p;
        int row = RowOf(table, panel.IfIndex());
        // Its adapter back under another index (plugged again, a VPN
        // connected again): the panel follows it, and so do its figures.
        if (row < 0 && panel.Guid() != kNoGuid) {
            const uint32_t rows =
                std::min<uint32_t>(table.dwNumEntries, static_cast<uint32_t>(table.rows.size()));
            for (uint32_t i = 0; i < rows && row < 0; ++i) {
                if (table.Row(i).InterfaceGuid == panel.Guid()) {
                    row = static_cast<int>(i);
                    panel.FollowIndex(table.Row(i).dwIndex);
                }
            }
        }
        if (row < 0)
            continue;
        panel.Refresh({.row = &table.Row(static_cast<uint32_t>(row)), .decimalSeparator = sep});
    }
}

void TfMain_Pulsegauge::PaintPanelGraph(app::AdapterPanel& panel, size_t slot) {
    ui::Image& image = *panel.Graph();
    RECT rc{};
    GetClientRect(image.Handle(), &rc);
    if (rc.right <= 0 || rc.bottom <= 0)
        return;
    // A resized window brings a new picture size; otherwise the picture is reused.
    if (image.Canvas().Width() != rc.right || image.Canvas().Height() != rc.bottom)
        image.Resize(ui::ColorRefOf(ui::CurrentTheme().Graph.Background));
    if (!image.Canvas().Dc())
        return;
    GraphRequest request = BaseGraphRequest();
    request.Width = rc.right;
    request.Height = rc.bottom;
    request.GraphStep = 5;
    const EchoProbe* probe = quality_.Find(panel.IfIndex());
    request.Silence = probe ? &probe->Silence() : nullptr;
    const GraphResult& result =
        painter_.PaintAdapterGraph(image.Canvas().Dc(), store_.History, slot, request);
    image.Repaint();
    if (!probe) {
        WriteHint(image, result.Hint);
        return;
    }
    // A measured adapter's graph tells the latency of its last column too.
    if (graphHint_.capacity() < 256)
        graphHint_.reserve(256);
    graphHint_ = result.Hint;
    const uint64_t seconds = request.PeriodSeconds ? request.PeriodSeconds : 1;
    AppendColumnLatency(graphHint_, probe->Meter().Over(clock_.MonotonicMs(), seconds * 1000));
    WriteHint(image, graphHint_);
}

} // namespace pg
