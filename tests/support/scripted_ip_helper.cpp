/*
 * Answers IP Helper queries from state a test sets beforehand. The editing methods change the
 * 64-bit rows; GetIfTable first uses up one scripted step, if any is queued, and otherwise copies
 * the rows to the caller. The other queries return a stored answer and result code, and take no
 * steps.
 */
#include "scripted_ip_helper.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace pg::testing {

IfRow MakeRow(uint32_t index, uint64_t in, uint64_t out, const char* descr) {
    IfRow r;
    r.dwIndex = index;
    r.dwType = 6; // Ethernet
    r.dwOperStatus = 5;
    r.InOctets = in;
    r.OutOctets = out;
    // A longer text is cut to kMaxDescrLen; just these bytes are copied, with no terminator.
    r.dwDescrLen = static_cast<uint32_t>(std::min<std::size_t>(std::strlen(descr), kMaxDescrLen));
    std::memcpy(r.bDescr.data(), descr, r.dwDescrLen);
    return r;
}

IfRow& ScriptedIpHelper::Add(uint32_t index, uint64_t in, uint64_t out) {
    auto it = std::lower_bound(rows.begin(), rows.end(), index,
                               [](const IfRow& r, uint32_t i) { return r.dwIndex < i; });
    if (it != rows.end() && it->dwIndex == index) {
        *it = MakeRow(index, in, out);
        return *it;
    }
    // Inserting can move the rows, so references from earlier Add or Row calls must not be used
    // afterwards.
    return *rows.insert(it, MakeRow(index, in, out));
}

void ScriptedIpHelper::Remove(uint32_t index) {
    std::erase_if(rows, [index](const IfRow& r) { return r.dwIndex == index; });
}

IfRow& ScriptedIpHelper::Row(uint32_t index) {
    for (IfRow& r : rows) {
        if (r.dwIndex == index)
            return r;
    }
    throw std::out_of_range("no interface row with that index");
}

void ScriptedIpHelper::Count(uint32_t index, uint64_t in, uint64_t out) {
    IfRow& r = Row(index);
    r.InOctets += in;
    r.OutOctets += out;
}

void ScriptedIpHelper::SetRows(uint32_t n, uint32_t first) {
    rows.clear();
    for (uint32_t i = 0; i < n; ++i)
        rows.push_back(MakeRow(first + i));
}

uint32_t ScriptedIpHelper::GetIfTable(IfTable& table) {
    ++ifTableCalls;
    if (!script_.empty()) {
        // Copied and popped before it acts, so a step that throws is still used up.
        Step step = script_.front();
        script_.pop_front();
        if (step.throws)
            throw std::runtime_error(step.message);
        // A step holding kErrorSuccess falls through to the table.
        if (step.error != kErrorSuccess)
            return step.error;
    }
    // assign reuses the table's capacity, as the real read does.
    table.rows.assign(rows.begin(), rows.end());
    table.dwNumEntries = static_cast<uint32_t>(rows.size());
    table.Counters64 = counters64;
    if (!counters64) {
        // Narrows the caller's copy only: a count of 2^32 + 5 reads as 5, while rows keeps the
        // full value.
        for (IfRow& r : table.rows) {
            r.InOctets = static_cast<uint32_t>(r.InOctets);
            r.OutOctets = static_cast<uint32_t>(r.OutOctets);
            r.ReceiveLinkSpeed = std::min<uint64_t>(r.ReceiveLinkSpeed, UINT32_MAX);
            r.InterfaceGuid = {};
        }
    }
    return kErrorSuccess;
}

uint32_t ScriptedIpHelper::GetAdaptersInfo(std::vector<AdapterInfo>& out) {
    if (adaptersResult == kErrorSuccess)
        out = adapters;
    return adaptersResult;
}

uint32_t ScriptedIpHelper::GetNetworkParams(NetworkParams& out) {
    if (paramsResult == kErrorSuccess)
        out = params;
    return paramsResult;
}

uint32_t ScriptedIpHelper::GetDefaultRoutes(std::vector<DefaultRoute>& out) {
    // A failed call leaves no routes, whereas the two queries above leave out untouched.
    out.clear();
    if (routesResult == kErrorSuccess)
        out = routes;
    return routesResult;
}

} // namespace pg::testing
