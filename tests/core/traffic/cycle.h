#pragma once
// A sampling cycle over scripted tables and a hand-moved clock.
#include "core/traffic/sampling.h"
#include "fake_clock.h"
#include "scripted_ip_helper.h"

#include <cstdint>

namespace pg::testing {

struct Cycle {
    ScriptedIpHelper ip;
    FakeClock clock;
    TrafficStore store;
    Sampler sampler{ip, clock};

    // As the main window does: the adapter-list build reads the table into
    // the snapshot, then the history is reset. Time moves on a second first.
    TickOutcome Start(uint32_t refreshPeriod) {
        store.RefreshPeriod = refreshPeriod;
        ip.GetIfTable(store.InterfaceTable);
        clock.Advance(1000);
        return sampler.Reset(store);
    }
    // As the adapter-list build reads between ticks: into the snapshot
    // (emptied when the read fails), then the history fitted to it.
    void ListRead() {
        if (ip.GetIfTable(store.InterfaceTable) != kErrorSuccess)
            store.InterfaceTable.dwNumEntries = 0;
        Sampler::Fit(store);
    }
    TickOutcome Tick() {
        clock.Advance(1000);
        return sampler.Tick(store);
    }
    // Every row's counters move by the same amounts, then a tick.
    TickOutcome TickAll(uint32_t in, uint32_t out = 0) {
        for (IfRow& r : ip.rows) {
            r.InOctets += in;
            r.OutOctets += out;
        }
        return Tick();
    }
    const TAdapterStats& Stats(std::size_t slot) const { return store.AdapterStats.at(slot); }
    const TOctetCounters& At(uint32_t slot, std::size_t adapter) const {
        return store.History.At(slot, adapter);
    }
};

} // namespace pg::testing
