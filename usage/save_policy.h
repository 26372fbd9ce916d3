#pragma once
// When a kept file is written and which failures are told: the timely writes
// (every 5 minutes) only when something changed since the last write that
// succeeded, the others always (they make sure of the file whatever happened
// to it meanwhile). A write that fails while the program runs is reported
// once per run (counting goes on in memory); one as the program ends is
// always reported, whatever came before.
#include "usage/kept_file.h"

#include <cstdint>
#include <functional>
#include <string>

namespace pg::usage {

inline constexpr unsigned kSaveInterval = 5 * 60 * 1000; // ms

class SavePolicy {
  public:
    // Writes and returns the failure's text, or empty.
    using Write = std::function<std::string(SaveMoment moment)>;

    // `changes`: the kept record's change count now. While running, writes
    // only when it moved since the last write that put the file in place and
    // returns this run's first failure only; as the program ends, always
    // writes and returns any failure.
    std::string Save(SaveMoment moment, uint64_t changes, const Write& write);
    // Writes always, with every failure's text, and leaves the one report of
    // the running program unused (a write before the machine sleeps, whose
    // failure goes to the event log).
    std::string SaveQuietly(uint64_t changes, const Write& write);

  private:
    std::string Written(SaveMoment moment, bool always, uint64_t changes, const Write& write);

    bool failureReported_ = false;
    bool saved_ = false;        // the last write put the file in place
    uint64_t savedChanges_ = 0; // the record's changes then
};

} // namespace pg::usage
