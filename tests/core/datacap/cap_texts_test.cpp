/*
 * Checks the exact wording of the data cap's balloons, of the period line and of the percentage
 * that ends it. The balloon text is returned whole, while the period line is appended to a string
 * the caller owns, so the caller decides what stands before it. The figures are passed in
 * directly, with no usage history or clock involved, and sit on the edges where rounding, the hold
 * below 100 % or 64-bit arithmetic would show a mistake.
 */
#include "core/datacap/cap_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace pg {
namespace {

constexpr uint64_t GB = uint64_t{1} << 30;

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
    // The threshold is passed in and only picks the sentence; the volume is printed as it is, also
    // beyond the cap: 1 GB + 150 MB is 1174 MB, or 1.146 GB, shown as 1.15 GB.
    for (const Case& c : cases)
        EXPECT_EQ(CapBalloonText(c.threshold, c.volume, c.cap, c.sep), c.text);
}

TEST(CapTexts, ThePeriodLineIsAppendedToWhatIsThere) {
    std::string tip = "Orvel Pulsegauge\r";
    AppendCapPeriodText(tip, 0, GB, '.');
    EXPECT_EQ(tip, "Orvel Pulsegauge\rThis period: 0 B of 1.00 GB (0 %)");
    std::string bar;
    // 12345678 bytes are 11.774 MB and 0.57 % of 2 GB, so the size rounds down while the share
    // rounds up to 1 %.
    AppendCapPeriodText(bar, 12345678, 2 * GB, ',');
    EXPECT_EQ(bar, "This period: 11,77 MB of 2,00 GB (1 %)");
}

// How near the cap is, at a glance: the share in whole per cent, rounded,
// past 100 beyond the cap, and never "100 %" before it is reached.
TEST(CapTexts, ThePeriodLineEndsWithTheShareOfTheCapUsed) {
    struct Case {
        uint64_t volume, cap;
        const char* line;
    } cases[] = {
        {13249974108, 50 * GB, "This period: 12.34 GB of 50.00 GB (25 %)"}, // 24.68 %
        {155 * GB / 2, 50 * GB, "This period: 77.50 GB of 50.00 GB (155 %)"},
        {GB / 8, GB, "This period: 128.00 MB of 1.00 GB (13 %)"},    // 12.5: half up
        {GB / 200 - 1, GB, "This period: 5.12 MB of 1.00 GB (0 %)"}, // just below 0.5 %
        {GB - 1, GB, "This period: 1024.00 MB of 1.00 GB (99 %)"},   // not reached yet
        {GB * 995 / 1000, GB, "This period: 1018.88 MB of 1.00 GB (99 %)"},
        {GB, GB, "This period: 1.00 GB of 1.00 GB (100 %)"},
        {GB + 1, GB, "This period: 1.00 GB of 1.00 GB (100 %)"},
        {99999 * GB * 3, 99999 * GB, "This period: 292.97 TB of 97.66 TB (300 %)"},
        {UINT64_MAX, GB, "This period: 16384.00 PB of 1.00 GB (1717986918400 %)"},
    };
    for (const Case& c : cases) {
        // A new string for each case, because the line is appended and would otherwise follow the
        // one before.
        std::string line;
        AppendCapPeriodText(line, c.volume, c.cap, '.');
        EXPECT_EQ(line, c.line) << c.volume;
    }
    EXPECT_EQ(CapPercent(5, 0), 0u) << "no cap, no share";
    // The true result is 100 times the largest 64-bit number, so it is held at that number.
    EXPECT_EQ(CapPercent(UINT64_MAX, 1), UINT64_MAX) << "stops instead of wrapping";
    // The volume is one byte short of twice the cap, and 199.99... rounds to 200; holding a share
    // down applies only below 100 %.
    EXPECT_EQ(CapPercent(UINT64_MAX / 2, uint64_t{1} << 62), 200u) << "a cap past 2^56 bytes";
}

} // namespace
} // namespace pg
