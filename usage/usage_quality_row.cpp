// The Usage window's latency and loss row under its chart: the period's
// mean round trip and loss per day (per month in a year) in the chart's bar
// columns, its two scale labels, and the hint of the bar under the pointer.
#include "usage/usage_form.h"

#include "core/quality/quality_strip.h"
#include "core/usage/usage_chart.h"
#include "ui/graph_labels.h"
#include "ui/locale.h"
#include "ui/theme.h"

#include <cstring>

namespace pg::usage {

void UsageForm::DrawQualityRow() {
    if (!imgQuality)
        return;
    const GraphPalette& colours = ui::CurrentTheme().Graph;
    imgQuality->Resize(ui::ColorRefOf(colours.Background));
    ui::Bitmap& canvas = imgQuality->Canvas();
    DrawQualityStrip(qualityPixels_, colours, canvas.Width(), canvas.Height(), qualityTable_.Bars,
                     barsLeft_);
    if (canvas.Pixels() && qualityPixels_.Width() == canvas.Width() &&
        qualityPixels_.Height() <= canvas.Height())
        std::memcpy(canvas.Pixels(), qualityPixels_.Data(),
                    static_cast<std::size_t>(canvas.Width()) * qualityPixels_.Height() *
                        sizeof(Pixel));
    if (const HDC dc = canvas.Dc()) {
        GdiFlush();
        // Each half's top value at its top left, where no bar goes.
        const ui::GraphLabelPen pen(dc, LabelFont());
        const QualityStripHalves halves = QualityStripHalvesOf(canvas.Height());
        pen.TextAt(ui::kGraphLabelMargin, 0, roundTripLabel_);
        pen.TextAt(ui::kGraphLabelMargin, halves.LowerTop, lossLabel_);
    }
    qualityHintBar_ = -2;
    ShowQualityHint(-1);
    imgQuality->Repaint();
}

void UsageForm::ShowQualityHint(int bar) {
    // Days and months still to come have no figures to tell.
    if (bar >= UsageBarsUpTo(period_, today_()))
        bar = -1;
    if (bar == qualityHintBar_)
        return;
    qualityHintBar_ = bar;
    std::string hint;
    if (bar >= 0 && static_cast<std::size_t>(bar) < qualityTable_.Bars.size())
        hint = (period_.IsYear() ? PeriodCaption({period_.Year, bar + 1})
                                 : DateText({period_.Year, period_.Month, bar + 1})) +
               "\r" +
               QualityHintLines(qualityTable_.Bars[static_cast<std::size_t>(bar)],
                                ui::UserDecimalSeparator());
    if (imgQuality->Hint() != hint)
        imgQuality->SetHint(hint);
}

} // namespace pg::usage
