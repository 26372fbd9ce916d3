/*
 * Feeds hand-picked figures to StatisticsTexts and compares the panel wording that comes back. A
 * test calls Update with the statistics, the newest counters, the refresh period, the decimal
 * separator and the start time, then reads the result by line tag through Caption and Hint, where
 * null means there is no new text for that line. Some tests run several Updates on one object, so
 * a text left over from an earlier case would show as a mismatch. The last test counts heap
 * allocations instead of comparing text.
 */
#include "allocation_counter.h"
#include "core/text/statistics_texts.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using pg::StatisticsTexts;

// Several tests share these figures, so a change here moves their expected texts in bytes and in
// bits. Each In value differs from its Out partner, so swapped directions cannot pass unnoticed.
pg::TAdapterStats SampleStats() {
    pg::TAdapterStats s;
    s.RateOut = 1152;   // 1.125 KB
    s.RateIn = 1048575; // just under a MB
    s.AvgOut = 2.5;     // rounds to 2
    s.AvgIn = 1535.5;   // rounds to 1536 = 1.50 KB
    s.LowOut = 0;
    s.PeakOut = 4294967295u;
    s.LowIn = 1023;
    s.PeakIn = 1048576;
    return s;
}

const pg::TOctetCounters kNewest{3221225472u, 1536}; // in 3 GB, out 1.5 KB

// Turns null into a visible marker, so that an unexpected null fails the comparison with a
// readable message instead of being dereferenced.
std::string Str(const std::string* s) {
    return s ? *s : "<left alone>";
}

using enum pg::StatisticsLine;

std::string CaptionOf(const StatisticsTexts& t, pg::StatisticsLine line) {
    return Str(t.Caption(pg::TagOf(line)));
}

std::string HintOf(const StatisticsTexts& t, pg::StatisticsLine line) {
    return Str(t.Hint(pg::TagOf(line)));
}

TEST(StatisticsTexts, RateWordingFollowsTheRefreshPeriod) {
    struct Case {
        uint32_t period;
        char sep;
        const char* sentCaption;
        const char* sentHint;
        const char* receivedCaption;
        const char* receivedHint;
    } cases[] = {
        {1000, '.', "Data sent last second: 1.13 KB", "Data sent in the last second",
         "Data received last second: 1024.00 KB", "Data received in the last second"},
        {4000, '.', "Data sent per second: 1.13 KB",
         "Avg. data sent per second in the last 4 second(s)",
         "Data received per second: 1024.00 KB",
         "Avg. data received per second in the last 4 second(s)"},
        {12000, '.', "Data sent per second: 1.13 KB",
         "Avg. data sent per second in the last 12 second(s)",
         "Data received per second: 1024.00 KB",
         "Avg. data received per second in the last 12 second(s)"},
        {40000, '.', "Data sent per second: 1.13 KB",
         "Avg. data sent per second in the last 40 second(s)",
         "Data received per second: 1024.00 KB",
         "Avg. data received per second in the last 40 second(s)"},
        // The user's separator in the rates as in every other figure.
        {1000, ',', "Data sent last second: 1,13 KB", "Data sent in the last second",
         "Data received last second: 1024,00 KB", "Data received in the last second"},
        {40000, ',', "Data sent per second: 1,13 KB",
         "Avg. data sent per second in the last 40 second(s)",
         "Data received per second: 1024,00 KB",
         "Avg. data received per second in the last 40 second(s)"},
    };
    const pg::TAdapterStats stats = SampleStats();
    StatisticsTexts t;
    for (const auto& c : cases) {
        // The period is in milliseconds: 4000 reads "in the last 4 second(s)", while 1000 has its
        // own wording without a number. RateIn is one byte short of a MB and its unit is chosen
        // before rounding, hence 1024.00 KB and not 1.00 MB.
        t.Update({stats, kNewest, c.period, c.sep, "21/12/2026 08:30:00"});
        EXPECT_EQ(CaptionOf(t, DataSent), c.sentCaption) << c.period;
        EXPECT_EQ(HintOf(t, DataSent), c.sentHint) << c.period;
        EXPECT_EQ(CaptionOf(t, DataReceived), c.receivedCaption) << c.period;
        EXPECT_EQ(HintOf(t, DataReceived), c.receivedHint) << c.period;
    }
}

