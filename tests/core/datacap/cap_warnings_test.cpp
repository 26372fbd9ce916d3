/*
 * Drives the decision whether a data cap balloon is due, tick by tick, with literal volumes and
 * caps. CheckCap compares the volume with 80 % and 100 % of the cap and notes in the CapWarned
 * record what was told, so the outcome of a tick depends on those before it. EncodeCapWarned and
 * DecodeCapWarned carry that record over a restart as text. CapBytes turns the gigabytes of the
 * setting into the bytes compared.
 */
#include "core/datacap/cap_warnings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pg {
namespace {

constexpr uint64_t GB = uint64_t{1} << 30;
constexpr uint64_t MB = uint64_t{1} << 20;
constexpr UsageDate December{2026, 12, 1};
constexpr UsageDate January{2027, 1, 1};

using Balloon = std::optional<CapThreshold>;
constexpr Balloon None = std::nullopt;
constexpr Balloon Eighty = CapThreshold::Eighty;
constexpr Balloon Full = CapThreshold::Full;

// One look at the cap: the first day of the period, the bytes used in it so far, the cap then set
// and the balloon expected. Each tick has its own cap so that a story can change it midway.
struct Tick {
    UsageDate period;
    uint64_t volume;
    int32_t capGB;
    Balloon balloon;
};

// Runs the ticks through one record, as the program does from tick to tick.
void ExpectBalloons(CapWarned& warned, const std::vector<Tick>& ticks, const char* story) {
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const Tick& t = ticks[i];
        // CheckCap both answers and updates the record, so it must run once per tick and in order;
        // a repeated call would find the threshold already noted.
        EXPECT_EQ(CheckCap(warned, t.period, t.volume, CapBytes(t.capGB)), t.balloon)
            << story << ", tick " << i;
    }
}

// A flag holds only while its threshold is still reached. Raising 50 GB to 100 moves the 80 % mark
// from 40 to 80 GB, so at 42 GB the flag is dropped and 80 GB warns anew. Lowering it to 45 puts
// the mark at 36, still passed, so nothing is said. A tick that passes both marks settles both: 55
// GB of 50 gives Full, and 56 brings no late Eighty.
TEST(CapWarnings, EachThresholdWarnsOnceInAPeriodAndAgainInTheNext) {
    struct Story {
        const char* name;
        std::vector<Tick> ticks;
    } stories[] = {
        {"rising through both",
         {{December, 0, 50, None},
          {December, 40 * GB - 1, 50, None},
          {December, 40 * GB, 50, Eighty},
          {December, 45 * GB, 50, None},
          {December, 50 * GB - 1, 50, None},
          {December, 50 * GB, 50, Full},
          {December, 70 * GB, 50, None}}},
        {"both on one tick: only that the cap is reached",
         {{December, 10 * GB, 50, None},
          {December, 55 * GB, 50, Full},
          {December, 56 * GB, 50, None}}},
        {"over the cap at the first look",
         {{December, 51 * GB, 50, Full}, {December, 52 * GB, 50, None}}},
        {"a new period warns again",
         {{December, 41 * GB, 50, Eighty},
          {December, 50 * GB, 50, Full},
          {January, 0, 50, None},
          {January, 40 * GB, 50, Eighty},
          {January, 60 * GB, 50, Full}}},
        {"the cap raised mid-period: its own 80 % warns again",
         {{December, 42 * GB, 50, Eighty},
          {December, 42 * GB, 100, None},
          {December, 80 * GB, 100, Eighty},
          {December, 100 * GB, 100, Full}}},
        {"the cap lowered below what was warned",
         {{December, 42 * GB, 50, Eighty},
          {December, 42 * GB, 45, None}, // already past 80 % and told so
          {December, 45 * GB, 45, Full}}},
        {"the cap lowered below the volume",
         {{December, 42 * GB, 50, Eighty}, {December, 42 * GB, 40, Full}}},
        {"a raised cap after the cap was reached",
         {{December, 50 * GB, 50, Full},
          {December, 50 * GB, 60, None}, // 83 %: past 80 % and told so already
          {December, 60 * GB, 60, Full}}},
        {"1 GB: 80 % is 819.2 MB, rounded up to the byte",
         {{December, 819 * MB, 1, None},
          {December, 858993459, 1, None},
          {December, 858993460, 1, Eighty},
          {December, GB - 1, 1, None},
          {December, GB, 1, Full}}},
    };
    for (const Story& s : stories) {
        // A fresh record for each story, or flags left by the one before could silence its
        // balloons.
        CapWarned warned;
        ExpectBalloons(warned, s.ticks, s.name);
    }
}

