/*
 * Gives the usage tests raw file access, sorted listings and a scratch folder that is emptied and
 * removed by its destructor. Files are opened in binary, so "\r\n" is compared exactly as stored.
 */
#include "usage_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace pg::usagetest {

// A missing file reads as an empty string.
std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    // A folder that does not exist gives an empty list.
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

ScratchFolder::ScratchFolder(const std::string& name) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // Only makes the name; creating the folder is left to the test. The process id keeps parallel
    // runs apart.
    path_ = std::string(temp) + "pg-usage-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

ScratchFolder::~ScratchFolder() {
    // Two levels: the folder and the folders a test made inside it.
    for (const std::string& sub :
         {std::string("\\Orvel Soft\\Pulsegauge"), std::string("\\Orvel Soft"), std::string()}) {
        const std::string dir = path_ + sub;
        for (const std::string& f : FilesIn(dir))
            DeleteFileA((dir + "\\" + f).c_str());
        // Succeeds only on an empty folder, hence the innermost first and its files before it.
        RemoveDirectoryA(dir.c_str());
    }
}

} // namespace pg::usagetest
