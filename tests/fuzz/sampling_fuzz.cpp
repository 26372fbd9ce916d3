// The sampling cycle fed a sequence of interface tables from the fuzz input,
// as the 64-bit table or as the 32-bit one: rows appear, vanish and change
// places, counters jump far (beyond 2^32, down as a reset) and wrap, reads
// fail or throw, the speed changes, the history is reset or refitted.
// After every tick: a rate is never above the counters' rise over the real
// time between its two samples (which a late tick's filled seconds make
// shorter than the period), Low <= Rate <= Peak for every adapter sampled, lows never above
// peaks, every average finite and between low and peak, and the tick's
// increments are one per row, each the rise of its interface since the
// cycle's last successful read (or, for an interface that read lacked,
// since the adapter list's read into the snapshot) and none after a failed
// read. The adapter list reads the table between ticks now and then.
#include "core/traffic/sampling.h"
#include "core/traffic/traffic_store.h"

#include "fake_clock.h"
#include "fuzz_input.h"
#include "scripted_ip_helper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using pg::testing::FakeClock;
using pg::testing::ScriptedIpHelper;

[[noreturn]] void Fail(const char* what, std::size_t column) {
    std::fprintf(stderr, "invariant broken in column %zu: %s\n", column, what);
    std::abort();
}
void Check(bool ok, const char* what, std::size_t column) {
    if (!ok)
        Fail(what, column);
}

// The largest rate a counter may show: its rise over `ms` milliseconds (a
// second a slot where the stamps did not move), rounded up, to the last
// byte also near 2^64.
uint64_t Ceiling(uint64_t older, uint64_t newer, uint64_t ms, uint32_t slots) {
    if (newer < older)
        return 0;
    if (ms == 0)
        ms = uint64_t{slots} * pg::TickInterval;
    const unsigned __int128 d = newer - older;
    const unsigned __int128 up = (d * 1000 + ms - 1) / ms;
    return up > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(up);
}

bool Between(double v, uint64_t low, uint64_t peak) {
    const double slack = 1e-9 * std::max(1.0, static_cast<double>(peak));
    // Rates of 2^53 and more are not exact as doubles.
    return v >= static_cast<double>(low) - slack && v <= static_cast<double>(peak) + slack;
}

void CheckStore(const pg::Sampler& sampler, const pg::TrafficStore& store,
                const std::vector<pg::IfRow>& before, bool sampled) {
    const auto& table = store.InterfaceTable;
    const std::size_t columns = std::min(store.History.Adapters(), store.AdapterStats.size());
    const uint32_t b = store.PeriodSeconds();
    const uint32_t olderSlot = b < pg::HistorySlots ? b : pg::HistorySlots - 1;
    for (std::size_t i = 0; i < store.AdapterStats.size(); ++i) {
        const pg::TAdapterStats& st = store.AdapterStats[i];
        Check(std::isfinite(st.AvgIn) && std::isfinite(st.AvgOut), "average not finite", i);
        Check(st.LowIn <= st.PeakIn && st.LowOut <= st.PeakOut, "low above peak", i);
        Check(Between(st.AvgIn, st.LowIn, st.PeakIn), "input average outside low..peak", i);
        Check(Between(st.AvgOut, st.LowOut, st.PeakOut), "output average outside low..peak", i);
    }
    if (!sampled)
        return;
    // Columns whose row kept its interface index were sampled by this tick.
    const uint32_t rows =
        std::min<uint32_t>(table.dwNumEntries, static_cast<uint32_t>(table.rows.size()));
    for (std::size_t i = 0; i < columns && i < rows && i < before.size(); ++i) {
        const pg::IfRow& row = table.Row(static_cast<uint32_t>(i));
        if (before[i].dwIndex != row.dwIndex)
            continue;
        const pg::TOctetCounters& newest = store.History.At(0, i);
        Check(newest.InOctets == row.InOctets && newest.OutOctets == row.OutOctets,
              "newest slot is not the row's counters", i);
        const pg::TOctetCounters& older = store.History.At(olderSlot, i);
        const pg::TAdapterStats& st = store.AdapterStats[i];
        const uint64_t span = sampler.SlotMs(0) - sampler.SlotMs(olderSlot);
        Check(st.RateIn <= Ceiling(older.InOctets, newest.InOctets, span, olderSlot),
              "input rate too high", i);
        Check(st.RateOut <= Ceiling(older.OutOctets, newest.OutOctets, span, olderSlot),
              "output rate too high", i);
        Check(st.LowIn <= st.RateIn && st.RateIn <= st.PeakIn, "input rate outside low..peak", i);
        Check(st.LowOut <= st.RateOut && st.RateOut <= st.PeakOut, "output rate outside low..peak",
              i);
    }
}

// The rise of row's interface since its row in `from`, if it has one there.
bool RiseSince(const std::vector<pg::IfRow>& from, const pg::IfRow& row, uint64_t& in,
               uint64_t& out) {
    for (const pg::IfRow& old : from) {
        if (old.dwIndex == row.dwIndex) {
            in = row.InOctets > old.InOctets ? row.InOctets - old.InOctets : 0;
            out = row.OutOctets > old.OutOctets ? row.OutOctets - old.OutOctets : 0;
            return true;
        }
    }
    return false;
}

