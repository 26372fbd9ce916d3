#include "core/traffic/sampling.h"

#include "core/common/rounding.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

namespace pg {

namespace {

// rise * 1000 / ms rounded to the nearest integer, halves to even, exactly
// (a rise beyond 2^53 would lose its last digits through a double).
uint64_t PerSecond(uint64_t rise, uint64_t ms) {
    const uint64_t q = rise / ms;
    const uint64_t t = (rise % ms) * 1000; // ms stays far below 2^54
    uint64_t f = t / ms;
    const uint64_t twice = 2 * (t % ms);
    f += twice > ms || (twice == ms && (f & 1));
    if (q > (UINT64_MAX - f) / 1000)
        return UINT64_MAX;
    return q * 1000 + f;
}

// Bytes per second over `ms`. A larger older counter (a wrap or a reset of
// the counters) gives 0 rather than a bogus peak. An older 0 is a reading like
// any other: every column is filled with its first sample before a rate reads
// it, and a new interface counts from 0, so its first period's traffic counts.
uint64_t Rate(uint64_t older, uint64_t newer, uint64_t ms) {
    if (older > newer)
        return 0;
    return PerSecond(newer - older, ms);
}

// The counter `part` of `whole` steps on from `older` towards `newer`, for a
// second a late tick missed. 64-bit counters that fell were reset: they hold.
// 32-bit ones step through the wrap, as the graph reads them.
uint64_t Between(uint64_t older, uint64_t newer, uint64_t part, uint64_t whole, bool counters64) {
    const uint64_t rise =
        counters64 ? (newer >= older ? newer - older : 0) : static_cast<uint32_t>(newer - older);
    const uint64_t step = rise / whole * part + rise % whole * part / whole;
    return counters64 ? older + step : static_cast<uint32_t>(older + step);
}

// The counters a column keeps for `row`: the row's own, moved on by the
// column's offsets (unsigned: modulo 2^64).
TOctetCounters ColumnCounters(const IfRow& row, const TAdapterStats& st) {
    return {row.InOctets + st.OffsetIn, row.OutOctets + st.OffsetOut};
}

// The same adapter as the column's, back under another interface index.
bool Rejoins(const TAdapterStats& st, const IfRow& row) {
    static constexpr std::array<uint8_t, 16> kNone{};
    return st.Sampled && st.IfIndex != row.dwIndex && st.Guid != kNone &&
           st.Guid == row.InterfaceGuid;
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
    StampFill(clock_.MonotonicMs());
}

void Sampler::StampFill(uint64_t now) {
    // Unsigned: the times come out right even where `now` is below them.
    for (uint32_t k = 0; k < kStampedSlots; ++k)
        slotMs_[(slots_ - k) % kStampedSlots] = now - uint64_t{k} * TickInterval;
}

uint64_t Sampler::SlotMs(uint32_t k) const {
    if (k >= kStampedSlots)
        return slotMs_[slots_ % kStampedSlots] - uint64_t{k} * TickInterval;
    return slotMs_[(slots_ - k) % kStampedSlots];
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
    rows_ = 0;
    const uint64_t slotsBefore = slots_;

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
    const uint64_t now = clock_.MonotonicMs();
    const bool late = now - SlotMs(0) >= TickInterval + TickInterval / 2;
    const bool afterBreak = read && asleep_ && (woken_ || late);
    if (read && !afterBreak)
        FillGap(store, rows, now);
    store.History.Shift();
    ++slots_;
    const uint64_t held = SlotMs(1);
    slotMs_[slots_ % kStampedSlots] = now;
    if (afterBreak) {
        asleep_ = false;
        woken_ = false;
        sinceBreak_ = 0;
        store.History.MarkBreak();
        // The averages go on from where they stood before the break.
        const uint64_t skipped = now - held;
        store.StartTickMs += skipped;
        for (TAdapterStats& st : store.AdapterStats)
            st.StartTickMs += skipped;
        // Nothing to show yet; the next tick shows the first rates awake.
        store.RedrawElapsed =
            store.RefreshPeriod > TickInterval ? store.RefreshPeriod - TickInterval : 0;
    } else if (sinceBreak_ < UINT32_MAX) {
        ++sinceBreak_;
    }
    if (!Sample(store, rows, now, afterBreak))
        slotMs_[slots_ % kStampedSlots] = held; // the shifted counters stay
    // The fresh table becomes the snapshot; the old snapshot's buffer is the
    // next read's, so no row is copied and nothing is allocated.
    std::swap(store.InterfaceTable, fresh_);
    outcome.seconds = static_cast<uint32_t>(slots_ - slotsBefore);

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

void Sampler::FillGap(TrafficStore& store, uint32_t rows, uint64_t now) {
    const uint64_t last = SlotMs(0);
    const uint64_t gap = now - last;
    if (now < last || gap < TickInterval + TickInterval / 2)
        return;
    // One slot a second of the gap, the newest for the read itself; of a gap
    // beyond the history's length only the seconds it still holds are made.
    const uint64_t whole = (gap + TickInterval / 2) / TickInterval;
    const uint64_t first = whole > HistorySlots ? whole - (HistorySlots - 1) : 1;
    const uint32_t previousRows = RowCount(store.InterfaceTable);
    const std::size_t columns = std::min(store.History.Adapters(), store.AdapterStats.size());
    const uint32_t n = std::min({rows, previousRows, static_cast<uint32_t>(columns)});
    const bool wide = fresh_.Counters64;
    // Only a column that goes on with the same interface has a gap to fill;
    // without one the gap stays a single slot, as its stamps say.
    const auto goesOn = [&](uint32_t i) {
        const TAdapterStats& st = store.AdapterStats[i];
        return st.Sampled && st.IfIndex == fresh_.Row(i).dwIndex;
    };
    bool any = false;
    for (uint32_t i = 0; i < n && !any; ++i)
        any = goesOn(i);
    if (!any)
        return;
    for (uint64_t part = first; part < whole; ++part) {
        store.History.Shift();
        ++slots_;
        if (sinceBreak_ < UINT32_MAX)
            ++sinceBreak_;
        const uint64_t ms = last + gap / whole * part + gap % whole * part / whole;
        slotMs_[slots_ % kStampedSlots] = ms;
        for (uint32_t i = 0; i < n; ++i) {
            if (!goesOn(i))
                continue;
            const TOctetCounters reading = ColumnCounters(fresh_.Row(i), store.AdapterStats[i]);
            // The counters read before the gap lie behind the slots made so far.
            const TOctetCounters& before =
                store.History.At(static_cast<uint32_t>(part - first + 1), i);
            Measure(store, i,
                    {Between(before.InOctets, reading.InOctets, part, whole, wide),
                     Between(before.OutOctets, reading.OutOctets, part, whole, wide)},
                    ms);
        }
    }
}

void Sampler::Measure(TrafficStore& store, uint32_t column, const TOctetCounters& counters,
                      uint64_t ms) {
    TAdapterStats& st = store.AdapterStats[column];
    TOctetCounters& newest = store.History.At(0, column);
    newest = counters;
    // Rates span the period, or the seconds since a break while it is shorter.
    const uint32_t b = std::min(store.PeriodSeconds(), sinceBreak_);
    const uint32_t k = b < HistorySlots ? b : HistorySlots - 1;
    const TOctetCounters& older = store.History.At(k, column);
    const uint64_t since = ms - SlotMs(k);
    // Unsigned: right across a wrap; a slot stamped at `ms` or after (a clock
    // that did not move) counts a second a slot.
    const uint64_t span = since == 0 || since > UINT64_MAX / 2 ? uint64_t{k} * TickInterval : since;
    st.RateIn = Rate(older.InOctets, newest.InOctets, span);
    st.RateOut = Rate(older.OutOctets, newest.OutOctets, span);
    // Seconds since the row's statistics began, on the monotonic clock.
    const uint64_t elapsed = ms >= st.StartTickMs ? ms - st.StartTickMs : 0;
    const uint32_t l = RoundToU32(static_cast<double>(elapsed) / 1000.0);
    if (l > 1) {
        Blend(st.AvgIn, st.PeakIn, st.LowIn, st.RateIn, l);
        Blend(st.AvgOut, st.PeakOut, st.LowOut, st.RateOut, l);
    } else {
        Restart(st);
    }
}

bool Sampler::Sample(TrafficStore& store, uint32_t rows, uint64_t now, bool afterBreak) {
    const uint32_t previousRows = RowCount(store.InterfaceTable);
    const std::size_t columns = std::min(store.History.Adapters(), store.AdapterStats.size());
    const uint32_t n = static_cast<uint32_t>(std::min<std::size_t>(rows, columns));
    bool stored = false;

    for (uint32_t i = 0; i < n; ++i) {
        const IfRow& row = fresh_.Row(i);
        TAdapterStats& st = store.AdapterStats[i];
        if (Rejoins(st, row)) {
            // A USB adapter plugged again, a VPN connected again: its history,
            // totals and statistics go on, its counters from the ones it left
            // with (slot 0 still holds them); the time away shows no traffic.
            const TOctetCounters& left = store.History.At(0, i);
            st.IfIndex = row.dwIndex;
            st.OffsetIn = left.InOctets - row.InOctets;
            st.OffsetOut = left.OutOctets - row.OutOctets;
            st.RateIn = 0;
            st.RateOut = 0;
            stored = true;
            continue;
        }
        if (!st.Sampled || st.IfIndex != row.dwIndex) {
            // A row's first sample, or another interface at this position (one
            // came or went before it): the column's history becomes this
            // interface's, so neither a rate nor a graph column counts the
            // traffic from before, nor the difference of two interfaces' counts.
            store.History.FillColumn(i, {row.InOctets, row.OutOctets});
            st = TAdapterStats{};
            st.Sampled = true;
            st.IfIndex = row.dwIndex;
            st.Guid = row.InterfaceGuid;
            st.StartTime = clock_.NowDayCount();
            st.StartTickMs = now;
            stored = true;
            continue;
        }
        // After a read that found no rows (it threw) nothing is stored for a tick.
        if (i >= previousRows)
            continue;
        stored = true;
        if (afterBreak) {
            // Counters from after a break start the rates afresh; nothing is measured yet.
            store.History.At(0, i) = ColumnCounters(row, st);
            st.RateIn = 0;
            st.RateOut = 0;
            continue;
        }
        Measure(store, i, ColumnCounters(row, st), now);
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
    sinceBreak_ = UINT32_MAX;
    StampFill(clock_.MonotonicMs());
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
