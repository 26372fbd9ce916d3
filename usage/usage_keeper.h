#pragma once
// The usage history as the main window keeps it: read from its file at the
// start, counted at every tick, written every 5 minutes, at exit, at the end
// of the session and before the machine sleeps; the timely writes only when
// something changed since the last write that succeeded (the others make
// sure of the file whatever happened to it meanwhile). A write that fails
// while the program runs is reported once per run (counting goes on in
// memory); one as the program ends is always reported, whatever came before.
#include "core/common/datetime.h"
#include "core/usage/usage_history.h"
#include "core/usage/usage_recorder.h"
#include "usage/usage_file.h"

#include <string>

namespace pg::usage {

inline constexpr unsigned kSaveInterval = 5 * 60 * 1000; // ms

class UsageKeeper {
  public:
    explicit UsageKeeper(std::string folder);

    UsageHistory& History() { return history_; }
    const UsageHistory& History() const { return history_; }
    UsageRecorder& Recorder() { return recorder_; }
    const UsageFile& File() const { return file_; }

    // Reads the file (once, before counting); the text of the error box to show, or empty.
    std::string Load(const CivilDateTime& now);
    // Writes the file; while running only when the history changed since the
    // last write that put it in place, as the program ends always. While
    // running, the text of this run's first failure only (later ones are
    // quiet); as the program ends, that of any failure.
    std::string Save(SaveMoment moment = SaveMoment::Running);
    // Writes always, with every failure's text, and leaves the one report of
    // the running program unused (a write before the machine sleeps, whose
    // failure goes to the event log).
    std::string SaveQuietly();

  private:
    std::string Write(SaveMoment moment, bool always);

    UsageHistory history_;
    UsageRecorder recorder_{history_};
    UsageFile file_;
    bool failureReported_ = false;
    bool saved_ = false;        // the last write put the history in place
    uint64_t savedChanges_ = 0; // the history's changes then
};

} // namespace pg::usage
