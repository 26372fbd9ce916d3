#include "core/settings/options.h"

namespace pg {

TOptions Options;

TOptions StoredDefaults(bool alwaysOnTop) {
    TOptions o;
    o.AlwaysOnTop = alwaysOnTop;
    o.StartWithWindows = false;
    o.ShowHistoryGraphs = true;
    o.ShowGraphInTaskbar = false;
    o.ShowDetails = false;
    o.ShowAllAdapters = false;
    o.ShowToolbar = true;
    o.ShowRatesInBits = false;
    o.GraphHeight = 50;
    o.GraphHeightDetailed = 100;
    o.GraphMinimumRange = 262144;
    o.UpdateSpeed = 0;
    o.SimpleViewTop = -1;
    o.SimpleViewLeft = -1;
    o.DetailedViewTop = -1;
    o.DetailedViewLeft = -1;
    o.SimpleViewWidth = -1;
    o.DetailedViewWidth = -1;
    o.TaskbarGraphIndex = -1;
    o.DataCapOn = false;
    o.DataCapGB = 50;
    o.DataCapAdapter.clear();
    o.DataCapStartDay = 1;
    o.DataCapWarned.clear();
    o.UsageViewLeft = -1;
    o.UsageViewTop = -1;
    o.UsageViewWidth = -1;
    o.UsageViewHeight = -1;
    return o;
}

} // namespace pg
