/*
 * Converts text between the process's ANSI code page and UTF-8 by way of UTF-16, the form both
 * Win32 conversion calls share. The two public functions return the bytes untouched when the code
 * page is UTF-8 already.
 */
#include "usage/code_page.h"

#include <windows.h>

namespace pg::usage {

namespace {

bool IsUtf8(std::string_view text) {
    // With MB_ERR_INVALID_CHARS and no output buffer the call just validates, giving 0 for
    // malformed text. It gives 0 for empty text too, hence the test before it.
    return text.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                               static_cast<int>(text.size()), nullptr, 0) > 0;
}

std::string Recode(std::string_view text, UINT from, UINT to) {
    if (text.empty())
        return {};
    const int n = static_cast<int>(text.size());
    // Each conversion runs twice: first for the length, then into a buffer of that size.
    const int wide = MultiByteToWideChar(from, 0, text.data(), n, nullptr, 0);
    if (wide <= 0)
        return {};
    std::wstring w(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(from, 0, text.data(), n, w.data(), wide);
    const int bytes = WideCharToMultiByte(to, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(to, 0, w.data(), wide, out.data(), bytes, nullptr, nullptr);
    return out;
}

} // namespace

bool CodePageIsUtf8() {
    return GetACP() == CP_UTF8;
}

std::string AnsiToUtf8(std::string_view text) {
    if (CodePageIsUtf8())
        return std::string(text);
    return Recode(text, CP_ACP, CP_UTF8);
}

std::string Utf8ToAnsi(std::string_view text) {
    // Bytes that are no UTF-8 stay as they are: turned into "?" they would
    // merge with another key.
    if (CodePageIsUtf8() || !IsUtf8(text))
        return std::string(text);
    return Recode(text, CP_UTF8, CP_ACP);
}

} // namespace pg::usage
