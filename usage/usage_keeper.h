#pragma once
// The usage history as the main window keeps it: read from its file at the
// start, counted at every tick, written every 5 minutes, at exit, at the end
// of the session and before the machine sleeps. A write that fails is
// reported once per run; counting goes on in memory.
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
    // Writes the file. The text of this run's first failure; empty otherwise
    // (also for every later failure).
    std::string Save();

  private:
    UsageHistory history_;
    UsageRecorder recorder_{history_};
    UsageFile file_;
    bool failureReported_ = false;
};

} // namespace pg::usage
