/*
 * Checks the sentences shown about the data cap against literal strings: the balloon for a
 * threshold, and the line on the period's use, which is appended to a string the caller owns.
 */
#include "core/datacap/cap_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace pg {
namespace {

constexpr uint64_t GB = uint64_t{1} << 30;

// The wording follows the threshold passed in, and the figures are scaled and rounded to two
// decimals: 99999 GB / 1024 is 97.655, shown as 97.66 TB. Use beyond the cap is shown as it is:
// 1174 MB becomes 1.15 GB of 1.00 GB.
TEST(CapTexts, BalloonsSayWhichThresholdAndHowMuchOfTheCap) {
    struct Case {
        CapThreshold threshold;
        uint64_t volume, cap;
        char sep;
        const char* text;
    } cases[] = {
        {CapThreshold::Eighty, 858993460, GB, '.',
         "80 % of the monthly data cap used: 819.20 MB of 1.00 GB"},
        {CapThreshold::Eighty, 3 * GB / 5 * 4 + 1, 3 * GB, ',',
         "80 % of the monthly data cap used: 2,40 GB of 3,00 GB"},
        {CapThreshold::Full, GB, GB, '.', "Monthly data cap reached: 1.00 GB of 1.00 GB"},
        {CapThreshold::Eighty, 40 * GB, 50 * GB, '.',
         "80 % of the monthly data cap used: 40.00 GB of 50.00 GB"},
        {CapThreshold::Full, 50 * GB, 50 * GB, '.',
         "Monthly data cap reached: 50.00 GB of 50.00 GB"},
        {CapThreshold::Full, 99999 * GB, 99999 * GB, '.',
         "Monthly data cap reached: 97.66 TB of 97.66 TB"},
        {CapThreshold::Full, GB + 150 * (1 << 20), GB, '.',
         "Monthly data cap reached: 1.15 GB of 1.00 GB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CapBalloonText(c.threshold, c.volume, c.cap, c.sep), c.text);
}

TEST(CapTexts, ThePeriodLineIsAppendedToWhatIsThere) {
    std::string tip = "Orvel Pulsegauge\r";
    AppendCapPeriodText(tip, 0, GB, '.');
    EXPECT_EQ(tip, "Orvel Pulsegauge\rThis period: 0 B of 1.00 GB");
    std::string bar;
    AppendCapPeriodText(bar, 12345678, 2 * GB, ',');
    EXPECT_EQ(bar, "This period: 11,77 MB of 2,00 GB");
    // Without this the next text would follow the first one.
    bar.clear();
    AppendCapPeriodText(bar, 13249974108, 50 * GB, '.'); // 12.34 GB
    EXPECT_EQ(bar, "This period: 12.34 GB of 50.00 GB");
}

} // namespace
} // namespace pg
