/*
 * Turns successive interface tables into byte rises by remembering each row position's counters
 * from the previous call. Every Update replaces that memory, so passing the same table twice gives
 * zeros the second time.
 */
#include "core/usage/counter_rises.h"

#include <algorithm>

namespace pg {

namespace {

uint64_t RiseOf(uint64_t older, uint64_t newer) {
    return newer >= older ? newer - older : 0;
}

} // namespace

CounterRises::CounterRises() {
    seen_.reserve(128);
    rises_.reserve(128);
}

std::span<const CounterRises::Rise> CounterRises::Update(const IfTable& table) {
    const std::size_t rows = std::min<std::size_t>(table.dwNumEntries, table.rows.size());
    if (seen_.size() < rows) {
        seen_.resize(rows);
        rises_.resize(rows);
    }
    for (std::size_t i = 0; i < rows; ++i) {
        const IfRow& row = table.Row(static_cast<uint32_t>(i));
        Seen& s = seen_[i];
        const uint64_t in = row.InOctets;
        const uint64_t out = row.OutOctets;
        // Counters going from 1000 to 1500 rise by 500; another index at this position gives 0,
        // because two interfaces' counters cannot be subtracted.
        rises_[i] =
            s.valid && s.index == row.dwIndex ? Rise{RiseOf(s.in, in), RiseOf(s.out, out)} : Rise{};
        s = {row.dwIndex, in, out, true};
    }
    // Positions beyond the table start afresh when they come back.
    for (std::size_t i = rows; i < seen_.size(); ++i)
        seen_[i].valid = false;
    // The next Update overwrites these entries and may reallocate them.
    return {rises_.data(), rows};
}

} // namespace pg
