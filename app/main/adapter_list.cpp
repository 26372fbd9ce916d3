// The adapter-list build: caption from the network parameters, the interface
// table, one panel per visible adapter, the window's size and place, the
// status bar and the notification icon's tool tip.
#include "app/main/window_height.h"
#include "app/main_window.h"
#include "core/text/trimmed.h"
#include "core/traffic/row_search.h"
#include "shell/application.h"
#include "shell/usual_functions.h"
#include "ui/app.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/monitor.h"
#include "ui/system_metrics.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pg {

void TfMain_Pulsegauge::BuildAdapterList(bool FullRefresh) {
    if (building_) {
        // Reached from inside a running build: run it once that one is done.
        deferred_.push_back({ui::WM_REBUILD_ADAPTERS, 0, 0});
        return;
    }
    if (IsIconic(Handle())) {
        // A minimised window's client area is empty: panels laid out in it
        // would come back without their widths. The restore builds them.
        buildWhenRestored_ = true;
        fullRefreshWhenRestored_ = fullRefreshWhenRestored_ || FullRefresh;
        return;
    }
    building_ = true;
    try {
        RunBuild(FullRefresh);
        // The adapter records may have changed; the panels shown are known
        // to the usage history before they carry anything.
        usage_.Recorder().AdaptersChanged();
        usage_.Recorder().Match(store_.InterfaceTable, adapters_);
        SetQualityTargets();
        UpdateTodayText();
        UpdateToolTip();
    } catch (const std::exception& e) {
        FreeAdapterPanels();
        ShowError(e.what());
    }
    building_ = false;
    // What waited for the build runs now, in the order it arrived.
    std::vector<DeferredMessage> waiting;
    waiting.swap(deferred_);
    for (const DeferredMessage& m : waiting)
        PostMessageA(Handle(), m.msg, m.wp, m.lp);
}

void TfMain_Pulsegauge::SetCaptionFromNetworkParams() {
    std::string caption = shell::App().Title;
    SetCaption(caption);
    if (ip_.GetNetworkParams(params_) != kErrorSuccess)
        return;
    caption += " - ";
    caption += params_.HostName;
    if (!Trimmed(params_.DomainName).empty()) {
        caption += '.';
        caption += params_.DomainName;
    }
    SetCaption(caption);
}

void TfMain_Pulsegauge::FreeAdapterPanels() {
    for (auto& panel : panels_)
        panel->Free();
    panels_.clear();
    // What a build that failed half-way left: last to first; freeing a panel
    // takes its children out of the list, so the search starts again at the
    // new end.
    for (;;) {
        ui::Component* doomed = nullptr;
        const auto& comps = Components();
        for (size_t i = comps.size(); i-- > 0 && !doomed;) {
            auto* c = ui::As<ui::Control>(comps[i].get());
            if (c && ScrollBox && c->ParentHandle() == ScrollBox->Handle() &&
                (c->GetKind() == ui::Kind::RadioButton || c->GetKind() == ui::Kind::GroupBox))
                doomed = c;
        }
        if (!doomed)
            break;
        Free(*doomed);
    }
    // Also after a build that failed with automatic scrolling off.
    if (ScrollBox)
        ScrollBox->SetAutoScroll(true);
}

