// The main window's part in the usage history and the connection quality
// record beside it: reading them at the start, counting every tick, writing
// them on time, the status bar's "Today:" part and the Usage window.
#include "app/main_window.h"
#include "core/usage/usage_table.h"
#include "shell/application.h"
#include "ui/error_box.h"
#include "ui/event_log.h"
#include "ui/locale.h"

namespace pg {

namespace {

// Two files' failures in one box: a folder that cannot be written fails both.
std::string Joined(std::string first, const std::string& second) {
    if (!first.empty() && !second.empty())
        first += "\r\n\r\n";
    return first + second;
}

// A day count that cannot be converted gives the default date instead of a partly filled one.
UsageDate TodayOf(Clock& clock) {
    UsageDate d;
    if (!DateOfDayCount(clock.NowDayCount(), d))
        d = {};
    return d;
}

} // namespace

void TfMain_Pulsegauge::StartUsage() {
    CivilDateTime now;
    if (!DayCountToCivil(clock_.NowDayCount(), now))
        now = {};
    const std::string failure = Joined(usage_.Load(now), qualityRecord_.Load(now));
    if (!failure.empty())
        ShowError(failure);
    todayText_.reserve(32);
    todayNext_.reserve(32);
}

// Must follow the sampler's Tick or Reset, since it counts the increments which that call left
// behind.
void TfMain_Pulsegauge::CountUsage() {
    usage_.Recorder().Count(store_.InterfaceTable, adapters_, sampler_.TickIncrements(),
                            clock_.NowDayCount());
}

void TfMain_Pulsegauge::UpdateTodayText() {
    if (!StatusBar || StatusBar->PanelCount() < 3)
        return;
    const UsageDate today = TodayOf(clock_);
    const IfTable& table = store_.InterfaceTable;
    uint64_t bytes = 0;
    for (const auto& panel : panels_) {
        for (uint32_t i = 0; i < table.dwNumEntries && i < table.rows.size(); ++i) {
            if (table.Row(i).dwIndex != panel->IfIndex())
                continue;
            // A loopback with a panel of its own counts as little as in the totals.
            const auto adapter = usage_.Recorder().AdapterOfRow(i);
            if (adapter && !usage_.History().Adapters()[*adapter].Loopback)
                bytes = SaturatingAdd(bytes, usage_.History().OnDay(*adapter, today).Total());
            break;
        }
    }
    // Every tick, for the tip; the status bar hears of it when it changed.
    AssignTodayText(todayNext_, bytes, ui::UserDecimalSeparator());
    if (todayNext_ == todayText_)
        return;
    todayText_.swap(todayNext_);
    StatusBar->SetPanelText(2, todayText_);
}

void TfMain_Pulsegauge::SaveUsage(const settings::FailureReport& report, usage::SaveMoment moment) {
    const std::string failure = Joined(usage_.Save(moment), qualityRecord_.Save(moment));
    if (!failure.empty() && report)
        report(failure);
}

void TfMain_Pulsegauge::SaveUsageBeforeSleep() {
    const std::string failure = Joined(usage_.SaveQuietly(), qualityRecord_.SaveQuietly());
    if (!failure.empty())
        ui::LogErrorEvent(shell::App().Title, failure);
}

void TfMain_Pulsegauge::actShowUsageExecute() {
    if (!usageForm_) {
        usageForm_ = std::make_unique<usage::UsageForm>(
            usage_.History(), [this] { return TodayOf(clock_); }, &qualityRecord_.History());
        usageForm_->DailyCapOfMonth = [this](int year, int month) {
            return DailyCapOf(options_, year, month);
        };
        usageForm_->Create(options_, shell::App().Icon, shell::App().Title);
    }
    usageForm_->ShowUsage();
}

} // namespace pg
