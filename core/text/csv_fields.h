#pragma once
// The fields of the program's CSV files (RFC 4180): how a field is written
// and how a record is read back. Lines end with CR LF when written; CR LF, LF
// and CR alone are all read as line ends.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

// Turns a text on its way to or from a file (the Win32 side turns its ANSI
// code page into UTF-8 and back); none keeps the bytes.
using TextConversion = std::function<std::string(std::string_view)>;

// Receives the text in pieces of some kilobytes as it is made, so that no
// writer holds the whole file.
using CsvSink = std::function<void(std::string_view piece)>;

// The size of the pieces a writer hands its sink.
inline constexpr std::size_t kCsvPiece = 64 * 1024;

// What the text is for. A program's own file keeps every text as it is; an
// export is opened in spreadsheets, where a field beginning with "=", "+",
// "-" or "@" would be a live formula: it gets a leading apostrophe.
enum class CsvUse { History, Export };

std::string Converted(const TextConversion& convert, std::string_view s);

// Appends `s` as one field, quoted when it holds a comma, quote or line end.
void AppendCsvField(std::string& out, std::string_view s, CsvUse use);
void AppendCsvNumber(std::string& out, uint64_t v);

// One record as read: up to the capacity it was made with (more fields are
// only counted).
struct CsvRecord {
    explicit CsvRecord(std::size_t capacity) : Fields(capacity) {}
    std::vector<std::string> Fields;
    std::size_t Count = 0;  // fields found, beyond the capacity too
    bool Malformed = false; // a quote out of place or left open
    bool Empty = false;     // an empty line
};

// The position after a UTF-8 byte-order mark at the start of `text`, else 0.
std::size_t AfterByteOrderMark(std::string_view text);
// Reads the record starting at `pos` into `r`; moves `pos` past its line end.
// A quote left open makes the rest of the text this one record.
void ReadCsvRecord(std::string_view text, std::size_t& pos, CsvRecord& r);
// The record is exactly `header` (its fields joined by commas).
bool IsCsvHeader(const CsvRecord& r, std::string_view header);
// A decimal count of digits only, below 2^64.
bool ParseCsvCount(std::string_view s, uint64_t& out);

struct CsvParseResult {
    bool Complete = true;             // the header and every line parsed
    std::size_t Kept = 0;             // data lines taken
    std::size_t Damaged = 0;          // lines (header included) that did not parse
    std::size_t FirstDamagedLine = 0; // 1-based record number of the first of them; 0: none
};

// Reads every record of `text` (after a UTF-8 byte-order mark): the first
// that is not empty must be `header`, else it is damaged and read as data;
// empty lines are skipped. Each other record of exactly `fields` fields, no
// quote out of place, goes to `line`, which says whether it took it; the
// others are damaged. An empty text has no header and so is not complete.
CsvParseResult ReadCsvLines(std::string_view text, std::string_view header, std::size_t fields,
                            const std::function<bool(const CsvRecord&)>& line);

} // namespace pg
