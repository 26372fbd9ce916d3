#pragma once
// Captions and hints of the statistics labels (tags 1 to 6) of one panel,
// rewritten once per refresh period. The strings keep their capacity between
// updates, so a steady refresh allocates nothing.
#include "core/traffic/traffic_store.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pg {

inline constexpr int kFirstStatisticsTag = 1;
inline constexpr int kLastStatisticsTag = 6;

struct StatisticsInput {
    const TAdapterStats& Stats;
    const TOctetCounters& Newest; // the adapter's newest history slot
    uint32_t RefreshPeriod;       // ms
    char DecimalSep;
    std::string_view StartTime; // already formatted for the user
};

class StatisticsTexts {
  public:
    StatisticsTexts();

    void Update(const StatisticsInput& in);

    // nullptr for a tag that is not a statistics tag: that label is left alone.
    const std::string* Caption(int tag) const;
    // nullptr also for tags 3 and 4, whose hints stay as created with the panel.
    const std::string* Hint(int tag) const;

  private:
    std::array<std::string, kLastStatisticsTag> captions_;
    std::array<std::string, kLastStatisticsTag> hints_;
};

} // namespace pg
