#pragma once
#include <string>

namespace pg {

// The "FileVersion" text of a file's version resource (first translation),
// or "(error)" when the file has none.
std::string GetFileVersionString(const std::string& fileName);

// Full path of the running program file.
std::string ProgramFileName();

} // namespace pg
