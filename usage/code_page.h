#pragma once
// Texts between the code page the program's Win32 calls use and the UTF-8 of
// the usage file. Where the program runs with UTF-8 as its code page (see
// the manifest) both are the same bytes, passed through unchanged, valid
// UTF-8 or not. Elsewhere characters the code page lacks become '?', and
// bytes that are no UTF-8 are kept as they are.
#include <string>
#include <string_view>

namespace pg::usage {

// The program's ANSI calls take and give UTF-8.
bool CodePageIsUtf8();
std::string AnsiToUtf8(std::string_view text);
std::string Utf8ToAnsi(std::string_view text);

} // namespace pg::usage
