#pragma once
// Readable failure messages for records compared in tests.
#include "core/settings/options.h"

#include <ostream>

namespace pg {

inline void PrintTo(const TOptions& o, std::ostream* os) {
    *os << "{AlwaysOnTop " << o.AlwaysOnTop << ", StartWithWindows " << o.StartWithWindows
        << ", ShowHistoryGraphs " << o.ShowHistoryGraphs << ", ShowGraphInTaskbar "
        << o.ShowGraphInTaskbar << ", ShowDetails " << o.ShowDetails << ", ShowAllAdapters "
        << o.ShowAllAdapters << ", ShowToolbar " << o.ShowToolbar << ", ShowRatesInBits "
        << o.ShowRatesInBits << ", GraphHeight " << o.GraphHeight << ", GraphHeightDetailed "
        << o.GraphHeightDetailed << ", GraphMinimumRange " << o.GraphMinimumRange
        << ", UpdateSpeed " << o.UpdateSpeed << ", SimpleView " << o.SimpleViewLeft << ","
        << o.SimpleViewTop << " w" << o.SimpleViewWidth << ", DetailedView " << o.DetailedViewLeft
        << "," << o.DetailedViewTop << " w" << o.DetailedViewWidth << ", TaskbarGraphIndex "
        << o.TaskbarGraphIndex << ", VisibleAdapters [";
    for (bool v : o.VisibleAdapters)
        *os << (v ? '1' : '0');
    *os << "], DataCap " << o.DataCapOn << " " << o.DataCapGB << " GB adapter \""
        << o.DataCapAdapter << "\" day " << o.DataCapStartDay << " warned \"" << o.DataCapWarned
        << "\", UsageView " << o.UsageViewLeft << "," << o.UsageViewTop << " " << o.UsageViewWidth
        << "x" << o.UsageViewHeight << "}";
}

} // namespace pg
