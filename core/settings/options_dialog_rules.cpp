#include "core/settings/options_dialog_rules.h"

namespace pg {

int32_t ClampRadioIndex(int32_t index, int32_t items) {
    if (index < -1)
        return -1;
    if (index >= items)
        return items - 1;
    return index;
}

int32_t RangeToKilobytes(int32_t bytesPerSecond) {
    return static_cast<int32_t>(static_cast<uint32_t>(bytesPerSecond) >> 10);
}

int32_t KilobytesToRange(int32_t kilobytesPerSecond) {
    // In unsigned arithmetic: a large box value wraps like the stored field does.
    return static_cast<int32_t>(static_cast<uint32_t>(kilobytesPerSecond) << 10);
}

OptionsDialogState DialogStateFromOptions(const TOptions& o) {
    OptionsDialogState s;
    s.cbAlwaysOnTop = o.AlwaysOnTop;
    s.cbStartWithWindows = o.StartWithWindows;
    s.cbShowHistoryGraphs = o.ShowHistoryGraphs;
    s.cbShowGraphInTaskbar = o.ShowGraphInTaskbar;
    s.cbShowDetails = o.ShowDetails;
    s.cbShowAll = o.ShowAllAdapters;
    s.cbShowToolbar = o.ShowToolbar;
    s.cbShowRatesInBits = o.ShowRatesInBits;
    s.rgUpdateSpeed = ClampRadioIndex(o.UpdateSpeed, UpdateSpeedItems);
    s.edGraphHeight = o.GraphHeight;
    s.edGraphHeightDetailed = o.GraphHeightDetailed;
    s.edGraphMinimumRange = RangeToKilobytes(o.GraphMinimumRange);
    s.cbDataCap = o.DataCapOn;
    s.edDataCapGB = o.DataCapGB;
    s.cbxDataCapAdapter = o.DataCapAdapter;
    s.edDataCapStartDay = o.DataCapStartDay;
    return s;
}

std::vector<AdapterChoice> DataCapChoices(const std::vector<AdapterChoice>& known,
                                          const std::string& stored) {
    std::vector<AdapterChoice> items{{"", AllAdaptersText}};
    bool found = stored.empty();
    for (const AdapterChoice& a : known) {
        items.push_back(a);
        found = found || a.name == stored;
    }
    if (!found)
        items.push_back({stored, stored});
    return items;
}

void ApplyMinimums(OptionsDialogState& s) {
    s.edGraphHeight = RaiseToMinimum(s.edGraphHeight, MinGraphHeight);
    s.edGraphHeightDetailed = RaiseToMinimum(s.edGraphHeightDetailed, MinGraphHeightDetailed);
    s.edGraphMinimumRange = RaiseToMinimum(s.edGraphMinimumRange, MinGraphMinimumRange);
    s.edDataCapGB = RaiseToMinimum(s.edDataCapGB, MinDataCapGB);
    s.edDataCapStartDay = BoundStartDay(s.edDataCapStartDay);
}

void StoreDialogState(const OptionsDialogState& s, TOptions& o) {
    o.AlwaysOnTop = s.cbAlwaysOnTop;
    o.StartWithWindows = s.cbStartWithWindows;
    o.ShowHistoryGraphs = s.cbShowHistoryGraphs;
    o.ShowGraphInTaskbar = s.cbShowGraphInTaskbar;
    o.ShowDetails = s.cbShowDetails;
    o.ShowAllAdapters = s.cbShowAll;
    o.ShowToolbar = s.cbShowToolbar;
    o.ShowRatesInBits = s.cbShowRatesInBits;
    o.UpdateSpeed = s.rgUpdateSpeed;
    o.GraphHeight = s.edGraphHeight;
    o.GraphHeightDetailed = s.edGraphHeightDetailed;
    o.GraphMinimumRange = KilobytesToRange(s.edGraphMinimumRange);
    o.DataCapOn = s.cbDataCap;
    o.DataCapGB = s.edDataCapGB;
    o.DataCapAdapter = s.cbxDataCapAdapter;
    o.DataCapStartDay = s.edDataCapStartDay;
}

} // namespace pg

namespace pg {

bool RunOptionsDialog(TOptions& options, OptionsDialogView& view) {
    view.Load(DialogStateFromOptions(options));
    if (!view.RunModal())
        return false;
    OptionsDialogState state = view.Read();
    ApplyMinimums(state); // also for a box that still has the focus
    StoreDialogState(state, options);
    return true;
}

std::string OptionsDialogCaption(const std::string& appTitle) {
    return "Options - " + appTitle;
}

} // namespace pg
