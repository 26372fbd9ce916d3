#pragma once
// The usage history as the main window keeps it: read from its file at the
// start, counted at every tick, written every 5 minutes, at exit, at the end
// of the session and before the machine sleeps, as save_policy.h says.
#include "core/common/datetime.h"
#include "core/usage/usage_history.h"
#include "core/usage/usage_recorder.h"
#include "usage/save_policy.h"
#include "usage/usage_file.h"

#include <string>

namespace pg::usage {

class UsageKeeper {
  public:
    explicit UsageKeeper(std::string folder);

    UsageHistory& History() { return history_; }
    const UsageHistory& History() const { return history_; }
    UsageRecorder& Recorder() { return recorder_; }
    const UsageFile& File() const { return file_; }

    // Reads the file (once, before counting); the text of the error box to show, or empty.
    std::string Load(const CivilDateTime& now);
    // Writes the file (see SavePolicy::Save).
    std::string Save(SaveMoment moment = SaveMoment::Running);
    // Writes always (see SavePolicy::SaveQuietly).
    std::string SaveQuietly();

  private:
    std::string Write(SaveMoment moment);

    UsageHistory history_;
    UsageRecorder recorder_{history_};
    UsageFile file_;
    SavePolicy policy_;
};

} // namespace pg::usage
