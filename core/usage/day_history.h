#pragma once
// Counts kept per local calendar day and adapter, the part the usage and the
// quality histories share. `Adapter` has Name and Description; `Day` has Date,
// Adapter (a number in Adapters()) and the counts at `CountsOf`, whose type
// has Add(). `InEveryTotal` tells whether an adapter counts toward the total
// of every adapter together. Adding to the day and adapter of the last
// addition allocates nothing; a new day or a new adapter allocates once.
#include "core/usage/usage_date.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace pg {

template <typename Adapter, typename Day, typename Counts, Counts Day::*CountsOf,
          bool (*InEveryTotal)(const Adapter&)>
class DayHistory {
  public:
    using DayType = Day;
    using CountsType = Counts;

    // The number of the adapter called `name`, added when new. A non-empty
    // description other than the kept one replaces it (adapters get renamed).
    uint32_t AdapterNumber(std::string_view name, std::string_view description) {
        if (const auto found = FindAdapter(name)) {
            std::string& kept = adapters_[*found].Description;
            if (!description.empty() && kept != description) {
                kept.assign(description);
                ++changes_;
            }
            return *found;
        }
        ++changes_;
        Adapter added{};
        added.Name.assign(name);
        added.Description.assign(description);
        adapters_.push_back(std::move(added));
        recent_.emplace_back();
        return static_cast<uint32_t>(adapters_.size() - 1);
    }

    std::optional<uint32_t> FindAdapter(std::string_view name) const {
        for (std::size_t i = 0; i < adapters_.size(); ++i)
            if (adapters_[i].Name == name)
                return static_cast<uint32_t>(i);
        return std::nullopt;
    }

    const std::vector<Adapter>& Adapters() const { return adapters_; }

