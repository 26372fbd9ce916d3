#include "core/usage/usage_history.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <tuple>

namespace pg {

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    const uint64_t sum = a + b;
    return sum < a ? std::numeric_limits<uint64_t>::max() : sum;
}

uint64_t UsageBytes::Total() const {
    return SaturatingAdd(Received, Sent);
}

void UsageBytes::Add(const UsageBytes& more) {
    Received = SaturatingAdd(Received, more.Received);
    Sent = SaturatingAdd(Sent, more.Sent);
}

uint32_t UsageHistory::AdapterNumber(std::string_view name, std::string_view description) {
    if (const auto found = FindAdapter(name)) {
        std::string& kept = adapters_[*found].Description;
        if (!description.empty() && kept != description) {
            kept.assign(description);
            ++changes_;
        }
        return *found;
    }
    ++changes_;
    adapters_.push_back({std::string(name), std::string(description)});
    recent_.emplace_back();
    return static_cast<uint32_t>(adapters_.size() - 1);
}

std::optional<uint32_t> UsageHistory::FindAdapter(std::string_view name) const {
    for (std::size_t i = 0; i < adapters_.size(); ++i)
        if (adapters_[i].Name == name)
            return static_cast<uint32_t>(i);
    return std::nullopt;
}

std::vector<uint32_t> UsageHistory::AdaptersByDescription() const {
    std::vector<uint32_t> order(adapters_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
        return std::tie(adapters_[a].Description, adapters_[a].Name) <
               std::tie(adapters_[b].Description, adapters_[b].Name);
    });
    return order;
}

void UsageHistory::MarkLoopback(uint32_t adapter) {
    if (adapter < adapters_.size())
        adapters_[adapter].Loopback = true;
}

std::size_t UsageHistory::Position(const UsageDate& date, uint32_t adapter) const {
    const auto at = std::lower_bound(
        days_.begin(), days_.end(), std::tie(date, adapter),
        [](const UsageDay& d, const auto& key) { return std::tie(d.Date, d.Adapter) < key; });
    return static_cast<std::size_t>(at - days_.begin());
}

void UsageHistory::Add(uint32_t adapter, const UsageDate& date, const UsageBytes& bytes) {
    if (adapter >= adapters_.size())
        return;
    Recent& recent = recent_[adapter];
    if (!recent.valid || recent.date != date) {
        std::size_t at = Position(date, adapter);
        if (at == days_.size() || days_[at].Date != date || days_[at].Adapter != adapter) {
            days_.insert(days_.begin() + static_cast<std::ptrdiff_t>(at), {date, adapter, {}});
            // Records behind the new one moved.
            for (Recent& r : recent_)
                r.valid = false;
        }
        recent = {date, at, true};
    }
    days_[recent.index].Bytes.Add(bytes);
    ++changes_;
}

void UsageHistory::AddAll(std::vector<UsageDay> records) {
    std::erase_if(records, [this](const UsageDay& d) { return d.Adapter >= adapters_.size(); });
    if (records.empty())
        return;
    const auto byDay = [](const UsageDay& a, const UsageDay& b) {
        return std::tie(a.Date, a.Adapter) < std::tie(b.Date, b.Adapter);
    };
    days_.insert(days_.end(), records.begin(), records.end());
    std::sort(days_.begin(), days_.end(), byDay);
    // Records of the same day and adapter are side by side now: add them up.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < days_.size(); ++i) {
        if (kept > 0 && days_[kept - 1].Date == days_[i].Date &&
            days_[kept - 1].Adapter == days_[i].Adapter)
            days_[kept - 1].Bytes.Add(days_[i].Bytes);
        else
            days_[kept++] = days_[i];
    }
    days_.resize(kept);
    for (Recent& r : recent_)
        r.valid = false;
    ++changes_;
}

void UsageHistory::Clear() {
    ++changes_;
    adapters_.clear();
    days_.clear();
    recent_.clear();
}

UsageBytes UsageHistory::OnDay(uint32_t adapter, const UsageDate& date) const {
    const std::size_t at = Position(date, adapter);
    if (at < days_.size() && days_[at].Date == date && days_[at].Adapter == adapter)
        return days_[at].Bytes;
    return {};
}

template <typename Visit>
void UsageHistory::ForRange(std::string_view adapterName, const UsageDate& first,
                            const UsageDate& last, Visit visit) const {
    std::optional<uint32_t> only;
    if (!adapterName.empty()) {
        only = FindAdapter(adapterName);
        if (!only)
            return;
    }
    for (std::size_t i = Position(first, 0); i < days_.size() && days_[i].Date <= last; ++i)
        if (only ? days_[i].Adapter == *only : !adapters_[days_[i].Adapter].Loopback)
            visit(days_[i]);
}

UsageBytes UsageHistory::Sum(std::string_view adapterName, const UsageDate& first,
                             const UsageDate& last) const {
    UsageBytes sum;
    ForRange(adapterName, first, last, [&](const UsageDay& d) { sum.Add(d.Bytes); });
    return sum;
}

void UsageHistory::DailyTotals(std::string_view adapterName, int year, int month,
                               std::vector<UsageBytes>& out) const {
    const int days = DaysInMonth(year, month);
    out.assign(static_cast<std::size_t>(days), UsageBytes{});
    if (days == 0)
        return;
    ForRange(adapterName, {year, month, 1}, {year, month, days}, [&](const UsageDay& d) {
        out[static_cast<std::size_t>(d.Date.Day - 1)].Add(d.Bytes);
    });
}

void UsageHistory::MonthlyTotals(std::string_view adapterName, int year,
                                 std::vector<UsageBytes>& out) const {
    out.assign(12, UsageBytes{});
    ForRange(adapterName, {year, 1, 1}, {year, 12, 31}, [&](const UsageDay& d) {
        out[static_cast<std::size_t>(d.Date.Month - 1)].Add(d.Bytes);
    });
}

} // namespace pg
