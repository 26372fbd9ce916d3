#pragma once
// The usage history's file, usage.csv in the folder "Orvel Soft\Pulsegauge"
// of the user's roaming application data, kept as kept_file.h says: written
// whole, damaged files set aside, a file held by another program waiting
// beside it as usage.csv.pending.
#include "core/common/datetime.h"
#include "core/usage/usage_csv.h"
#include "core/usage/usage_history.h"
#include "usage/kept_file.h"

#include <string>

namespace pg::usage {

inline constexpr char kUsageFileName[] = "usage.csv";

class UsageFile {
  public:
    explicit UsageFile(std::string folder);
    const std::string& Folder() const { return file_.Folder(); }
    std::string Path() const { return file_.Path(); }
    std::string PendingPath() const { return file_.PendingPath(); }

    // Adds what the file holds to `history` (see KeptFile::Load). A missing
    // file is an empty history.
    std::string Load(UsageHistory& history, const CivilDateTime& now);
    // Writes `history` whole (see KeptFile::Save).
    std::string Save(const UsageHistory& history, SaveMoment moment = SaveMoment::Running);
    const std::string& KeptAs() const { return file_.KeptAs(); }
    void SetReplaceRetry(unsigned ms) { file_.SetReplaceRetry(ms); }

  private:
    KeptFile file_;
};

} // namespace pg::usage