    // Adapter numbers in the order of their descriptions, then names.
    std::vector<uint32_t> AdaptersByDescription() const {
        std::vector<uint32_t> order(adapters_.size());
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
            return std::tie(adapters_[a].Description, adapters_[a].Name) <
                   std::tie(adapters_[b].Description, adapters_[b].Name);
        });
        return order;
    }

    // Adds to the adapter's counts of `date` (any date, also one before the last).
    void Add(uint32_t adapter, const UsageDate& date, const Counts& counts) {
        if (Counts* c = Record(adapter, date))
            c->Add(counts);
    }

    // Adds many records at once (a file read in any order): one sort of
    // everything instead of an insertion each. Records of the same day and
    // adapter add up; records of unknown adapters are dropped.
    void AddAll(std::vector<Day> records) {
        std::erase_if(records, [this](const Day& d) { return d.Adapter >= adapters_.size(); });
        if (records.empty())
            return;
        days_.insert(days_.end(), records.begin(), records.end());
        std::sort(days_.begin(), days_.end(), [](const Day& a, const Day& b) {
            return std::tie(a.Date, a.Adapter) < std::tie(b.Date, b.Adapter);
        });
        // Records of the same day and adapter are side by side now: add them up.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < days_.size(); ++i) {
            if (kept > 0 && days_[kept - 1].Date == days_[i].Date &&
                days_[kept - 1].Adapter == days_[i].Adapter)
                (days_[kept - 1].*CountsOf).Add(days_[i].*CountsOf);
            else
                days_[kept++] = days_[i];
        }
        days_.resize(kept);
        for (Recent& r : recent_)
            r.valid = false;
        ++changes_;
    }

    // Grows with every change (a count, an adapter, a description, a clear),
    // so that a writer can tell whether anything changed since it wrote.
    uint64_t Changes() const { return changes_; }

    // Every day record, ordered by date and then adapter number.
    const std::vector<Day>& Days() const { return days_; }
    bool Empty() const { return days_.empty(); }

    void Clear() {
        ++changes_;
        adapters_.clear();
        days_.clear();
        recent_.clear();
    }

    // What one adapter counted on `date` (zero when nothing is recorded).
    Counts OnDay(uint32_t adapter, const UsageDate& date) const {
        const std::size_t at = Position(date, adapter);
        if (at < days_.size() && days_[at].Date == date && days_[at].Adapter == adapter)
            return days_[at].*CountsOf;
        return {};
    }

    // The counts of the adapter called `adapterName` (empty: every adapter
    // together, as InEveryTotal says) from `first` to `last`, both included.
    // An unknown name, or `last` before `first`, gives zero.
    Counts Sum(std::string_view adapterName, const UsageDate& first, const UsageDate& last) const {
        Counts sum{};
        ForRange(adapterName, first, last, [&](const Day& d) { sum.Add(d.*CountsOf); });
        return sum;
    }

    // One entry per day of the month (out[0] is day 1) / per month of the
    // year (out[0] is January), for `adapterName` as in Sum.
    void DailyTotals(std::string_view adapterName, int year, int month,
                     std::vector<Counts>& out) const {
        const int days = DaysInMonth(year, month);
        out.assign(static_cast<std::size_t>(std::max(days, 0)), Counts{});
        if (days <= 0)
            return;
        ForRange(adapterName, {year, month, 1}, {year, month, days}, [&](const Day& d) {
            out[static_cast<std::size_t>(d.Date.Day - 1)].Add(d.*CountsOf);
        });
    }

    void MonthlyTotals(std::string_view adapterName, int year, std::vector<Counts>& out) const {
        out.assign(12, Counts{});
        ForRange(adapterName, {year, 1, 1}, {year, 12, 31}, [&](const Day& d) {
            out[static_cast<std::size_t>(d.Date.Month - 1)].Add(d.*CountsOf);
        });
    }

  protected:
    // The adapter's counts of `date`, made when missing; null for an unknown adapter.
    // Counts as a change: the caller adds to them.
    Counts* Record(uint32_t adapter, const UsageDate& date) {
        if (adapter >= adapters_.size())
            return nullptr;
        Recent& recent = recent_[adapter];
        if (!recent.valid || recent.date != date) {
            const std::size_t at = Position(date, adapter);
            if (at == days_.size() || days_[at].Date != date || days_[at].Adapter != adapter) {
                Day made{};
                made.Date = date;
                made.Adapter = adapter;
                days_.insert(days_.begin() + static_cast<std::ptrdiff_t>(at), made);
                // Records behind the new one moved.
                for (Recent& r : recent_)
                    r.valid = false;
            }
            recent = {date, at, true};
        }
        ++changes_;
        return &(days_[recent.index].*CountsOf);
    }

    std::vector<Adapter> adapters_;

  private:
    struct Recent {
        UsageDate date;
        std::size_t index = 0;
        bool valid = false;
    };

    std::size_t Position(const UsageDate& date, uint32_t adapter) const {
        const auto at = std::lower_bound(
            days_.begin(), days_.end(), std::tie(date, adapter),
            [](const Day& d, const auto& key) { return std::tie(d.Date, d.Adapter) < key; });
        return static_cast<std::size_t>(at - days_.begin());
    }

    // Calls `visit(day)` for the records from `first` to `last` of the named adapter(s).
    template <typename Visit>
    void ForRange(std::string_view adapterName, const UsageDate& first, const UsageDate& last,
                  Visit visit) const {
        std::optional<uint32_t> only;
        if (!adapterName.empty()) {
            only = FindAdapter(adapterName);
            if (!only)
                return;
        }
        for (std::size_t i = Position(first, 0); i < days_.size() && days_[i].Date <= last; ++i)
            if (only ? days_[i].Adapter == *only : InEveryTotal(adapters_[days_[i].Adapter]))
                visit(days_[i]);
    }

    std::vector<Day> days_;
    std::vector<Recent> recent_; // per adapter: its last added record
    uint64_t changes_ = 0;
};

} // namespace pg
