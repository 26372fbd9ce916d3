/*
 * Connects the quality CSV reader and writer to the kept file, which does the disk work.
 */
#include "quality/quality_file.h"

#include "core/quality/quality_csv.h"
#include "usage/code_page.h"

namespace pg::quality {

QualityFile::QualityFile(std::string folder)
    : file_(std::move(folder), {kQualityFileName, "The connection quality record", "record"}) {}

std::string QualityFile::Load(QualityHistory& history, const CivilDateTime& now) {
    // The text is UTF-8 in the file and ANSI in memory, so loading and saving convert in opposite
    // directions.
    return file_.Load(
        [&history](std::string_view text) {
            return ParseQualityCsv(text, history, usage::Utf8ToAnsi);
        },
        now);
}

std::string QualityFile::Save(const QualityHistory& history, usage::SaveMoment moment) {
    return file_.Save(
        [&history](const CsvSink& sink) { WriteQualityCsv(history, sink, usage::AnsiToUtf8); },
        moment);
}

} // namespace pg::quality