void TfMain_Pulsegauge::RunBuild(bool fullRefresh) {
    // Where the user has the window now: the build resizes it on the way.
    const RECT before = ui::NormalWindowRect(Handle());
    // Only the refresh command centres again, and a start with nothing
    // decided yet (below); a later build with an emptied list stays put.
    bool centre = fullRefresh;
    SetCaptionFromNetworkParams();
    if (noAdapterLabel_) {
        Free(*noAdapterLabel_);
        noAdapterLabel_ = nullptr;
    }

    IfTable& table = store_.InterfaceTable;
    std::string tableError;
    const uint32_t tableCode = ip_.GetIfTable(table);
    // The build works with the row count of its own read: ticks run inside
    // an error box and may replace the table meanwhile.
    const uint32_t rows = tableCode ? 0 : std::min<uint32_t>(table.dwNumEntries, table.rows.size());
    table.dwNumEntries = rows;
    if (tableCode) {
        tableError = ui::SystemErrorText(tableCode);
        ShowError(tableError);
        table.dwNumEntries = 0;
    }
    // Rows beyond the sampled ones get their history now, not at the next reset.
    if (table.dwNumEntries > store_.SampledSlots())
        Sampler::Fit(store_);

    std::vector<bool>& visible = options_.VisibleAdapters;
    if (visible.empty()) {
        fullRefresh = true;
        centre = centre || !started_;
    }
    if (fullRefresh)
        visible.assign(rows, false);

    const uint32_t infoError = ip_.GetAdaptersInfo(adapters_);
    // Read here, not on a tick: the tip's adapter follows the routes of the last build.
    if (ip_.GetDefaultRoutes(defaultRoutes_) != kErrorSuccess)
        defaultRoutes_.clear();
    size_t adapterCount = 0, hiddenCount = 0;
    if (infoError != kErrorSuccess || rows == 0) {
        if (infoError != kErrorSuccess)
            adapters_.clear();
        std::string text;
        if (infoError == kErrorNoData || infoError == kErrorNotSupported) {
            text = "(No network adapters found)";
        } else if (infoError != kErrorSuccess && rows > 0) {
            text = ui::SystemErrorText(infoError);
            ShowError(text);
        } else {
            text = tableError;
        }
        FreeAdapterPanels();
        ShowNoAdapterLabel(text);
    } else {
        std::vector<PanelPlan> plan;
        for (const AdapterInfo& adapter : adapters_) {
            const int rowIndex = RowOf(table, adapter.Index);
            const size_t position = adapterCount++;
            // An adapter beyond the stored flags is new since they were set: shown.
            if (position >= visible.size())
                visible.resize(position + 1, true);
            if (fullRefresh)
                visible[position] = true;
            if (!visible[position]) {
                ++hiddenCount;
                continue;
            }
            plan.push_back({&adapter, static_cast<int>(position), rowIndex});
        }
        // The range is computed once the window has its size, not for every
        // panel and selector as it comes.
        ScrollBox->SetAutoScroll(false);
        const int widest = WidestDescription(adapters_);
        columnGrowth_ = MeasureColumnGrowth();
        SettleWidth(widest);
        const int bottom = PlacePanels(plan);
        SizeWindow(bottom, !plan.empty(), widest);
    }
    WriteStatusBar(adapterCount, hiddenCount);
    PlaceWindow(centre, before);
    // Once, at the size the window has now (its resizes on the way did not).
    UpdateStatisticsView();
}

void TfMain_Pulsegauge::ShowNoAdapterLabel(const std::string& text) {
    noAdapterLabel_ = &Add<ui::Label>(Handle(), text, metrics_.HorzMargin, 2 * metrics_.VertMargin);
    // Below the tool bar, which covers the top of the client area.
    if (CoolBar && CoolBar->Visible())
        noAdapterLabel_->SetTop(CoolBar->Height() + 2 * metrics_.VertMargin);
    BringWindowToTop(noAdapterLabel_->Handle());
}

int TfMain_Pulsegauge::WidestDescription(const std::vector<AdapterInfo>& adapters) {
    ui::WindowDc dc(Handle());
    ui::SelectGuard font(dc.Get(), ui::MessageFont(Dpi(), true));
    int widest = 0;
    for (const AdapterInfo& a : adapters) {
        std::string_view d = Trimmed(a.Description);
        SIZE s{};
        GetTextExtentPoint32A(dc.Get(), d.data(), static_cast<int>(d.size()), &s);
        widest = std::max<int>(widest, s.cx);
    }
    return widest;
}

ColumnGrowth TfMain_Pulsegauge::MeasureColumnGrowth() {
    // The simple view's few lines keep their places.
    const HFONT font = ui::MessageFont(Dpi()), design = ui::Tahoma8(Dpi());
    if (!Detailed() || font == design)
        return {};
    ui::WindowDc dc(Handle());
    const auto width = [&dc](HFONT f, const char* text) {
        ui::SelectGuard select(dc.Get(), f);
        SIZE s{};
        GetTextExtentPoint32A(dc.Get(), text, static_cast<int>(strlen(text)), &s);
        return static_cast<int>(s.cx);
    };
    ColumnGrowth growth;
    for (PanelColumn c :
         {PanelColumn::Addresses, PanelColumn::Link, PanelColumn::Rates, PanelColumn::Totals})
        for (const char* text : WidestTexts(c)) {
            int& g = growth.byColumn[static_cast<size_t>(c)];
            g = std::max(g, width(font, text) - width(design, text));
        }
    return growth;
}

