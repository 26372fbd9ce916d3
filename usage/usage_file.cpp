/*
 * Leaves the disk work to KeptFile and supplies the CSV parser and writer, with texts converted
 * from the file's UTF-8 to the ANSI code page on load and back on save.
 */
#include "usage/usage_file.h"

#include "usage/code_page.h"

namespace pg::usage {

UsageFile::UsageFile(std::string folder)
    : file_(std::move(folder), {kUsageFileName, "The usage history", "history"}) {}

std::string UsageFile::Load(UsageHistory& history, const CivilDateTime& now) {
    return file_.Load(
        [&history](std::string_view text) { return ParseUsageCsv(text, history, Utf8ToAnsi); },
        now);
}

std::string UsageFile::Save(const UsageHistory& history, SaveMoment moment) {
    return file_.Save([&history](const CsvSink& sink) { WriteUsageCsv(history, sink, AnsiToUtf8); },
                      moment);
}

} // namespace pg::usage
