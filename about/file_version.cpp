/*
 * Reads the version text from a file's resources and finds the running program's path. The lookup
 * goes in steps, each needing the one before: block size, block, first language and code page,
 * then the text stored under that pair.
 */
#include "about/file_version.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace pg {

std::string GetFileVersionString(const std::string& fileName) {
    const std::string error = "(error)";
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &ignored);
    if (size == 0)
        return error;
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(fileName.c_str(), 0, size, block.data()))
        return error;
    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* value = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &len) ||
        len < sizeof(Translation))
        return error;
    const auto* t = static_cast<const Translation*>(value);
    char path[64];
    // The key is two groups of four hex digits: language 0x0409 with code page 0x04b0 gives
    // \StringFileInfo\040904b0\FileVersion.
    std::snprintf(path, sizeof path, "\\StringFileInfo\\%.4x%.4x\\FileVersion", t->language,
                  t->codePage);
    if (!VerQueryValueA(block.data(), path, &value, &len) || !value)
        return error;
    // Points into block, so the text is copied out before block is freed on return.
    const char* text = static_cast<const char*>(value);
    // len counts characters including the terminating zero on most systems; stop at the zero.
    std::string result;
    for (UINT i = 0; i < len && text[i]; ++i)
        result += text[i];
    return result;
}

std::string ProgramFileName() {
    char buf[MAX_PATH * 4];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    return std::string(buf, n);
}

} // namespace pg