TEST(StatisticsTexts, TotalsAndAveragesWithTheirLowsAndPeaks) {
    StatisticsTexts t;
    t.Update({SampleStats(), kNewest, 4000, ',', "21.12.2026 08:30:00"});
    EXPECT_EQ(CaptionOf(t, TotalSent), "Total data sent: 1,50 KB");
    EXPECT_EQ(CaptionOf(t, TotalReceived), "Total data received: 3,00 GB");
    EXPECT_EQ(CaptionOf(t, AverageOutput), "Avg. output transfer: 2 B"); // 2.5 to the even 2
    // One hint holds three lines parted by \r. The peak of 4294967295 is a byte below 4 GB and
    // rounds up to 4,00, with the caller's separator; the low of 0 stays in bytes and so has no
    // decimals.
    EXPECT_EQ(HintOf(t, AverageOutput), "Avg. output transfer since 21.12.2026 08:30:00\r"
                                        "Lower value: 0 B\rPeak value: 4,00 GB");
    EXPECT_EQ(CaptionOf(t, AverageInput), "Avg. input transfer: 1,50 KB");
    EXPECT_EQ(HintOf(t, AverageInput), "Avg. input transfer since 21.12.2026 08:30:00\r"
                                       "Lower value: 1023 B\rPeak value: 1,00 MB");
}

// In bits per second: the rates, averages, lows and peaks; the totals are
// amounts and stay in bytes.
TEST(StatisticsTexts, BitsPerSecondForRatesAndAveragesButNotTotals) {
    StatisticsTexts t;
    pg::StatisticsInput in{SampleStats(), kNewest, 1000, '.', "21.12.2026 08:30:00"};
    in.Bits = true;
    t.Update(in);
    // Bit units step by 1000, not 1024: 1152 bytes are 9216 bits, which read 9.22 kb/s.
    EXPECT_EQ(CaptionOf(t, DataSent), "Data sent last second: 9.22 kb/s");
    EXPECT_EQ(CaptionOf(t, DataReceived), "Data received last second: 8.39 Mb/s");
    EXPECT_EQ(CaptionOf(t, TotalSent), "Total data sent: 1.50 KB");
    EXPECT_EQ(CaptionOf(t, TotalReceived), "Total data received: 3.00 GB");
    // The average is rounded to whole bytes before it becomes bits: 2.5 goes to 2, then 2 * 8 =
    // 16. Multiplying first would give 20 b/s. In the same way 1535.5 below becomes 1536 bytes,
    // 12288 bits, 12.29 kb/s.
    EXPECT_EQ(CaptionOf(t, AverageOutput), "Avg. output transfer: 16 b/s");
    EXPECT_EQ(HintOf(t, AverageOutput), "Avg. output transfer since 21.12.2026 08:30:00\r"
                                        "Lower value: 0 b/s\rPeak value: 34.36 Gb/s");
    EXPECT_EQ(CaptionOf(t, AverageInput), "Avg. input transfer: 12.29 kb/s");
    EXPECT_EQ(HintOf(t, AverageInput), "Avg. input transfer since 21.12.2026 08:30:00\r"
                                       "Lower value: 8.18 kb/s\rPeak value: 8.39 Mb/s");
    // Only the period changes and Bits stays set, so the wording must switch to "per second" while
    // the figure keeps its bit unit.
    in.RefreshPeriod = 4000;
    t.Update(in);
    EXPECT_EQ(CaptionOf(t, DataReceived), "Data received per second: 8.39 Mb/s");
}

// The averages are doubles: rounded to the nearest byte, halves to even,
// before their text, so a value just under a unit's boundary that rounds up
// takes the larger unit.
TEST(StatisticsTexts, AveragesAreRoundedHalfToEvenBeforeTheirText) {
    struct Case {
        double avg;
        const char* text;
    } cases[] = {
        {0.4, "0 B"},      {0.5, "0 B"},       {2.5, "2 B"},        {3.5, "4 B"},
        {999.6, "1000 B"}, {1023.4, "1023 B"}, {1023.5, "1.00 KB"}, {1048575.5, "1.00 MB"},
    };
    StatisticsTexts t;
    for (const auto& c : cases) {
        // Both directions get the same value, as each must round alike. 1023.5 lies halfway
        // between 1023 and 1024; the even one is 1024, which already is 1.00 KB. 999.6 stays in
        // bytes because byte units step at 1024.
        pg::TAdapterStats s;
        s.AvgIn = c.avg;
        s.AvgOut = c.avg;
        t.Update({s, kNewest, 1000, '.', "x"});
        EXPECT_EQ(CaptionOf(t, AverageInput), std::string("Avg. input transfer: ") + c.text)
            << c.avg;
        EXPECT_EQ(CaptionOf(t, AverageOutput), std::string("Avg. output transfer: ") + c.text)
            << c.avg;
    }
}

