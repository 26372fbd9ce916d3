#pragma once
// An IP Helper whose answers a test scripts: the current interface rows
// (edited between calls: rows appear, vanish, counters move) and, per call
// of GetIfTable, an error code or an exception instead of the table. It
// answers as the 64-bit table does, or as the 32-bit one (counters64 false:
// the counters modulo 2^32, the speed at most 2^32 - 1).
#include "core/traffic/ip_helper.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace pg::testing {

IfRow MakeRow(uint32_t index, uint64_t in = 0, uint64_t out = 0, const char* descr = "");

class ScriptedIpHelper : public IpHelper {
  public:
    // Rows GetIfTable answers with, kept in ascending dwIndex: the system's
    // own 64-bit counts.
    std::vector<IfRow> rows;
    bool counters64 = true;

    // Inserts a row in index order (or replaces the row with that index).
    IfRow& Add(uint32_t index, uint64_t in = 0, uint64_t out = 0);
    void Remove(uint32_t index);
    IfRow& Row(uint32_t index); // throws std::out_of_range when absent
    // Adds to the counters (the 32-bit answer wraps them at 2^32).
    void Count(uint32_t index, uint64_t in, uint64_t out);
    // n rows with indexes first, first + 1, ...
    void SetRows(uint32_t n, uint32_t first = 1);

    // The next GetIfTable calls answer in turn with these instead of the table.
    void FailNext(uint32_t code) { script_.push_back({code, false, {}}); }
    void ThrowNext(std::string message) { script_.push_back({0, true, std::move(message)}); }

    std::vector<AdapterInfo> adapters;
    uint32_t adaptersResult = kErrorSuccess;
    NetworkParams params;
    uint32_t paramsResult = kErrorSuccess;
    std::vector<DefaultRoute> routes; // none by default: the tip takes the first adapter
    uint32_t routesResult = kErrorSuccess;

    int ifTableCalls = 0;

    uint32_t GetIfTable(IfTable& table) override;
    uint32_t GetAdaptersInfo(std::vector<AdapterInfo>& out) override;
    uint32_t GetNetworkParams(NetworkParams& out) override;
    uint32_t GetDefaultRoutes(std::vector<DefaultRoute>& out) override;

  private:
    struct Step {
        uint32_t error;
        bool throws;
        std::string message;
    };
    std::deque<Step> script_;
};

} // namespace pg::testing
