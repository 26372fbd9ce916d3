#pragma once
// The Usage window: a choice of adapter and period, the period's bar chart
// with the latency and loss row under it, the list of its days or months
// with their totals and connection quality, and the export of the period or
// the whole history as CSV. One modeless window, hidden by its
// close box; its place is kept in the settings.
#include "core/datacap/cap_chart.h"
#include "core/graph/pixel_buffer.h"
#include "core/quality/quality_day.h"
#include "core/quality/quality_table.h"
#include "core/settings/options.h"
#include "core/usage/usage_history.h"
#include "core/usage/usage_table.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/graph_labels.h"
#include "ui/handle.h"
#include "ui/layout.h"
#include "ui/list_view.h"
#include "ui/status_bar.h"
#include "ui/timer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pg::usage {

inline constexpr char UsageFormClass[] = "TfUsage_Pulsegauge";

class UsageForm : public ui::Form {
  public:
    // `today` gives the local date at the moment it is asked; `quality`, the
    // connection quality record kept beside the history (none: empty).
    UsageForm(const UsageHistory& history, std::function<UsageDate()> today,
              const QualityHistory* quality = nullptr);

    // Creates the window (hidden) at the place `options` keep, or centred,
    // captioned "Usage - " and the program's title.
    void Create(const TOptions& options, HICON icon, const std::string& appTitle);
    // Shows the window on this month (the first time) and brings it forward.
    void ShowUsage();
    // Reads the history again into chart and list (done every few seconds while shown).
    void Refresh();
    // Keeps the window's place (its normal one while minimised) and the folder
    // of the last export in `options` (when it has a window).
    void StorePlacement(TOptions& options) const;

    UsagePeriod Period() const { return period_; }
    void SetPeriod(UsagePeriod p);
    // The adapter chosen (its name; empty: all adapters).
    std::string AdapterName() const;

    // Writes the period shown (or, with "Whole history" checked, everything)
    // to `path` as CSV; the failure's text, or empty.
    std::string ExportTo(const std::string& path) const;
    // Asks for the export's file (the Save As dialog), offering the name in
    // `path` in `folder`; false when cancelled. Tests replace it.
    std::function<bool(HWND owner, const std::string& folder, std::string& path)> AskExportPath;
    // Where the next export is offered: the last export's folder, or Documents.
    std::string ExportFolder() const;

    ui::ComboBox* cbAdapter = nullptr;
    ui::ComboBox* cbPeriodKind = nullptr; // "Month", "Year"
    ui::Button* btnPrevious = nullptr;
    ui::Button* btnNext = nullptr;
    ui::Button* btnThisMonth = nullptr;
    ui::Label* lblPeriod = nullptr;
    ui::Image* imgChart = nullptr;
    ui::Image* imgQuality = nullptr; // the latency and loss row under the chart
    ui::Label* lblQuality = nullptr; // the period's latency, loss and outages
    ui::ListView* lvUsage = nullptr;
    ui::Image* imgReceived = nullptr; // the legend: a swatch of each colour and its name
    ui::Label* lblReceived = nullptr;
    ui::Image* imgSent = nullptr;
    ui::Label* lblSent = nullptr;
    ui::CheckBox* chkWholeHistory = nullptr;
    ui::Button* btnExport = nullptr;
    ui::StatusBar* sbStatus = nullptr; // where the last export went
    ui::Timer* RefreshTimer = nullptr; // while shown, reads the history again
    const std::string& ScaleLabel() const { return scaleLabel_; }
    // The chart's first column with bars: those before it hold the two labels.
    int BarsLeft() const { return barsLeft_; }
    // The chart's rows above its day numbers or month initials.
    int BarsHeight() const { return barsHeight_; }
    // Where the chart's scale labels (its top value and "0") were drawn.
    const ui::ScaleLabelRects& ScaleLabels() const { return scaleLabels_; }
    // The latency and loss row's scale labels: its highest mean round trip and loss.
    const std::string& RoundTripLabel() const { return roundTripLabel_; }
    const std::string& LossLabel() const { return lossLabel_; }
    // The data cap to mark on the chart of a month (nothing: no mark).
    std::function<std::optional<DailyCap>(int year, int month)> DailyCapOfMonth;

  protected:
    void ApplyDpi(int dpi) override;
    void ThemeChanged() override;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void CreateDesign();
    void Layout();
    void FillAdapters();
    void DrawChart();
    void DrawAxis(const ui::GraphLabelPen& pen, int barsHeight);
    void PaintSwatches();
    void ChartMouseMove(int x);
    void ShowHint(int bar);
    // The latency and loss row (usage/usage_quality_row.cpp).
    void DrawQualityRow();
    void ShowQualityHint(int bar);
    HGDIOBJ LabelFont() const;
    void ExportClick();
    void PeriodKindChange();

    const UsageHistory& history_;
    const QualityHistory* quality_;
    std::function<UsageDate()> today_;
    UsagePeriod period_;
    UsageDate shownOn_; // the day period_ was last shown, to follow the current period
    int lastMonth_ = 1;
    bool shownOnce_ = false;
    std::vector<std::string> adapterNames_; // by item, after "All adapters"
    std::size_t adaptersListed_ = 0;
    UsageTable table_;
    QualityTable qualityTable_;
    PixelBuffer pixels_;
    PixelBuffer qualityPixels_;
    std::string roundTripLabel_, lossLabel_;
    int qualityHintBar_ = -2;
    std::string scaleLabel_;
    std::string capHint_; // the cap line's, or empty
    int barsLeft_ = 0;
    int barsHeight_ = 0;
    ui::ScaleLabelRects scaleLabels_{};
    int hintBar_ = -2; // the bar whose hint the chart has; -1 none, -2 not set
    std::string exportFolder_;
    ui::FormLayout layout_{*this};
    std::unique_ptr<layout::Grid> top_; // the adapter's and the period's rows
    int topHeight_ = 0;                 // theirs, at the design's lengths
};

} // namespace pg::usage