// The mark is the smallest whole number of bytes not below 80 %: a cap of 6 gives 4.8, so 4 is
// silent and 5 warns, while a cap of 5 gives exactly 4. For the largest cap the division by 5
// leaves a remainder, hence the + 1.
TEST(CapWarnings, EightyPercentIsReachedAtFourFifthsRoundedUp) {
    struct Case {
        uint64_t cap, below, reached;
    } cases[] = {{5, 3, 4},  {6, 4, 5},  {7, 5, 6},
                 {11, 8, 9}, {10, 7, 8}, {99999 * GB, 99999 * GB * 4 / 5, 99999 * GB * 4 / 5 + 1}};
    for (const Case& c : cases) {
        CapWarned warned;
        EXPECT_EQ(CheckCap(warned, December, c.below, c.cap), None) << c.cap;
        EXPECT_EQ(CheckCap(warned, December, c.reached, c.cap), Eighty) << c.cap;
    }
}

TEST(CapWarnings, ARestartInTheSamePeriodDoesNotWarnAgain) {
    CapWarned before;
    ASSERT_EQ(CheckCap(before, December, 41 * GB, CapBytes(50)), Eighty);
    const std::string stored = EncodeCapWarned(before);
    EXPECT_EQ(stored, "2026-12-01 80");

    auto after = DecodeCapWarned(stored);
    ASSERT_TRUE(after);
    ExpectBalloons(*after,
                   {{December, 41 * GB, 50, None},
                    {December, 50 * GB, 50, Full},
                    {December, 51 * GB, 50, None}},
                   "restarted after the 80 % balloon");
    EXPECT_EQ(EncodeCapWarned(*after), "2026-12-01 80 100");

    // Started again after both, in the next period: the old flags are gone.
    auto next = DecodeCapWarned(EncodeCapWarned(*after));
    ASSERT_TRUE(next);
    ExpectBalloons(*next, {{January, 45 * GB, 50, Eighty}}, "restarted in the next period");
}

// The flags follow the zero-padded date in a fixed order, each only when set, and 100 can stand
// without 80.
TEST(CapWarnings, TheStoredTextIsThePeriodAndTheThresholds) {
    struct Case {
        CapWarned warned;
        const char* text;
    } cases[] = {
        {{{2026, 12, 1}, false, false}, "2026-12-01"},
        {{{2026, 12, 1}, true, false}, "2026-12-01 80"},
        {{{2026, 12, 1}, true, true}, "2026-12-01 80 100"},
        {{{2028, 2, 29}, false, true}, "2028-02-29 100"},
        {{{1, 1, 31}, false, false}, "0001-01-31"},
        {{{9999, 12, 31}, true, true}, "9999-12-31 80 100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeCapWarned(c.warned), c.text);
        EXPECT_EQ(DecodeCapWarned(c.text), c.warned) << c.text;
    }
}

// Decoding is strict: single blanks between the parts, 80 before 100, no repeats, and a date that
// exists, so 29 February fails in 2026 and in 2100.
TEST(CapWarnings, AnyOtherStoredTextIsNothingWarned) {
    for (const char* text : {"",
                             " ",
                             "2026-12-1",
                             "2026-12-01 ",
                             "2026-12-01 80 ",
                             "2026-12-01 100 80",
                             "2026-12-01 80 80",
                             "2026-12-01 8",
                             "2026-12-01 800",
                             "2026-12-01 80x",
                             "2026-12-0180",
                             "2026/12/01",
                             "+026-12-01",
                             "-026-12-01",
                             "0000-01-01",
                             "2026-00-01",
                             "2026-13-01",
                             "2026-12-00",
                             "2026-12-32",
                             "2026-02-29",
                             "2100-02-29",
                             "20261-12-01",
                             "2026-12-01\n",
                             "x2026-12-01"})
        EXPECT_FALSE(DecodeCapWarned(text)) << '"' << text << '"';
    // The explicit length keeps the NUL and the three characters behind it; built from the bare
    // literal, the string would end at the NUL and be a valid date.
    EXPECT_FALSE(DecodeCapWarned(std::string("2026-12-01\0 80", 14)));
}

// Values under 1 count as 1 GB and values over 99999 as 99999 GB.
TEST(CapWarnings, TheCapIsBoundedToItsRange) {
    struct Case {
        int32_t gigabytes;
        uint64_t bytes;
    } cases[] = {{1, GB}, {50, 50 * GB}, {99999, 99999 * GB},
                 {0, GB}, {-5, GB},      {100000, 99999 * GB}};
    for (const Case& c : cases)
        EXPECT_EQ(CapBytes(c.gigabytes), c.bytes) << c.gigabytes;
}

} // namespace
} // namespace pg
