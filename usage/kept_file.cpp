#include "usage/kept_file.h"

#include "ui/error_box.h"
#include "ui/handle.h"

#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <limits>

namespace pg::usage {

namespace {

// Larger than any file the program could write (a year of 100 adapters is
// about 3 MB); such a file is taken as unreadable rather than read whole.
constexpr LONGLONG kLargestFile = 256ll * 1024 * 1024;

ui::UniqueKernel OpenFile(const std::string& path, DWORD access, DWORD disposition) {
    HANDLE h = CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    return ui::UniqueKernel(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

// The whole file into `out`; a Windows error code, 0 when read.
DWORD ReadWhole(const std::string& path, std::string& out) {
    ui::UniqueKernel file = OpenFile(path, GENERIC_READ, OPEN_EXISTING);
    if (!file)
        return GetLastError();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size))
        return GetLastError();
    if (size.QuadPart > kLargestFile)
        return ERROR_FILE_TOO_LARGE;
    out.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < out.size()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(out.size() - done);
        if (!ReadFile(file.Get(), out.data() + done, want, &got, nullptr))
            return GetLastError();
        if (got == 0)
            break; // shorter than it said: what is there is what counts
        done += got;
    }
    out.resize(done);
    return 0;
}

// Writes in pieces of the content's making: a save holds one piece at a time.
DWORD WriteWhole(const std::string& path, const FileContent& content) {
    ui::UniqueKernel file = OpenFile(path, GENERIC_WRITE, CREATE_ALWAYS);
    if (!file)
        return GetLastError();
    DWORD err = 0;
    content([&](std::string_view piece) {
        std::size_t done = 0;
        while (err == 0 && done < piece.size()) {
            DWORD put = 0;
            const DWORD want = static_cast<DWORD>(piece.size() - done);
            if (!WriteFile(file.Get(), piece.data() + done, want, &put, nullptr))
                err = GetLastError();
            else if (put == 0)
                err = ERROR_WRITE_FAULT;
            done += put;
        }
    });
    if (err == 0 && !FlushFileBuffers(file.Get()))
        err = GetLastError();
    return err;
}

bool HeldByAnother(DWORD err) {
    return err == ERROR_SHARING_VIOLATION || err == ERROR_ACCESS_DENIED ||
           err == ERROR_LOCK_VIOLATION;
}

// Moves `from` over `to`; a move held up by another program's handle is
// tried again for `retryMs` (a reader that opens the file for a moment costs
// nothing). A Windows error code, 0 when moved.
DWORD Replace(const std::string& from, const std::string& to, unsigned retryMs) {
    constexpr unsigned kStep = 50;
    for (unsigned waited = 0;; waited += kStep) {
        if (MoveFileExA(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return 0;
        const DWORD err = GetLastError();
        if (!HeldByAnother(err) || waited >= retryMs)
            return err;
        Sleep(kStep);
    }
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string DamagedName(const std::string& path, const CivilDateTime& t) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    return path + stamp;
}

} // namespace

std::string FailureCause(unsigned long code) {
    std::string text = ui::SystemErrorText(code);
    // The system's sentence ends in a full stop; the texts around it put their own.
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

unsigned long WriteFileWhole(const std::string& path, const FileContent& content) {
    const std::string temporary = path + kTemporarySuffix;
    DWORD err = WriteWhole(temporary, content);
    if (err == 0)
        err = Replace(temporary, path, 1000);
    if (err != 0)
        DeleteFileA(temporary.c_str());
    return err;
}

unsigned long WriteFileWhole(const std::string& path, const std::string& text) {
    return WriteFileWhole(path, [&text](const CsvSink& sink) { sink(text); });
}

std::string DefaultUsageFolder() {
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return std::string(path) + "\\Orvel Soft\\Pulsegauge";
}

KeptFile::KeptFile(std::string folder, KeptFileWords words)
    : folder_(std::move(folder)), words_(words) {}

std::string KeptFile::Path() const {
    return folder_ + "\\" + std::string(words_.FileName);
}

std::string KeptFile::PendingPath() const {
    return Path() + kPendingSuffix;
}

std::string KeptFile::Load(const FileReader& read, const CivilDateTime& now) {
    keptAs_.clear();
    const std::string subject(words_.Subject);
    std::string path = Path();
    // Partial: the program ended while writing it.
    DeleteFileA((path + kTemporarySuffix).c_str());
    // Complete, newer than the file: an earlier run could not replace it.
    // Still held, it is read where it is, and stays until a save replaces.
    const std::string pending = PendingPath();
    if (Exists(pending) && Replace(pending, path, replaceRetry_) != 0)
        path = pending;
    std::string text;
    const DWORD err = ReadWhole(path, text);
    if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND)
        return {};
    if (err != 0) {
        writable_ = false;
        return subject + " " + path + " cannot be read: " + FailureCause(err) +
               ". It is left as it is; this run counts in memory only.";
    }
    const CsvParseResult r = read(text);
    if (r.Complete)
        return {};
    const std::string kept = DamagedName(Path(), now);
    if (!MoveFileExA(path.c_str(), kept.c_str(), MOVEFILE_WRITE_THROUGH)) {
        writable_ = false;
        return subject + " " + path + " is damaged (line " + std::to_string(r.FirstDamagedLine) +
               ") and cannot be set aside: " + FailureCause(GetLastError()) +
               ". It is left as it is; this run counts in memory only.";
    }
    keptAs_ = kept;
    return subject + " was damaged (line " + std::to_string(r.FirstDamagedLine) +
           "). It has been kept as " + kept + "; the " + std::to_string(r.Kept) +
           " line(s) that could be read are kept in the " + std::string(words_.Short) + ".";
}

std::string KeptFile::Save(const FileContent& content, SaveMoment moment) {
    if (!writable_)
        return {};
    const std::string subject(words_.Subject);
    const std::string name(words_.FileName);
    const std::string lost = moment == SaveMoment::Final
                                 ? ". The counts since the last save are lost."
                                 : ". Counting goes on in memory.";
    const int made = SHCreateDirectoryExA(nullptr, folder_.c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS)
        return subject + " cannot be written to " + folder_ + ": " +
               FailureCause(static_cast<DWORD>(made)) + lost;
    const std::string path = Path();
    const std::string temporary = path + kTemporarySuffix;
    DWORD err = WriteWhole(temporary, content);
    if (err != 0) {
        DeleteFileA(temporary.c_str());
        return subject + " cannot be written to " + folder_ + ": " + FailureCause(err) + lost;
    }
    err = Replace(temporary, path, replaceRetry_);
    if (err == 0) {
        DeleteFileA(PendingPath().c_str()); // older than what is in place now
        return {};
    }
    // Another program holds the file: the complete new one waits beside it.
    const std::string pending = PendingPath();
    if (!HeldByAnother(err) || Replace(temporary, pending, 0) != 0) {
        DeleteFileA(temporary.c_str());
        return subject + " cannot be written to " + folder_ + ": " + FailureCause(err) + lost;
    }
    const std::string start =
        subject + " " + path +
        " cannot be replaced, perhaps another program has it open: " + FailureCause(err) +
        ". The " + std::string(words_.Short) + " is kept in " + pending;
    return moment == SaveMoment::Final
               ? start + " and will be written to " + name + " at the next start."
               : start + " until " + name + " can be replaced; counting goes on.";
}

} // namespace pg::usage
