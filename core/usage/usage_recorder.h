#pragma once
// The counting of the usage history: each tick's increments of the interface
// rows go to their adapters on the local calendar day of that tick. Rows are
// matched to adapters once per interface index and position, so a steady
// tick allocates nothing; a new adapter or a new day allocates once.
#include "core/traffic/ip_helper.h"
#include "core/usage/adapter_identity.h"
#include "core/usage/usage_history.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pg {

class UsageRecorder {
  public:
    explicit UsageRecorder(UsageHistory& history);

    // The adapter records changed (a rebuild): every row is matched again.
    void AdaptersChanged();

    // Matches the rows of `table` to their adapters (known from then on),
    // then adds increments[i] (anything with In and Out byte counts) to the
    // adapter of row i on the day `dayCount` (local wall-clock time) falls on.
    // Increments beyond the table's rows are ignored; a moment that is no
    // day adds nothing.
    template <typename Increment>
    void Count(const IfTable& table, const std::vector<AdapterInfo>& adapters,
               std::span<const Increment> increments, double dayCount) {
        Match(table, adapters);
        UsageDate date;
        if (!DateOfDayCount(dayCount, date))
            return;
        const std::size_t n = std::min(increments.size(), matched_);
        for (std::size_t i = 0; i < n; ++i)
            if (increments[i].In != 0 || increments[i].Out != 0)
                history_.Add(rows_[i].adapter, date, {increments[i].In, increments[i].Out});
    }

    // Matches the rows without counting (at a rebuild, so that the adapters
    // shown are known before they carry anything). A loopback row's adapter
    // is marked so in the history: it counts toward no total of every adapter.
    void Match(const IfTable& table, const std::vector<AdapterInfo>& adapters);

    // The adapter of row position `position` at the last match.
    std::optional<uint32_t> AdapterOfRow(std::size_t position) const;

  private:
    struct Row {
        uint32_t ifIndex = 0;
        uint32_t adapter = 0;
        bool valid = false;
    };
    UsageHistory& history_;
    std::vector<Row> rows_;
    std::size_t matched_ = 0; // rows of the last match
    AdapterIdentity identity_;
};

} // namespace pg
