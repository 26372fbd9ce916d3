/*
 * Checks how a quiet start is recognised from the program's parameters. One table passes whole
 * parameter lists to IsQuietStart, and a second test runs AsciiLower over the byte values 1 to
 * 255. Together they pin the comparison to plain ASCII letters, whatever the code page.
 */
#include "core/shell/start_switch.h"

#include <gtest/gtest.h>

namespace {

// The literals with \xDD and \xCD are split because a hex escape takes in every hex digit after
// it, and the e of "et" is one.
TEST(QuietStart, OnlyTheWholeFirstParameterInAnyLetterCaseCounts) {
    struct Case {
        std::vector<std::string> params;
        bool quiet;
    } cases[] = {
        {{"-quiet"}, true},
        {{"-QUIET"}, true},
        {{"-QuIeT", "more"}, true},
        {{}, false},
        {{""}, false},
        {{"/quiet"}, false},
        {{"--quiet"}, false},
        {{"-quiet "}, false},
        {{" -quiet"}, false},
        {{"-quiet2"}, false},
        {{"-quie"}, false},
        {{"x", "-quiet"}, false},
        // Only A to Z are lowered: the dotted capital I of code page 1254 and
        // the Kelvin-like bytes of other code pages do not turn into "i".
        {{"-qu\xDD"
          "et"},
         false},
        {{"-qu\xCD"
          "et"},
         false},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& p : c.params)
            shown += "[" + p + "]";
        EXPECT_EQ(pg::IsQuietStart(c.params), c.quiet) << shown;
    }
}

TEST(QuietStart, AsciiLowerLeavesEveryByteOutsideAToZAlone) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    std::string lowered = pg::AsciiLower(all);
    ASSERT_EQ(lowered.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Where char is signed, bytes from 128 up are negative, so both sides are compared as
        // unsigned values. 'A' is 65 and must become 97.
        unsigned char in = static_cast<unsigned char>(all[i]);
        unsigned char expected = (in >= 'A' && in <= 'Z') ? in + 32 : in;
        EXPECT_EQ(static_cast<unsigned char>(lowered[i]), expected) << int(in);
    }
}

} // namespace