void TfMain_Pulsegauge::SettleWidth(int widest) {
    SetClientSize(4 * metrics_.HorzMargin + widest, ClientHeight());
    ui::SizeConstraints c = Constraints();
    c.minWidth = ClientWidth() > c.minWidth ? ClientWidth() : 0;
    c.minWidth = std::max(
        c.minWidth, (Detailed() ? metrics_.DetailedViewMinWidth : metrics_.SimpleViewMinWidth) +
                        columnGrowth_.Total());
    SetConstraints(c);
    // Width 0: the constraint brings the window to exactly its minimum.
    SetBounds(Left(), Top(), 0, Height());
    ui::ProcessMessages();
}

int TfMain_Pulsegauge::CapWindowHeight(int height) const {
    // Never taller than the space the monitor leaves beside a horizontal
    // taskbar, nor than the monitor's work area: the panels below scroll.
    const MONITORINFO mi = ui::MonitorInfoOf(Handle());
    RECT taskbar{};
    shell::GetTaskbarRect(taskbar);
    return std::min(height, MaxWindowHeight(mi.rcMonitor, mi.rcWork, taskbar));
}

void TfMain_Pulsegauge::SizeWindow(int lastBottom, bool anyPanel, int widest) {
    ui::SizeConstraints c = Constraints();
    c.minHeight = c.maxHeight = 0;
    SetConstraints(c);
    const int bar = CoolBar->Visible() ? CoolBar->Height() : 0;
    if (anyPanel) {
        SetClientSize(ClientWidth(), lastBottom + StatusBar->Height() + metrics_.VertMargin + bar);
        const int capped = CapWindowHeight(Height());
        if (capped != Height())
            SetBounds(Left(), Top(), Width(), capped);
        c.minHeight = c.maxHeight = Height();
        SetConstraints(c);
        SetClientSize(4 * metrics_.HorzMargin + widest, ClientHeight());
    } else {
        SetClientSize(0, StatusBar->Height() + bar);
    }
    ScrollBox->SetAutoScroll(true);
    RECT rc{};
    GetClientRect(ScrollBox->Handle(), &rc);
    if (ScrollBox->ContentHeight() > rc.bottom) {
        // The scroll bar of the window's own screen, which may not be the primary one.
        const int w = Width() + ui::SystemMetric(SM_CXVSCROLL, Dpi());
        if (c.maxWidth && c.maxWidth < w)
            c.maxWidth = w;
        // Never narrower than the panels and the bar beside them, also when
        // a later placement gives the window back an older width.
        c.minWidth = std::max(c.minWidth, w);
        SetConstraints(c);
        SetBounds(Left(), Top(), w, Height());
    }
}

void TfMain_Pulsegauge::WriteStatusBar(size_t adapterCount, size_t hiddenCount) {
    StatusBar->SetPanelText(0, Detailed() ? "Detailed view" : "Simple view");
    std::string found = std::to_string(adapterCount) + " network adapter(s) found";
    countLine_ = found; // the tip's, without the hidden ones
    if (hiddenCount > 0)
        found += " (" + std::to_string(hiddenCount) + " hidden)";
    StatusBar->SetPanelText(1, found);
}

TfMain_Pulsegauge::ViewPlace TfMain_Pulsegauge::PlaceOf(bool detailed) {
    if (detailed)
        return {options_.DetailedViewTop, options_.DetailedViewLeft, options_.DetailedViewWidth};
    return {options_.SimpleViewTop, options_.SimpleViewLeft, options_.SimpleViewWidth};
}

void TfMain_Pulsegauge::PlaceWindow(bool centre, const RECT& before) {
    const bool detailed = Detailed();
    const bool viewChanged = placedView_ != -1 && placedView_ != static_cast<int>(detailed);
    placedView_ = detailed;
    if (viewChanged && Visible()) {
        // The view just left keeps the place the window had in it.
        StorePlace(!detailed, before);
    } else if (!centre && Visible()) {
        // Any other rebuild keeps the window where the user put it, and its
        // width (the view's minimum still holds).
        SetBounds(before.left, before.top, before.right - before.left, Height());
        KeepInsideWorkArea();
        return;
    }
    const ViewPlace place = PlaceOf(detailed);
    if (centre || place.top == -1) {
        // In the work area of the window's own monitor, wherever it lies on
        // the desktop: never under the taskbar.
        const Rect r =
            CenteredIn(ui::ToRect(ui::MonitorInfoOf(Handle()).rcWork), {Width(), Height()});
        place.top = r.top;
        place.left = r.left;
        place.width = Width();
    }
    if (Visible()) {
        SetBounds(place.left, place.top, place.width, Height());
        KeepInsideWorkArea();
    }
}

} // namespace pg
