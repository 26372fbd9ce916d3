// The main window's part in the monthly data cap: after each tick's counting
// the period's volume against the cap, a balloon the first time a threshold
// is reached in a period, and the volume as the tip's last line and in the
// status bar.
#include "app/main_window.h"
#include "core/datacap/cap_texts.h"
#include "core/datacap/cap_watch.h"
#include "core/settings/data_cap_settings.h"
#include "settings/registry_key_accessor.h"
#include "shell/application.h"
#include "ui/locale.h"

namespace pg {

void TfMain_Pulsegauge::UpdateDataCap() {
    const CapLook look = LookAtCap(options_, usage_.History(), clock_.NowDayCount());
    if (look.WarnedChanged) {
        // At once: a warning given is not given again after a crash.
        settings::RegistryKeyAccessor registry;
        SaveDataCapWarned(registry, options_.DataCapWarned);
    }
    const char sep = ui::UserDecimalSeparator();
    if (look.Balloon)
        NotifyIcon.ShowBalloon(shell::App().Title,
                               CapBalloonText(*look.Balloon, look.Volume, look.Cap, sep),
                               shell::BalloonIcon::Warning);
    capLineNext_.clear();
    if (look.On)
        AppendCapPeriodText(capLineNext_, look.Volume, look.Cap, sep);
    if (capLineNext_ == capLine_)
        return;
    capLine_.swap(capLineNext_);
    // The tip takes the line up at the tick's UpdateToolTip.
    if (StatusBar && StatusBar->PanelCount() > kCapStatusPart)
        StatusBar->SetPanelText(kCapStatusPart, capLine_);
}

bool TfMain_Pulsegauge::TrayGraphShown() const {
    return actShowGraphInTaskbar && actShowGraphInTaskbar->Checked() &&
           options_.TaskbarGraphIndex >= 0;
}

std::vector<AdapterChoice> TfMain_Pulsegauge::KnownAdapters() const {
    std::vector<AdapterChoice> known;
    const auto& adapters = usage_.History().Adapters();
    // The loopback carries nothing a plan meters: it is not offered.
    for (uint32_t n : usage_.History().AdaptersByDescription())
        if (!adapters[n].Loopback)
            known.push_back({adapters[n].Name, adapters[n].Description});
    return known;
}

} // namespace pg
