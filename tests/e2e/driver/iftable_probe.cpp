/*
 * Asks the IP Helper service for its interface table and adapter list and writes both as JSON.
 * Each query first asks for the needed size, then retries with a larger buffer while the service
 * says it is too small. The result code is written in either case, so a failed query shows as its
 * code with an empty array.
 */
#include "tests/e2e/driver/iftable_probe.h"

#include <iphlpapi.h>
#include <winsock2.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pg::e2e {
namespace {

// The service's texts sit in fixed arrays; this stops at the first zero or at max, so a full array
// without a terminator is not overrun.
std::string Bounded(const char* text, size_t max) {
    size_t n = 0;
    while (n < max && text[n])
        ++n;
    return std::string(text, n);
}

void WriteIfTable(JsonWriter& w) {
    ULONG size = 0;
    // Without a buffer the call fails with ERROR_INSUFFICIENT_BUFFER and puts the needed size into
    // size, which starts the loop below.
    DWORD rc = GetIfTable(nullptr, &size, TRUE);
    std::vector<unsigned char> buf;
    for (int attempt = 0; attempt < 4 && rc == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
        buf.assign(size + 8 * sizeof(MIB_IFROW), 0); // rows may appear between the calls
        // The size is read by the call as well as written, so it must name the whole buffer
        // including the eight spare rows.
        size = static_cast<ULONG>(buf.size());
        rc = GetIfTable(reinterpret_cast<MIB_IFTABLE*>(buf.data()), &size, TRUE);
    }
    w.Key("iftable").BeginObject().Key("result").Int(rc).Key("rows").BeginArray();
    if (rc == NO_ERROR && !buf.empty()) {
        const auto* table = reinterpret_cast<const MIB_IFTABLE*>(buf.data());
        for (DWORD i = 0; i < table->dwNumEntries; ++i) {
            const MIB_IFROW& r = table->table[i];
            // The stated description length is capped at the array size, and a zero before that
            // ends the text earlier.
            w.BeginObject()
                .Key("index")
                .Int(r.dwIndex)
                .Key("descr")
                .String(Bounded(reinterpret_cast<const char*>(r.bDescr),
                                std::min<size_t>(r.dwDescrLen, sizeof r.bDescr)))
                .Key("type")
                .Int(r.dwType)
                .Key("oper")
                .Int(r.dwOperStatus)
                .Key("speed")
                .Int(r.dwSpeed)
                .Key("in")
                .Int(r.dwInOctets)
                .Key("out")
                .Int(r.dwOutOctets)
                .EndObject();
        }
    }
    w.EndArray().EndObject();
}

// The first node is embedded in the adapter and the others hang on Next; a null pointer gives an
// empty array.
void WriteAddressList(JsonWriter& w, const IP_ADDR_STRING* a) {
    w.BeginArray();
    for (; a; a = a->Next)
        w.String(Bounded(a->IpAddress.String, sizeof a->IpAddress.String));
    w.EndArray();
}

void WriteAdapters(JsonWriter& w) {
    ULONG size = 0;
    DWORD rc = GetAdaptersInfo(nullptr, &size);
    std::vector<unsigned char> buf;
    // This call reports a short buffer as ERROR_BUFFER_OVERFLOW, not with the code GetIfTable
    // uses. A failing call updates size for the next attempt.
    for (int attempt = 0; attempt < 4 && rc == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buf.assign(size, 0);
        rc = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buf.data()), &size);
    }
    w.Key("adapters").BeginObject().Key("result").Int(rc).Key("list").BeginArray();
    if (rc == NO_ERROR && !buf.empty()) {
        // The entries are linked inside buf, so buf has to outlive the loop.
        for (auto* a = reinterpret_cast<const IP_ADAPTER_INFO*>(buf.data()); a; a = a->Next) {
            w.BeginObject()
                .Key("index")
                .Int(a->Index)
                .Key("name")
                .String(Bounded(a->AdapterName, sizeof a->AdapterName))
                .Key("descr")
                .String(Bounded(a->Description, sizeof a->Description))
                .Key("type")
                .Int(a->Type)
                .Key("ip");
            // Supplies the value for the "ip" key just written, so nothing may be written between
            // the two.
            WriteAddressList(w, &a->IpAddressList);
            w.EndObject();
        }
    }
    w.EndArray().EndObject();
}

} // namespace

// Both parts start with a key, so the caller must already have an object open. Without adapters
// that key is left out entirely.
void WriteIpHelperState(JsonWriter& w, bool withAdapters) {
    WriteIfTable(w);
    if (withAdapters)
        WriteAdapters(w);
}

} // namespace pg::e2e
