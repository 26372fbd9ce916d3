#include "core/traffic/sampling.h"

#include "core/common/rounding.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

namespace pg {

namespace {

// Bytes per second over `seconds`. A zero or larger older counter (a wrap, a
// reset of the counters, or no sample yet) gives 0 rather than a bogus peak.
uint64_t Rate(uint64_t older, uint64_t newer, uint32_t seconds) {
    if (older == 0 || older > newer)
        return 0;
    return RoundedQuotient(newer - older, seconds);
}

// Only a rise counts: a counter below its older value was reset or wrapped.
uint64_t Rise(uint64_t older, uint64_t newer) {
    return newer > older ? newer - older : 0;
}

void Blend(double& avg, uint64_t& peak, uint64_t& low, uint64_t rate, uint32_t l) {
    avg =
        (static_cast<double>(l) * avg + static_cast<double>(rate)) / (static_cast<double>(l) + 1.0);
    peak = std::max(peak, rate);
    low = std::min(low, rate);
}

void Restart(TAdapterStats& st) {
    st.AvgIn = static_cast<double>(st.RateIn);
    st.PeakIn = st.RateIn;
    st.LowIn = st.RateIn;
    st.AvgOut = static_cast<double>(st.RateOut);
    st.PeakOut = st.RateOut;
    st.LowOut = st.RateOut;
}

void Reserve(IfTable& table, std::size_t rows) {
    table.rows.reserve(std::max<std::size_t>(rows, MaxInterfaceRows));
}

uint32_t RowCount(const IfTable& table) {
    return std::min<uint32_t>(table.dwNumEntries, static_cast<uint32_t>(table.rows.size()));
}

// History columns and statistics for `rows` rows; columns added wait for
// their first sample.
void Resize(TrafficStore& store, std::size_t rows) {
    store.History.SetAdapters(rows);
    store.AdapterStats.resize(rows);
}

} // namespace

Sampler::Sampler(IpHelper& ip, Clock& clock) : ip_(ip), clock_(clock) {
    Reserve(fresh_, MaxInterfaceRows);
    increments_.resize(MaxInterfaceRows);
    counted_.reserve(MaxInterfaceRows);
    StampFill();
}

void Sampler::StampFill() {
    // Unsigned: the ticks between two stamps come out right across a wrap.
    for (uint32_t k = 0; k < kStampedSlots; ++k)
        slotTicks_[(slots_ - k) % kStampedSlots] = ticks_ - k;
}

uint32_t Sampler::TicksBehind(uint32_t b) const {
    if (b >= kStampedSlots)
        return b;
    const uint64_t ticks = ticks_ - slotTicks_[(slots_ - b) % kStampedSlots];
    return static_cast<uint32_t>(std::clamp<uint64_t>(ticks, 1, UINT32_MAX));
}

void Sampler::Failed(TickOutcome& outcome, const char* text) {
    std::strncpy(message_.data(), text, message_.size() - 1);
    message_.back() = '\0';
    outcome.failed = true;
    outcome.message = message_.data();
}

TickOutcome Sampler::Tick(TrafficStore& store) {
    TickOutcome outcome;
    store.RedrawElapsed += TickInterval;
    ++ticks_;
    rows_ = 0;

    uint32_t rows = 0;
    bool read = false;
    try {
        const uint32_t err = ip_.GetIfTable(fresh_);
        if (err != kErrorSuccess) {
            outcome.error = err;
            return outcome;
        }
        rows = RowCount(fresh_);
        read = true;
    } catch (const std::exception& e) {
        Failed(outcome, e.what());
    } catch (...) {
        Failed(outcome, "Unknown error while reading the interface table.");
    }
    fresh_.dwNumEntries = rows;

    Count(store.InterfaceTable, rows, read);
    // A row beyond the columns gets one now (only a growing table allocates).
    if (rows > store.History.Adapters() || rows > store.AdapterStats.size())
        Resize(store, rows);
    store.History.Shift();
    ++slots_;
    const uint64_t held = slotTicks_[(slots_ - 1) % kStampedSlots];
    slotTicks_[slots_ % kStampedSlots] = ticks_;
    if (!Sample(store, rows))
        slotTicks_[slots_ % kStampedSlots] = held; // the shifted counters stay
    // The fresh table becomes the snapshot; the old snapshot's buffer is the
    // next read's, so no row is copied and nothing is allocated.
    std::swap(store.InterfaceTable, fresh_);

    if (store.RedrawElapsed >= store.RefreshPeriod) {
        outcome.redraw = true;
        store.RedrawElapsed = 0;
    }
    return outcome;
}

void Sampler::Count(const IfTable& snapshot, uint32_t rows, bool read) {
    if (increments_.size() < rows)
        increments_.resize(rows);
    // Each row counts from its interface's counters in the cycle's last
    // successful read, not from the snapshot: the adapter list reads the
    // table between ticks for its build, and what arrived before that read
    // would be lost. An interface that read lacks counts from the snapshot
    // (the list's read that found it, or the one found at the start).
    // All stand in ascending dwIndex: one walk pairs each row, wherever it stood.
    const std::size_t countedRows = counted_.size();
    const uint32_t snapshotRows = RowCount(snapshot);
    const bool countedPath = counted64_ == fresh_.Counters64;
    const bool snapshotPath = snapshot.Counters64 == fresh_.Counters64;
    std::size_t j = 0;
    uint32_t k = 0;
    for (uint32_t i = 0; i < rows; ++i) {
        const IfRow& row = fresh_.Row(i);
        while (j < countedRows && counted_[j].index < row.dwIndex)
            ++j;
        while (k < snapshotRows && snapshot.Row(k).dwIndex < row.dwIndex)
            ++k;
        TickIncrement& inc = increments_[i];
        inc = {};
        if (countedPath && j < countedRows && counted_[j].index == row.dwIndex) {
            inc.In = Rise(counted_[j].in, row.InOctets);
            inc.Out = Rise(counted_[j].out, row.OutOctets);
        } else if (snapshotPath && k < snapshotRows && snapshot.Row(k).dwIndex == row.dwIndex) {
            inc.In = Rise(snapshot.Row(k).InOctets, row.InOctets);
            inc.Out = Rise(snapshot.Row(k).OutOctets, row.OutOctets);
        }
    }
    rows_ = rows;
    // A read that threw saw nothing: the next one counts from the last that worked.
    if (read)
        Remember(fresh_, rows);
}

void Sampler::Remember(const IfTable& table, uint32_t rows) {
    counted_.resize(rows); // within the reserved room unless the table grew
    for (uint32_t i = 0; i < rows; ++i) {
        const IfRow& row = table.Row(i);
        counted_[i] = {row.dwIndex, row.InOctets, row.OutOctets};
    }
    counted64_ = table.Counters64;
}

bool Sampler::Sample(TrafficStore& store, uint32_t rows) {
    const uint32_t previousRows = RowCount(store.InterfaceTable);
    const std::size_t columns = std::min(store.History.Adapters(), store.AdapterStats.size());
    const uint32_t n = static_cast<uint32_t>(std::min<std::size_t>(rows, columns));
    const uint32_t b = store.PeriodSeconds();
    const uint32_t seconds = TicksBehind(b);
    const uint64_t now = clock_.MonotonicMs();
    bool stored = false;

    for (uint32_t i = 0; i < n; ++i) {
        const IfRow& row = fresh_.Row(i);
        TAdapterStats& st = store.AdapterStats[i];
        if (!st.Sampled || st.IfIndex != row.dwIndex) {
            // A row's first sample, or another interface at this position (one
            // came or went before it): the column's history becomes this
            // interface's, so neither a rate nor a graph column counts the
            // traffic from before, nor the difference of two interfaces' counts.
            store.History.FillColumn(i, {row.InOctets, row.OutOctets});
            st = TAdapterStats{};
            st.Sampled = true;
            st.IfIndex = row.dwIndex;
            st.StartTime = clock_.NowDayCount();
            st.StartTickMs = now;
            stored = true;
            continue;
        }
        // After a read that found no rows (it threw) nothing is stored for a tick.
        if (i >= previousRows)
            continue;
        TOctetCounters& newest = store.History.At(0, i);
        newest.InOctets = row.InOctets;
        newest.OutOctets = row.OutOctets;
        stored = true;
        const TOctetCounters& older = store.History.At(b < HistorySlots ? b : HistorySlots - 1, i);

        st.RateIn = Rate(older.InOctets, newest.InOctets, seconds);
        st.RateOut = Rate(older.OutOctets, newest.OutOctets, seconds);
        // Seconds since the row's statistics began, on the monotonic clock.
        const uint64_t ms = now >= st.StartTickMs ? now - st.StartTickMs : 0;
        const uint32_t l = RoundToU32(static_cast<double>(ms) / 1000.0);
        if (l > 1) {
            Blend(st.AvgIn, st.PeakIn, st.LowIn, st.RateIn, l);
            Blend(st.AvgOut, st.PeakOut, st.LowOut, st.RateOut, l);
        } else {
            Restart(st);
        }
    }
    return stored;
}

TickOutcome Sampler::Reset(TrafficStore& store) {
    Fit(store);
    Reserve(fresh_, store.InterfaceTable.rows.size());
    TickOutcome first = Tick(store);
    // Rows gone during the embedded read lose their columns; a read that threw
    // left an empty snapshot, and the columns stay for the next tick.
    if (!first.failed)
        Fit(store);
    store.RedrawElapsed = TickInterval;
    store.History.FillFromNewest();
    StampFill();
    store.StartTime = clock_.NowDayCount();
    store.StartTickMs = clock_.MonotonicMs();
    for (TAdapterStats& st : store.AdapterStats) {
        Restart(st);
        st.StartTime = store.StartTime;
        st.StartTickMs = store.StartTickMs;
    }
    return first;
}

void Sampler::Fit(TrafficStore& store) {
    const IfTable& table = store.InterfaceTable;
    const std::size_t rows = RowCount(table);
    const std::size_t before = std::min(store.History.Adapters(), store.AdapterStats.size());
    Resize(store, rows);
    // Until the first sample the column shows the counters just read.
    for (std::size_t i = before; i < rows; ++i)
        store.History.FillColumn(i, {table.rows[i].InOctets, table.rows[i].OutOctets});
    Reserve(store.InterfaceTable, rows);
}

} // namespace pg
