/*
 * Keeps the usage history on disk as one text file that is read and written whole. Load reads the
 * bytes, has them parsed into the history and renames the file if some of it did not parse; Save
 * turns the history into text and replaces the file through a temporary one. The writable_ flag
 * connects them: Load clears it when the file on disk must stay untouched, and Save then does
 * nothing, so Load has to run before the first Save. Both return a message for the user, empty
 * when there is nothing to tell.
 */
#include "usage/usage_file.h"

#include "core/usage/usage_csv.h"
#include "ui/error_box.h"
#include "ui/handle.h"
#include "usage/code_page.h"

#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <limits>

namespace pg::usage {

namespace {

// Larger than any history a program could write (a year of 100 adapters is
// about 3 MB); such a file is taken as unreadable rather than read whole.
constexpr LONGLONG kLargestFile = 256ll * 1024 * 1024;

ui::UniqueKernel OpenFile(const std::string& path, DWORD access, DWORD disposition) {
    HANDLE h = CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // Turns the failure value into null, which is what the callers test for.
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
    // The limit checked above also keeps the size within a DWORD, so the casts here and in the
    // loop lose nothing.
    out.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    // One ReadFile call may deliver less than was asked for, so the loop goes on from where the
    // last one ended.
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

DWORD WriteWhole(const std::string& path, const std::string& text) {
    // CREATE_ALWAYS empties a file left under this name by an earlier run.
    ui::UniqueKernel file = OpenFile(path, GENERIC_WRITE, CREATE_ALWAYS);
    if (!file)
        return GetLastError();
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD put = 0;
        const DWORD want = static_cast<DWORD>(text.size() - done);
        if (!WriteFile(file.Get(), text.data() + done, want, &put, nullptr) || put == 0)
            return GetLastError();
        done += put;
    }
    // The data must be on the disk before WriteFileWhole renames the file; otherwise a power cut
    // could leave the final name on incomplete content.
    if (!FlushFileBuffers(file.Get()))
        return GetLastError();
    return 0;
}

std::string DamagedName(const std::string& path, const CivilDateTime& t) {
    // 5 March 2024, 07:08:09 gives ".damaged-20240305-070809", 24 characters and the terminator.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    return path + stamp;
}

} // namespace

std::string FailureCause(unsigned long code) {
    std::string text = ui::SystemErrorText(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

unsigned long WriteFileWhole(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    DWORD err = WriteWhole(temporary, text);
    // The temporary file is in the same folder, so the move is a rename within one volume and not
    // a copy.
    if (err == 0 && !MoveFileExA(temporary.c_str(), path.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        err = GetLastError();
    // The error code was saved before this call, which can overwrite the thread's last error.
    if (err != 0)
        DeleteFileA(temporary.c_str());
    return err;
}

std::string DefaultUsageFolder() {
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return std::string(path) + "\\Orvel Soft\\Pulsegauge";
}

UsageFile::UsageFile(std::string folder) : folder_(std::move(folder)) {}

std::string UsageFile::Path() const {
    return folder_ + "\\" + kUsageFileName;
}

std::string UsageFile::Load(UsageHistory& history, const CivilDateTime& now) {
    keptAs_.clear();
    const std::string path = Path();
    std::string text;
    const DWORD err = ReadWhole(path, text);
    // On a first run there is no file yet; the history stays as it is and saving remains allowed.
    if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND)
        return {};
    if (err != 0) {
        // Nothing in this class sets the flag back, so the unread file is left alone for the life
        // of this object.
        writable_ = false;
        return "The usage history " + path + " cannot be read: " + FailureCause(err) +
               ". It is left as it is; this run counts in memory only.";
    }
    const UsageParseResult r = ParseUsageCsv(text, history, Utf8ToAnsi);
    if (r.Complete)
        return {};
    const std::string kept = DamagedName(path, now);
    // Without MOVEFILE_REPLACE_EXISTING the rename fails if the new name is taken, so an earlier
    // damaged file is not overwritten. After a successful rename the next Save starts a new
    // usage.csv.
    if (!MoveFileExA(path.c_str(), kept.c_str(), MOVEFILE_WRITE_THROUGH)) {
        writable_ = false;
        return "The usage history " + path + " is damaged (line " +
               std::to_string(r.FirstDamagedLine) +
               ") and cannot be set aside: " + FailureCause(GetLastError()) +
               ". It is left as it is; this run counts in memory only.";
    }
    keptAs_ = kept;
    return "The usage history was damaged (line " + std::to_string(r.FirstDamagedLine) +
           "). It has been kept as " + kept + "; the " + std::to_string(r.Kept) +
           " line(s) that could be read are kept in the history.";
}

std::string UsageFile::Save(const UsageHistory& history) {
    if (!writable_)
        return {};
    std::string text;
    WriteUsageCsv(history, text, AnsiToUtf8);
    // This function returns its error code directly instead of through GetLastError. It also
    // creates missing parent folders, and a folder that already exists is the normal case.
    const int made = SHCreateDirectoryExA(nullptr, folder_.c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS)
        return "The usage history cannot be written to " + folder_ + ": " +
               FailureCause(static_cast<DWORD>(made)) + ". Counting goes on in memory.";
    const DWORD err = WriteFileWhole(Path(), text);
    if (err == 0)
        return {};
    return "The usage history cannot be written to " + folder_ + ": " + FailureCause(err) +
           ". Counting goes on in memory.";
}

} // namespace pg::usage
