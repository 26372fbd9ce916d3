#include "core/quality/quality_day.h"

#include "core/usage/usage_history.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace pg {

void QualityCounts::OnRequest(bool answered, uint32_t rttMs) {
    Requests = SaturatingAdd(Requests, 1);
    if (!answered) {
        Lost = SaturatingAdd(Lost, 1);
        return;
    }
    RttSumMs += rttMs;
    RttCount = SaturatingAdd(RttCount, 1);
    RttMaxMs = std::max<uint64_t>(RttMaxMs, rttMs);
}

void QualityCounts::OnOutage(uint64_t seconds) {
    Outages = SaturatingAdd(Outages, 1);
    OutageSeconds = SaturatingAdd(OutageSeconds, seconds);
}

void QualityCounts::Add(const QualityCounts& more) {
    Requests = SaturatingAdd(Requests, more.Requests);
    Lost = SaturatingAdd(Lost, more.Lost);
    RttSumMs += more.RttSumMs;
    RttCount = SaturatingAdd(RttCount, more.RttCount);
    RttMaxMs = std::max(RttMaxMs, more.RttMaxMs);
    Outages = SaturatingAdd(Outages, more.Outages);
    OutageSeconds = SaturatingAdd(OutageSeconds, more.OutageSeconds);
}

std::optional<double> QualityCounts::MeanRttMs() const {
    if (RttCount == 0)
        return std::nullopt;
    return RttSumMs / static_cast<double>(RttCount);
}

std::optional<double> QualityCounts::LossPercent() const {
    if (Requests == 0)
        return std::nullopt;
    return 100.0 * static_cast<double>(std::min(Lost, Requests)) / static_cast<double>(Requests);
}

uint32_t QualityHistory::AdapterNumber(std::string_view name, std::string_view description) {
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

std::optional<uint32_t> QualityHistory::FindAdapter(std::string_view name) const {
    for (std::size_t i = 0; i < adapters_.size(); ++i)
        if (adapters_[i].Name == name)
            return static_cast<uint32_t>(i);
    return std::nullopt;
}

std::vector<uint32_t> QualityHistory::AdaptersByDescription() const {
    std::vector<uint32_t> order(adapters_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
        return std::tie(adapters_[a].Description, adapters_[a].Name) <
               std::tie(adapters_[b].Description, adapters_[b].Name);
    });
    return order;
}

std::size_t QualityHistory::Position(const UsageDate& date, uint32_t adapter) const {
    const auto at = std::lower_bound(
        days_.begin(), days_.end(), std::tie(date, adapter),
        [](const QualityDay& d, const auto& key) { return std::tie(d.Date, d.Adapter) < key; });
    return static_cast<std::size_t>(at - days_.begin());
}

QualityCounts* QualityHistory::Record(uint32_t adapter, const UsageDate& date) {
    if (adapter >= adapters_.size())
        return nullptr;
    Recent& recent = recent_[adapter];
    if (!recent.valid || recent.date != date) {
        const std::size_t at = Position(date, adapter);
        if (at == days_.size() || days_[at].Date != date || days_[at].Adapter != adapter) {
            days_.insert(days_.begin() + static_cast<std::ptrdiff_t>(at), {date, adapter, {}});
            // Records behind the new one moved.
            for (Recent& r : recent_)
                r.valid = false;
        }
        recent = {date, at, true};
    }
    ++changes_;
    return &days_[recent.index].Counts;
}

void QualityHistory::OnRequest(uint32_t adapter, const UsageDate& day, bool answered,
                               uint32_t rttMs) {
    if (QualityCounts* c = Record(adapter, day))
        c->OnRequest(answered, rttMs);
}

void QualityHistory::OnOutage(uint32_t adapter, const UsageDate& began, uint64_t seconds) {
    if (QualityCounts* c = Record(adapter, began))
        c->OnOutage(seconds);
}

void QualityHistory::Add(uint32_t adapter, const UsageDate& date, const QualityCounts& counts) {
    if (QualityCounts* c = Record(adapter, date))
        c->Add(counts);
}

void QualityHistory::AddAll(std::vector<QualityDay> records) {
    std::erase_if(records, [this](const QualityDay& d) { return d.Adapter >= adapters_.size(); });
    if (records.empty())
        return;
    days_.insert(days_.end(), records.begin(), records.end());
    std::sort(days_.begin(), days_.end(), [](const QualityDay& a, const QualityDay& b) {
        return std::tie(a.Date, a.Adapter) < std::tie(b.Date, b.Adapter);
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < days_.size(); ++i) {
        if (kept > 0 && days_[kept - 1].Date == days_[i].Date &&
            days_[kept - 1].Adapter == days_[i].Adapter)
            days_[kept - 1].Counts.Add(days_[i].Counts);
        else
            days_[kept++] = days_[i];
    }
    days_.resize(kept);
    for (Recent& r : recent_)
        r.valid = false;
    ++changes_;
}

void QualityHistory::Clear() {
    ++changes_;
    adapters_.clear();
    days_.clear();
    recent_.clear();
}

QualityCounts QualityHistory::OnDay(uint32_t adapter, const UsageDate& date) const {
    const std::size_t at = Position(date, adapter);
    if (at < days_.size() && days_[at].Date == date && days_[at].Adapter == adapter)
        return days_[at].Counts;
    return {};
}

template <typename Visit>
void QualityHistory::ForRange(std::string_view adapterName, const UsageDate& first,
                              const UsageDate& last, Visit visit) const {
    std::optional<uint32_t> only;
    if (!adapterName.empty()) {
        only = FindAdapter(adapterName);
        if (!only)
            return;
    }
    for (std::size_t i = Position(first, 0); i < days_.size() && days_[i].Date <= last; ++i)
        if (!only || days_[i].Adapter == *only)
            visit(days_[i]);
}

QualityCounts QualityHistory::Sum(std::string_view adapterName, const UsageDate& first,
                                  const UsageDate& last) const {
    QualityCounts sum;
    ForRange(adapterName, first, last, [&](const QualityDay& d) { sum.Add(d.Counts); });
    return sum;
}

void QualityHistory::DailyTotals(std::string_view adapterName, int year, int month,
                                 std::vector<QualityCounts>& out) const {
    const int days = DaysInMonth(year, month);
    out.assign(static_cast<std::size_t>(std::max(days, 0)), QualityCounts{});
    if (days <= 0)
        return;
    ForRange(adapterName, {year, month, 1}, {year, month, days}, [&](const QualityDay& d) {
        out[static_cast<std::size_t>(d.Date.Day - 1)].Add(d.Counts);
    });
}

void QualityHistory::MonthlyTotals(std::string_view adapterName, int year,
                                   std::vector<QualityCounts>& out) const {
    out.assign(12, QualityCounts{});
    ForRange(adapterName, {year, 1, 1}, {year, 12, 31}, [&](const QualityDay& d) {
        out[static_cast<std::size_t>(d.Date.Month - 1)].Add(d.Counts);
    });
}

} // namespace pg
