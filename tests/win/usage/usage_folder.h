#pragma once
// A scratch folder for usage files, removed with what it holds.
#include <windows.h>

#include <string>
#include <vector>

namespace pg::usagetest {

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Names of the files in `folder`, sorted.
std::vector<std::string> FilesIn(const std::string& folder);

class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

} // namespace pg::usagetest
