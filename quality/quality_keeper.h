#pragma once
// The connection quality record as the main window keeps it, beside the
// usage history and at the same moments: read at the start, counted by the
// echo probes, written every 5 minutes, at exit, at the end of the session
// and before the machine sleeps (see usage/save_policy.h). Its failures are
// reported on their own, once per run while running, always as the program
// ends.
#include "core/common/datetime.h"
#include "core/quality/quality_day.h"
#include "quality/quality_file.h"
#include "usage/save_policy.h"

#include <string>

namespace pg::quality {

class QualityKeeper {
  public:
    explicit QualityKeeper(std::string folder);

    QualityHistory& History() { return history_; }
    const QualityHistory& History() const { return history_; }
    const QualityFile& File() const { return file_; }

    // Reads the file (once, before counting); the text of the error box to show, or empty.
    std::string Load(const CivilDateTime& now);
    // Writes the file (see SavePolicy::Save).
    std::string Save(usage::SaveMoment moment = usage::SaveMoment::Running);
    // Writes always (see SavePolicy::SaveQuietly).
    std::string SaveQuietly();

  private:
    std::string Write(usage::SaveMoment moment);

    QualityHistory history_;
    QualityFile file_;
    usage::SavePolicy policy_;
};

} // namespace pg::quality
