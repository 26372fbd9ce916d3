/*
 * Checks the version line made in two steps: CutVersion drops everything from the last '.' on, and
 * VersionLine puts "Version " before the rest and a suffix behind it.
 */
#include "core/about/version_text.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionText, DropsTheLastComponent) {
    struct Case {
        const char* file;
        const char* line;
    } cases[] = {
        {"1.4.0.12", "Version 1.4.0"},
        {"1.2.3.4", "Version 1.2.3"},
        {"3", "Version "},       // no '.' at all
        {"(error)", "Version "}, // what a file without a version resource yields
        {"2.", "Version 2"},
        {".5", "Version "},
        {"", "Version "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::VersionLine(pg::CutVersion(c.file), ""), c.line) << c.file;
}

TEST(VersionText, SuffixFollowsWithoutSeparator) {
    EXPECT_EQ(pg::VersionLine(pg::CutVersion("1.4.0.12"), " beta"), "Version 1.4.0 beta");
    // "7" has no '.', so nothing of it remains and the suffix follows "Version " directly.
    EXPECT_EQ(pg::VersionLine(pg::CutVersion("7"), "x"), "Version x");
}

} // namespace
