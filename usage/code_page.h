#pragma once
// Texts between the ANSI code page the program's Win32 calls use and the
// UTF-8 of the usage file. Characters the code page lacks become '?'.
#include <string>
#include <string_view>

namespace pg::usage {

std::string AnsiToUtf8(std::string_view text);
std::string Utf8ToAnsi(std::string_view text);

} // namespace pg::usage