// A 10 Gb/s link over hours: rates, averages, peaks and totals beyond 4 GB.
TEST(StatisticsTexts, SixtyFourBitFiguresKeepTheirUnits) {
    constexpr uint64_t G = 1ull << 30;
    pg::TAdapterStats s;
    // These values do not fit in 32 bits, so a narrowing on the way would show: RateOut, exactly
    // 2^32, would come out as 0 B.
    s.RateIn = 5 * G + G / 2;
    s.RateOut = 4 * G;
    s.AvgIn = 4.75 * G;
    s.AvgOut = 4294967296.0 + 0.5; // 2^32 + 0.5: to the even 2^32
    s.LowIn = 4 * G + 1;
    s.PeakIn = 2048 * G;
    s.LowOut = 0;
    // The largest possible value is just under 2^64, and 2^64 / 2^50 = 16384. PB is the last unit,
    // so the number grows instead of the unit.
    s.PeakOut = UINT64_MAX;
    const pg::TOctetCounters newest{6 * 1024 * G, 5374487722u};
    StatisticsTexts t;
    t.Update({s, newest, 1000, '.', "x"});
    EXPECT_EQ(CaptionOf(t, DataSent), "Data sent last second: 4.00 GB");
    EXPECT_EQ(CaptionOf(t, DataReceived), "Data received last second: 5.50 GB");
    // 5374487722 / 2^30 is about 5.0054, just past half a hundredth, so it rounds up to 5.01.
    EXPECT_EQ(CaptionOf(t, TotalSent), "Total data sent: 5.01 GB");
    EXPECT_EQ(CaptionOf(t, TotalReceived), "Total data received: 6.00 TB");
    EXPECT_EQ(CaptionOf(t, AverageOutput), "Avg. output transfer: 4.00 GB");
    EXPECT_EQ(HintOf(t, AverageOutput), "Avg. output transfer since x\rLower value: 0 B\r"
                                        "Peak value: 16384.00 PB");
    EXPECT_EQ(CaptionOf(t, AverageInput), "Avg. input transfer: 4.75 GB");
    EXPECT_EQ(HintOf(t, AverageInput), "Avg. input transfer since x\rLower value: 4.00 GB\r"
                                       "Peak value: 2.00 TB");
}

// Null from Caption or Hint tells the caller to keep what the line already shows.
TEST(StatisticsTexts, OnlyTagsOneToSixAreWrittenAndTotalsKeepTheirHints) {
    StatisticsTexts t;
    t.Update({SampleStats(), kNewest, 1000, '.', "x"});
    for (pg::StatisticsLine line : {DataSent, DataReceived, AverageOutput, AverageInput}) {
        EXPECT_NE(t.Caption(pg::TagOf(line)), nullptr) << pg::TagOf(line);
        EXPECT_NE(t.Hint(pg::TagOf(line)), nullptr) << pg::TagOf(line);
    }
    // The totals get a new caption but no hint, so a hint set elsewhere on those lines survives
    // each refresh.
    for (pg::StatisticsLine line : {TotalSent, TotalReceived}) {
        EXPECT_NE(t.Caption(pg::TagOf(line)), nullptr) << pg::TagOf(line);
        EXPECT_EQ(t.Hint(pg::TagOf(line)), nullptr) << pg::TagOf(line);
    }
    // The values next to the valid range, 0 and 7, catch a bound that is off by one; -1 and 100
    // lie further out.
    for (int tag : {-1, 0, 7, 100}) {
        EXPECT_EQ(t.Caption(tag), nullptr) << tag;
        EXPECT_EQ(t.Hint(tag), nullptr) << tag;
    }
}

TEST(StatisticsTexts, ASteadyRefreshAllocatesNothing) {
    // The counter sees allocations at all (else this test could not fail).
    const std::size_t before = pg::testing::AllocationCount();
    // A hundred characters are more than the usual short-string buffers hold, so this string has
    // to reach the heap.
    std::string probe(100, 'x');
    ASSERT_GT(pg::testing::AllocationCount(), before);

    // Start-time text longer than the short-string buffer, as a real one is.
    const std::string start = "Monday, 21 December 2026 08:30:00";
    StatisticsTexts t;
    pg::TAdapterStats stats{};
    pg::TOctetCounters newest{};
    // All figures are zero here, so their texts are short. The room the strings have after this
    // call must also do for the wider figures of the loop, or the count below rises.
    t.Update({stats, newest, 40000, ',', start}); // first refresh may size the strings

    const std::size_t warm = pg::testing::AllocationCount();
    const uint32_t periods[] = {1000, 4000, 12000, 40000};
    for (uint32_t i = 0; i < 2000; ++i) {
        // Values from 0 to the widest texts: every unit and both period wordings.
        const uint32_t v = i * 2147483u + i;
        stats = {double(v), double(v) / 3, v, 4294967295u, 0, v / 7, v, v / 2};
        newest = {v, 4294967295u - v};
        // Period and separator both change with every pass: 1000 and 12000 go with the point, 4000
        // and 40000 with the comma. No text is checked in the loop, because CaptionOf and HintOf
        // return copies that could allocate themselves.
        t.Update({stats, newest, periods[i % 4], i % 2 ? ',' : '.', start});
    }
    EXPECT_EQ(pg::testing::AllocationCount(), warm);
}

} // namespace