void CheckIncrements(const pg::Sampler& sampler, const pg::IfTable& table,
                     const std::vector<pg::IfRow>& lastRead, const std::vector<pg::IfRow>& before,
                     bool sampled) {
    const auto inc = sampler.TickIncrements();
    if (!sampled) {
        Check(inc.empty(), "increments after a failed read", 0);
        return;
    }
    const uint32_t rows =
        std::min<uint32_t>(table.dwNumEntries, static_cast<uint32_t>(table.rows.size()));
    Check(inc.size() == rows, "not one increment per row", rows);
    for (uint32_t i = 0; i < rows; ++i) {
        const pg::IfRow& row = table.Row(i);
        uint64_t in = 0, out = 0;
        if (!RiseSince(lastRead, row, in, out))
            RiseSince(before, row, in, out);
        Check(inc[i].In == in && inc[i].Out == out, "increment is not the rise since the read", i);
    }
}

std::vector<pg::IfRow> Snapshot(const pg::IfTable& t) {
    const uint32_t n = std::min<uint32_t>(t.dwNumEntries, static_cast<uint32_t>(t.rows.size()));
    return {t.rows.begin(), t.rows.begin() + n};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    pg::fuzz::Input in(data, size);
    ScriptedIpHelper ip;
    ip.counters64 = in.Byte() % 2 == 0;
    FakeClock clock;
    pg::Sampler sampler(ip, clock);
    pg::TrafficStore store;
    store.RefreshPeriod = 1000;

    ip.SetRows(in.Byte() % 8, 1 + in.Byte());
    // The rows of the cycle's last successful read.
    std::vector<pg::IfRow> lastRead;
    const auto reset = [&] {
        const pg::TickOutcome out = sampler.Reset(store);
        if (out.error == 0 && !out.failed)
            lastRead = Snapshot(store.InterfaceTable);
        CheckStore(sampler, store, {}, false);
    };
    reset();

    // Bounds keep one input fast: a reset or refit copies the whole history.
    int ticks = 0, resets = 0;
    while (!in.Empty() && ticks < 4000) {
        const uint8_t op = in.Byte();
        switch (op % 12) {
        case 0: // a row appears (or is replaced)
            if (ip.rows.size() < 140)
                ip.Add(in.Byte(), in.U64(), in.U64());
            break;
        case 1: // a row vanishes
            if (!ip.rows.empty())
                ip.rows.erase(ip.rows.begin() + in.Byte() % ip.rows.size());
            break;
        case 2: { // a row gets another index, so rows change places
            if (ip.rows.empty())
                break;
            pg::IfRow r = ip.rows[in.Byte() % ip.rows.size()];
            ip.Remove(r.dwIndex);
            ip.Add(in.Byte(), r.InOctets, r.OutOctets);
            break;
        }
        case 3: // counters jump anywhere (a driver reset, a wrap, past 2^32)
            if (!ip.rows.empty()) {
                pg::IfRow& r = ip.rows[in.Byte() % ip.rows.size()];
                r.InOctets = in.Byte() % 2 ? in.U64() : in.U32();
                r.OutOctets = in.U64();
            }
            break;
        case 4: // steady traffic on every row, up to several GB a second
        case 5: {
            const uint64_t inStep = uint64_t{in.U16()} * (1u + (in.Byte() & 0x3F))
                                    << (in.Byte() % 24);
            const uint64_t outStep = in.U16();
            for (pg::IfRow& r : ip.rows) {
                r.InOctets += inStep;
                r.OutOctets += outStep;
            }
            break;
        }
        case 6:
            ip.FailNext(in.Byte() % 2 ? pg::kErrorInsufficientBuffer : in.U32() | 1);
            break;
        case 7:
            ip.ThrowNext("interface table unreadable");
            break;
        case 8: { // another update speed, or a period nobody chose
            static const uint32_t periods[] = {1000, 4000, 12000, 40000};
            const uint8_t k = in.Byte();
            store.RefreshPeriod = k < 200 ? periods[k % 4] : in.U32();
            break;
        }
        case 9: // the clock moves, also by much more than a tick
            clock.Advance(in.Byte() % 4 == 0 ? in.U32() : in.U16());
            break;
        case 10:
            if (resets++ < 6)
                reset();
            break;
        default: { // one or more ticks, a second apart
            const int n = 1 + in.Byte() % 32;
            for (int t = 0; t < n && ticks < 4000; ++t, ++ticks) {
                clock.Advance(pg::TickInterval);
                const auto before = Snapshot(store.InterfaceTable);
                const pg::TickOutcome out = sampler.Tick(store);
                CheckStore(sampler, store, before, out.error == 0 && !out.failed);
                CheckIncrements(sampler, store.InterfaceTable, lastRead, before, out.error == 0);
                if (out.error == 0 && !out.failed)
                    lastRead = Snapshot(store.InterfaceTable);
                if (out.failed && !out.message)
                    std::abort();
            }
            const uint8_t rebuild = in.Byte();
            if (rebuild % 8 == 0 && resets++ < 6) {
                // A rebuild of the adapter list: its own read into the
                // snapshot (emptied when it fails), then the refit.
                if (rebuild & 0x80) {
                    try {
                        if (ip.GetIfTable(store.InterfaceTable) != pg::kErrorSuccess)
                            store.InterfaceTable.dwNumEntries = 0;
                    } catch (...) {
                        store.InterfaceTable.dwNumEntries = 0;
                    }
                }
                pg::Sampler::Fit(store);
            }
            break;
        }
        }
    }
    return 0;
}
