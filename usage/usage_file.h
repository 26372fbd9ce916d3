#pragma once
// The usage history's file, usage.csv in the folder "Orvel Soft\Pulsegauge"
// of the user's roaming application data. Written whole every time (a
// temporary file beside it, flushed, then put in its place in one step), so
// a power cut leaves the old file or the new one. A file that does not parse
// in full is never overwritten: it is set aside as
// usage.csv.damaged-YYYYMMDD-HHMMSS and the lines that parse are kept.
#include "core/common/datetime.h"
#include "core/usage/usage_history.h"

#include <string>

namespace pg::usage {

inline constexpr char kUsageFileName[] = "usage.csv";

// Writes `text` as the whole content of `path` in the same safe way as the
// history (a temporary file beside it, flushed, moved over). A Windows error
// code, 0 on success.
unsigned long WriteFileWhole(const std::string& path, const std::string& text);
// The system's text for a Windows error code, without its line end.
std::string FailureCause(unsigned long code);

// "<roaming application data>\Orvel Soft\Pulsegauge"; empty when the system names none.
std::string DefaultUsageFolder();

class UsageFile {
  public:
    explicit UsageFile(std::string folder);
    const std::string& Folder() const { return folder_; }
    std::string Path() const;

    // Adds what the file holds to `history`; `now` (local time) names a
    // damaged file set aside. Returns the text of the error box to show, or
    // empty. A missing file is an empty history.
    std::string Load(UsageHistory& history, const CivilDateTime& now);
    // Writes `history` whole, creating the folder when needed. Returns the
    // failure's text, or empty. After a load that found a file it could
    // neither read nor set aside, nothing is written (and that is no failure).
    std::string Save(const UsageHistory& history);
    // The damaged file set aside by the last load, or empty.
    const std::string& KeptAs() const { return keptAs_; }

  private:
    std::string folder_;
    std::string keptAs_;
    bool writable_ = true;
};

} // namespace pg::usage
