#pragma once
// The connection quality record's file, quality.csv beside usage.csv, kept
// the same way (see usage/kept_file.h): written whole, damaged files set
// aside, a file held by another program waiting beside it as
// quality.csv.pending.
#include "core/common/datetime.h"
#include "core/quality/quality_day.h"
#include "usage/kept_file.h"

#include <string>

namespace pg::quality {

inline constexpr char kQualityFileName[] = "quality.csv";

class QualityFile {
  public:
    explicit QualityFile(std::string folder);
    const std::string& Folder() const { return file_.Folder(); }
    std::string Path() const { return file_.Path(); }
    std::string PendingPath() const { return file_.PendingPath(); }

    // Adds what the file holds to `history` (see KeptFile::Load). A missing
    // file is an empty record.
    std::string Load(QualityHistory& history, const CivilDateTime& now);
    // Writes `history` whole (see KeptFile::Save).
    std::string Save(const QualityHistory& history,
                     usage::SaveMoment moment = usage::SaveMoment::Running);
    const std::string& KeptAs() const { return file_.KeptAs(); }
    void SetReplaceRetry(unsigned ms) { file_.SetReplaceRetry(ms); }

  private:
    usage::KeptFile file_;
};

} // namespace pg::quality
