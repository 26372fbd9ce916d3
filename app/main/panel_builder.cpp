// The adapter panels of a build: an adapter that stays keeps its panel when
// the build would make the same windows for it, the others are made anew (Wine's themed labels keep
// memory for every label made with a font, so a rebuild every few seconds grows the process).
#include "app/main_window.h"
#include "core/graph/tray_graph.h"
#include "core/text/adapter_texts.h"
#include "ui/locale.h"

namespace pg {

app::PanelSite TfMain_Pulsegauge::PanelSiteNow() {
    const bool detailed = Detailed();
    app::PanelSite site{*this, ScrollBox->Handle(), metrics_, ClientWidth(), detailed,
                        0,     columnGrowth_};
    if (actShowHistoryGraphs->Checked()) {
        // Stored in pixels at 96 dpi, scaled like every other length.
        site.graphHeight = Scaled(detailed ? options_.GraphHeightDetailed : options_.GraphHeight);
    }
    return site;
}

int TfMain_Pulsegauge::PlacePanels(const std::vector<PanelPlan>& plan) {
    const app::PanelSite site = PanelSiteNow();
    const IfTable& table = store_.InterfaceTable;
    const char sep = ui::UserDecimalSeparator();
    std::vector<AdapterLineTexts> texts;
    texts.reserve(plan.size());
    for (const PanelPlan& p : plan) {
        const IfRow* row = p.rowIndex >= 0 ? &table.Row(p.rowIndex) : nullptr;
        texts.push_back(MakeAdapterLineTexts(*p.adapter, row, sep));
    }
    const auto sourceOf = [&](size_t i) {
        const PanelPlan& p = plan[i];
        const IfRow* row = p.rowIndex >= 0 ? &table.Row(p.rowIndex) : nullptr;
        return app::PanelSource{*p.adapter,       row,      p.rowIndex,
                                table.Counters64, texts[i], HasQualityTarget(*p.adapter)};
    };
    // Each adapter that stays keeps its panel; the others' panels go first.
    std::vector<std::unique_ptr<app::AdapterPanel>> kept(plan.size());
    for (size_t i = 0; i < plan.size(); ++i) {
        const app::PanelSource source = sourceOf(i);
        for (auto& old : panels_) {
            if (old && old->Fits(site, source)) {
                kept[i] = std::move(old);
                break;
            }
        }
    }
    for (auto& old : panels_)
        if (old)
            old->Free();
    panels_.clear();
    int bottom = 0;
    for (size_t i = 0; i < plan.size(); ++i) {
        const PanelPlan& p = plan[i];
        const app::PanelSource source = sourceOf(i);
        if (kept[i]) {
            kept[i]->Renew(source, p.position, bottom);
            panels_.push_back(std::move(kept[i]));
        } else {
            panels_.push_back(std::make_unique<app::AdapterPanel>(
                site, source, p.position, bottom,
                [this](int position) { XPSystemButtonClick(position); },
                [this](ui::RadioButton& r) { RadioTaskbarGraphClick(r); }));
        }
        app::AdapterPanel& panel = *panels_[i];
        const SelectorChoice choice =
            ChooseSelector(options_.TaskbarGraphIndex, p.rowIndex, static_cast<size_t>(p.position));
        if (choice.takesGraph)
            options_.TaskbarGraphIndex = p.rowIndex;
        panel.SetSelectors(choice, actShowGraphInTaskbar->Checked());
        bottom = panel.Bottom();
    }
    UpdateQualityLines();
    return bottom;
}

} // namespace pg
