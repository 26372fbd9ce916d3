#pragma once
// A file the program keeps in the user's roaming application data (the usage
// history, the connection quality record). Written whole every time (a
// temporary file beside it, flushed, then put in its place in one step), so
// a power cut leaves the old file or the new one. A file that does not parse
// in full is never overwritten: it is set aside as
// NAME.damaged-YYYYMMDD-HHMMSS and the lines that parse are kept.
//
// Another program may hold the file open (a spreadsheet, a backup tool) so
// that it cannot be replaced. The complete new file is then kept beside it as
// NAME.pending, and the next load puts that in place before anything else:
// nothing counted is lost to the other program.
#include "core/common/datetime.h"
#include "core/text/csv_fields.h"

#include <functional>
#include <string>
#include <string_view>

namespace pg::usage {

inline constexpr char kPendingSuffix[] = ".pending";
inline constexpr char kTemporarySuffix[] = ".tmp";

// Makes the text of a file, in pieces, into the sink it is given.
using FileContent = std::function<void(const CsvSink& sink)>;
// Reads a file's whole text into what it keeps.
using FileReader = std::function<CsvParseResult(std::string_view text)>;

// Writes the content as the whole of `path` in the same safe way as a kept
// file (a temporary file beside it, flushed, moved over). A Windows error
// code, 0 on success.
unsigned long WriteFileWhole(const std::string& path, const FileContent& content);
unsigned long WriteFileWhole(const std::string& path, const std::string& text);
// The system's text for a Windows error code, without its line end and
// final full stop, for a sentence that goes on or ends with its own.
std::string FailureCause(unsigned long code);

// "<roaming application data>\Orvel Soft\Pulsegauge"; empty when the system names none.
std::string DefaultUsageFolder();

// When a write happens: while the program runs, or as it ends (exit, end of
// the session), when its words must say what happens to the counts then.
enum class SaveMoment { Running, Final };

// How a kept file is named in its messages.
struct KeptFileWords {
    std::string_view FileName; // "usage.csv"
    std::string_view Subject;  // "The usage history"
    std::string_view Short;    // "history": "kept in the history"
};

class KeptFile {
  public:
    KeptFile(std::string folder, KeptFileWords words);
    const std::string& Folder() const { return folder_; }
    std::string Path() const;
    std::string PendingPath() const;

    // Gives the file's text to `read`; `now` (local time) names a damaged
    // file set aside. A complete file kept from a run that could not replace
    // it is taken up first; a temporary file a write left behind (the
    // program was ended during it) is removed, never read. Returns the text
    // of the error box to show, or empty. A missing file reads nothing.
    std::string Load(const FileReader& read, const CivilDateTime& now);
    // Writes `content` as the whole file, creating the folder when needed.
    // Returns the failure's text (worded for `moment`), or empty. After a
    // load that found a file it could neither read nor set aside, nothing is
    // written (and that is no failure).
    std::string Save(const FileContent& content, SaveMoment moment);
    // The damaged file set aside by the last load, or empty.
    const std::string& KeptAs() const { return keptAs_; }
    // How long a replace held up by another program is tried again (ms).
    void SetReplaceRetry(unsigned ms) { replaceRetry_ = ms; }

  private:
    std::string folder_;
    KeptFileWords words_;
    std::string keptAs_;
    bool writable_ = true;
    unsigned replaceRetry_ = 1000;
};

} // namespace pg::usage
