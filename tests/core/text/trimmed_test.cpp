#include "core/text/trimmed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Trimmed, DropsBlanksAndControlCharactersAtBothEndsOnly) {
    using namespace std::string_literals;
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Realtek PCIe GbE", "Realtek PCIe GbE"},
        {"  Realtek PCIe GbE \t", "Realtek PCIe GbE"},
        {"\r\nlan\x01\x1f", "lan"}, // control characters count as blanks
        {"a  b\tc", "a  b\tc"},     // inside: untouched
        {"\x7f"
         "x\x7f",
         "\x7f"
         "x\x7f"},                   // DEL is above the blank
        {"\xe9t\xe9 ", "\xe9t\xe9"}, // other code pages' letters stay
        {" \0 x "s, "x"},            // NUL counts as a control character
        {"", ""},
        {" \t\r\n ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pg::Trimmed(c.in), c.out) << "[" << c.in << "]";
}

} // namespace
