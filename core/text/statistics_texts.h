#pragma once
// Captions and hints of the six statistics labels of one panel,
// rewritten once per refresh period. The strings keep their capacity between
// updates, so a steady refresh allocates nothing.
#include "core/traffic/traffic_store.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pg {

// The statistics lines of a panel; each line's label carries its number as
// its tag.
enum class StatisticsLine {
    DataSent = 1, // in the last second, or per second of a longer refresh period
    DataReceived,
    TotalSent,
    TotalReceived,
    AverageOutput, // with lows and peaks in the hint
    AverageInput,
};
constexpr int TagOf(StatisticsLine line) {
    return static_cast<int>(line);
}
inline constexpr int kFirstStatisticsTag = TagOf(StatisticsLine::DataSent);
inline constexpr int kLastStatisticsTag = TagOf(StatisticsLine::AverageInput);

struct StatisticsInput {
    const TAdapterStats& Stats;
    const TOctetCounters& Newest; // the adapter's newest history slot
    uint32_t RefreshPeriod;       // ms
    char DecimalSep;
    std::string_view StartTime; // already formatted for the user
    bool Bits = false;          // rates, averages, lows and peaks in bits per second
};

class StatisticsTexts {
  public:
    StatisticsTexts();

    void Update(const StatisticsInput& in);

    // nullptr for a tag that is not a statistics tag: that label is left alone.
    const std::string* Caption(int tag) const;
    // nullptr also for the totals, whose hints stay as created with the panel.
    const std::string* Hint(int tag) const;

  private:
    static constexpr size_t Slot(StatisticsLine line) {
        return static_cast<size_t>(TagOf(line) - 1);
    }
    std::array<std::string, kLastStatisticsTag> captions_;
    std::array<std::string, kLastStatisticsTag> hints_;
};

} // namespace pg
