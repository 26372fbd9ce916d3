#include "core/traffic/sampling.h"

#include "core/common/rounding.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

namespace pg {

namespace {

// Bytes per second over b seconds. A zero or larger older counter (a wrap, a
// reset of the counters, or no sample yet) gives 0 rather than a bogus peak.
uint32_t Rate(uint32_t older, uint32_t newer, uint32_t b) {
    if (older == 0 || older > newer)
        return 0;
    return RoundToU32(static_cast<double>(newer - older) / b);
}

void Blend(double& avg, uint32_t& peak, uint32_t& low, uint32_t rate, uint32_t l) {
    avg = (static_cast<double>(l) * avg + rate) / (static_cast<double>(l) + 1.0);
    peak = std::max(peak, rate);
    low = std::min(low, rate);
}

void Restart(TAdapterStats& st) {
    st.AvgIn = st.RateIn;
    st.PeakIn = st.RateIn;
    st.LowIn = st.RateIn;
    st.AvgOut = st.RateOut;
    st.PeakOut = st.RateOut;
    st.LowOut = st.RateOut;
}

void Reserve(IfTable& table, std::size_t rows) {
    table.rows.reserve(std::max<std::size_t>(rows, MaxInterfaceRows));
}

} // namespace

Sampler::Sampler(IpHelper& ip, Clock& clock) : ip_(ip), clock_(clock) {
    Reserve(fresh_, MaxInterfaceRows);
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

    uint32_t rows = 0;
    try {
        const uint32_t err = ip_.GetIfTable(fresh_);
        if (err != kErrorSuccess) {
            outcome.error = err;
            return outcome;
        }
        rows = std::min<uint32_t>(fresh_.dwNumEntries, static_cast<uint32_t>(fresh_.rows.size()));
    } catch (const std::exception& e) {
        Failed(outcome, e.what());
    } catch (...) {
        Failed(outcome, "Unknown error while reading the interface table.");
    }
    fresh_.dwNumEntries = rows;

    store.History.Shift();
    Sample(store, rows);
    // The fresh table becomes the snapshot; the old snapshot's buffer is the
    // next read's, so no row is copied and nothing is allocated.
    std::swap(store.InterfaceTable, fresh_);

    if (store.RedrawElapsed >= store.RefreshPeriod) {
        outcome.redraw = true;
        store.RedrawElapsed = 0;
    }
    return outcome;
}

void Sampler::Sample(TrafficStore& store, uint32_t rows) {
    const IfTable& previous = store.InterfaceTable;
    const uint32_t previousRows =
        std::min<uint32_t>(previous.dwNumEntries, static_cast<uint32_t>(previous.rows.size()));
    const std::size_t columns = std::min(store.History.Adapters(), store.AdapterStats.size());
    const uint32_t n = static_cast<uint32_t>(std::min<std::size_t>(rows, columns));
    const uint32_t b = store.PeriodSeconds();

    // Seconds since the statistics began, on the monotonic clock.
    const uint64_t now = clock_.MonotonicMs();
    const uint64_t ms = now >= store.StartTickMs ? now - store.StartTickMs : 0;
    const uint32_t l = RoundToU32(static_cast<double>(ms) / 1000.0);

    for (uint32_t i = 0; i < n; ++i) {
        const IfRow& row = fresh_.Row(i);
        if (i >= previousRows || previous.Row(i).dwIndex != row.dwIndex)
            continue;
        TOctetCounters& newest = store.History.At(0, i);
        newest.InOctets = row.dwInOctets;
        newest.OutOctets = row.dwOutOctets;
        const TOctetCounters& older = store.History.At(b < HistorySlots ? b : HistorySlots - 1, i);

        TAdapterStats& st = store.AdapterStats[i];
        st.RateIn = Rate(older.InOctets, newest.InOctets, b);
        st.RateOut = Rate(older.OutOctets, newest.OutOctets, b);
        if (l > 1) {
            Blend(st.AvgIn, st.PeakIn, st.LowIn, st.RateIn, l);
            Blend(st.AvgOut, st.PeakOut, st.LowOut, st.RateOut, l);
        } else {
            Restart(st);
        }
    }
}

TickOutcome Sampler::Reset(TrafficStore& store) {
    Fit(store);
    Reserve(fresh_, store.InterfaceTable.rows.size());
    TickOutcome first = Tick(store);
    // Rows that appeared during the embedded read get their columns now.
    Fit(store);
    store.RedrawElapsed = TickInterval;
    store.History.FillFromNewest();
    store.StartTime = clock_.NowDayCount();
    store.StartTickMs = clock_.MonotonicMs();
    for (TAdapterStats& st : store.AdapterStats)
        Restart(st);
    return first;
}

void Sampler::Fit(TrafficStore& store) {
    const std::size_t rows =
        std::min<std::size_t>(store.InterfaceTable.dwNumEntries, store.InterfaceTable.rows.size());
    store.History.SetAdapters(rows);
    store.AdapterStats.resize(rows);
    Reserve(store.InterfaceTable, rows);
}

} // namespace pg
