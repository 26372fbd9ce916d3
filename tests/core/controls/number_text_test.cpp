/*
 * Checks the conversion between texts and 32-bit numbers and the rules by which a number box pads
 * its text with zeros. The free functions parse, write and pad. NumberEditRules adds the state of
 * one box: the length, whether padding is on and whether a key is held. Its calls get the current
 * text, return whether it must change and put the new text into out.
 */
#include "core/controls/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace pg {
namespace {

TEST(NumberText, ParsesDecimalIntegersAndRejectsEverythingElse) {
    // The whole text has to be a number: one leading sign is accepted, but spaces, a second sign
    // or trailing characters make the parser return the fallback, here -1.
    struct Case {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"", -1},
        {"0", 0},
        {"7", 7},
        {"007", 7},
        {"-5", -5},
        {"+12", 12},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", -1}, // out of range is not a number
        {"99999999999999999999", -1},
        {"-", -1},
        {"+", -1},
        {"+-3", -1},
        {"--3", -1},
        {"12a", -1},
        {"a12", -1},
        {" 12", -1},
        {"12 ", -1},
        {"1.5", -1},
        {"0x1F", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumberText(c.text, -1), c.expected) << '"' << c.text << '"';
    // A different fallback shows that the caller's value is returned, not a fixed -1.
    EXPECT_EQ(ParseNumberText("junk", 0), 0);
}

TEST(NumberText, WritesNumbersAndPadsToTheLength) {
    EXPECT_EQ(NumberText(42), "42");
    EXPECT_EQ(NumberText(-5), "-5");
    // The magnitude of INT_MIN does not fit a 32-bit int, so negating it first and then writing
    // the digits would overflow.
    EXPECT_EQ(NumberText(INT_MIN), "-2147483648");

    struct Case {
        const char* text;
        // The length counts digits without the sign, so "-5" to 3 gives the four characters
        // "-005". The text is parsed before it is padded: "0012" to 0 loses its zeros, and junk
        // counts as 0.
        int digits;
        const char* expected;
    } cases[] = {
        {"7", 3, "007"},    {"", 3, "000"},        {"junk", 3, "000"},
        {"42", 5, "00042"}, {"12345", 3, "12345"},                // longer texts are not cut
        {"007", 3, "007"},  {"-5", 3, "-005"},     {"0", 0, "0"}, // never blank
        {"", 0, "0"},       {"0012", 0, "12"},     {"-2147483648", 12, "-002147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaddedNumberText(c.text, c.digits), c.expected)
            << '"' << c.text << "\" to " << c.digits;

    EXPECT_EQ(UnpaddedNumberText("007"), "7");
    EXPECT_EQ(UnpaddedNumberText(""), "0");
    EXPECT_EQ(UnpaddedNumberText("x"), "0");
    EXPECT_EQ(UnpaddedNumberText("-0042"), "-42");
}

TEST(NumberEditRules, PadsOnlyWhenOnAndNoKeyIsHeld) {
    NumberEditRules rules;
    // The maximum length is also the padding width, so 3 turns "7" into "007".
    rules.SetMaxLength(3);
    std::string out;
    EXPECT_FALSE(rules.Changed("7", out)) << "padding is off by default";

    // Switching padding on treats the current text at once, without waiting for a change.
    EXPECT_TRUE(rules.SetPadNumber(true, "7", out));
    EXPECT_EQ(out, "007");
    EXPECT_FALSE(rules.Changed("007", out)) << "an already padded text needs no change";

    // A held key suspends padding; otherwise zeros would appear between the keystrokes of a longer
    // number. The first change after KeyUp is padded again.
    rules.KeyDown();
    EXPECT_FALSE(rules.Changed("5", out)) << "typing is left alone";
    rules.KeyUp();
    EXPECT_TRUE(rules.Changed("5", out));
    EXPECT_EQ(out, "005");

    // Switching padding on while a key is held waits for the next change.
    NumberEditRules held;
    held.SetMaxLength(3);
    held.KeyDown();
    EXPECT_FALSE(held.SetPadNumber(true, "7", out));
    // The setting is kept even though the call reported no change to the text.
    EXPECT_TRUE(held.PadNumber());
}

TEST(NumberEditRules, LeavingTheBoxPadsEvenWithAKeyStillDown) {
    // Tab goes down in the box and comes up in the next control.
    NumberEditRules rules;
    rules.SetMaxLength(3);
    std::string out;
    rules.SetPadNumber(true, "", out);
    rules.KeyDown();
    EXPECT_FALSE(rules.Changed("7", out));
    EXPECT_TRUE(rules.Exit("7", out));
    EXPECT_EQ(out, "007");
    // Exit also has to forget the key, because its KeyUp goes to the next control; a key still
    // counted as held would block padding on return to the box.
    EXPECT_FALSE(rules.KeyHeld());
}

TEST(NumberEditRules, SwitchingPaddingOffStripsTheZeros) {
    struct Case {
        const char* text;
        const char* expected;
        bool changes;
    } cases[] = {{"007", "7", true}, {"", "0", true}, {"abc", "0", true}, {"42", "42", false}};
    for (const auto& c : cases) {
        NumberEditRules rules;
        std::string out;
        // Padding is off in a new object, yet switching it off still normalizes the text: an empty
        // or invalid one becomes "0".
        EXPECT_EQ(rules.SetPadNumber(false, c.text, out), c.changes) << c.text;
        // The result is written to out even when the call returns false, as the "42" row shows.
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

} // namespace
} // namespace pg
