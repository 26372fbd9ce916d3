/*
 * Checks how quality counts are shown: as cell texts, as the table's lines and hints, and as the
 * pixels of the strip drawn in the chart's columns. The table tests build a history, let
 * BuildQualityTable fill bars, lines and a total for a month or a year, and compare the texts made
 * from them. The strip tests draw counts into a PixelBuffer and count coloured rows, then check
 * the tops that give the two halves their scale. Texts and strip start from the same
 * QualityCounts, so a day without requests has to come out empty in both.
 */
#include "core/quality/quality_strip.h"
#include "core/quality/quality_table.h"

#include "core/usage/usage_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pg::QualityCounts;

// requests, lost, rtt sum, answers, highest, outages, outage seconds
TEST(QualityTable, CellTextsOfADayOrMonth) {
    // A value that was not measured gives an empty text, not a zero: without answers there is no
    // latency, without requests no loss or outages either. A mean above 0 but below 1 ms is shown
    // as "< 1 ms". 7300 of 86400 lost is 8.449 %, shown as 8,4 %.
    struct Case {
        QualityCounts c;
        const char *latency, *loss, *outages;
    } cases[] = {
        {{}, "", "", ""},
        {{10, 0, 120, 10, 20}, "12 ms", "0,0 %", "0"},
        {{3, 0, 2, 3, 1}, "< 1 ms", "0,0 %", "0"},
        {{1000, 4, 2490, 996, 9, 1, 35}, "2 ms", "0,4 %", "1 (35 s)"}, // 2.5 ms halves to even
        {{2000, 9, 0, 0, 0}, "", "0,4 %", "0"},                        // 0.45 % halves to even
        {{200, 200, 0, 0, 0, 2, 95}, "", "100,0 %", "2 (1 min 35 s)"},
        {{86400, 7300, 0, 79100, 0, 1, 7500}, "< 1 ms", "8,4 %", "1 (2 h 5 min)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pg::MeanRoundTripText(c.c), c.latency) << c.c.Requests;
        EXPECT_EQ(pg::LossText(c.c, ','), c.loss) << c.c.Requests;
        EXPECT_EQ(pg::OutagesText(c.c), c.outages) << c.c.Requests;
    }
    EXPECT_EQ(pg::DurationText(0), "0 s");
    EXPECT_EQ(pg::DurationText(60), "1 min");
    EXPECT_EQ(pg::DurationText(3600), "1 h");
    // From an hour on the seconds are left out, and a unit of 0 is not named: 3659 s is 1 h 0 min
    // 59 s and shows as "1 h".
    EXPECT_EQ(pg::DurationText(3659), "1 h");
    EXPECT_EQ(pg::DurationText(59), "59 s");
    EXPECT_EQ(pg::DurationText(61), "1 min 1 s");
    EXPECT_EQ(pg::DurationText(3720), "1 h 2 min");
}

TEST(QualityTable, OneLinePerDayUpToTodayThenThePeriodsAndItsWords) {
    pg::QualityHistory h;
    const uint32_t lan = h.AdapterNumber("{LAN}", "Ethernet");
    const uint32_t wifi = h.AdapterNumber("{WIFI}", "Wireless");
    h.Add(lan, {2026, 12, 1}, {100, 0, 1000, 100, 30});
    h.Add(wifi, {2026, 12, 1}, {100, 10, 4500, 90, 90, 1, 12});
    h.Add(lan, {2026, 12, 3}, {100, 100, 0, 0, 0, 1, 100});
    h.Add(lan, {2026, 11, 30}, {1, 0, 1, 1, 1});
    pg::QualityTable t;
    // Today is 3 December: the bars cover the whole month, but the lines stop at today and the
    // total follows. The record of 30 November lies outside the period.
    pg::BuildQualityTable(h, "", {2026, 12}, {2026, 12, 3}, '.', t);
    ASSERT_EQ(t.Bars.size(), 31u);
    ASSERT_EQ(t.Lines.size(), 4u); // three days, then the month
    // Both adapters together: 5500 ms over 190 answers is 28.9, shown as 29 ms, and 10 of 200 lost
    // is 5.0 %. Averaging the two means, 10 and 50 ms, would wrongly give 30.
    EXPECT_EQ(t.Lines[0], (pg::QualityCells{"29 ms", "5.0 %", "1 (12 s)"}));
    EXPECT_EQ(t.Lines[1], (pg::QualityCells{"", "", ""}));
    EXPECT_EQ(t.Lines[2], (pg::QualityCells{"", "100.0 %", "1 (1 min 40 s)"}));
    // Made from the summed counts, not from the lines above: 110 of 300 lost is 36.7 %, and 12 +
    // 100 s is 1 min 52 s.
    EXPECT_EQ(t.Lines[3], (pg::QualityCells{"29 ms", "36.7 %", "2 (1 min 52 s)"}));
    EXPECT_EQ(pg::QualitySummary(t.Total, '.'),
              "Latency: 29 ms, loss 36.7 %, 2 outages (1 min 52 s)");
    EXPECT_EQ(pg::QualityHintLines(t.Bars[0], '.'),
              "Mean round trip: 29 ms\rLoss: 5.0 %\rOutages: 1 (12 s)");
    EXPECT_EQ(pg::QualityHintLines(t.Bars[1], '.'), "No latency measured");

    // Month 0 asks for the whole year with a line per month. Today lies in the next year, so all
    // 12 months are listed before the total. The table is used again and must not keep lines or
    // bars of the month before.
    pg::BuildQualityTable(h, "{LAN}", {2026, 0}, {2027, 1, 5}, '.', t);
    ASSERT_EQ(t.Bars.size(), 12u);
    ASSERT_EQ(t.Lines.size(), 13u);
    EXPECT_EQ(t.Lines[10], (pg::QualityCells{"1 ms", "0.0 %", "0"}));
    EXPECT_EQ(t.Lines[11], (pg::QualityCells{"10 ms", "50.0 %", "1 (1 min 40 s)"}));
    // 100 of 201 lost is 49.75 %, shown as 49.8 %, and 1001 ms over 101 answers rounds to 10 ms. A
    // single outage takes the singular.
    EXPECT_EQ(pg::QualitySummary(t.Total, '.'),
              "Latency: 10 ms, loss 49.8 %, 1 outage (1 min 40 s)");
    pg::BuildQualityTable(pg::QualityHistory{}, "", {2026, 0}, {2027, 1, 5}, '.', t);
    EXPECT_EQ(pg::QualitySummary(t.Total, '.'), "No latency measured in this period");
}

// Colours all different, so that each pixel tells what was drawn there.
constexpr pg::GraphPalette kColours{.Background = pg::Rgb(1, 2, 3),
                                    .Grid = pg::Rgb(4, 5, 6),
                                    .Received = pg::Rgb(7, 8, 9),
                                    .Sent = pg::Rgb(10, 11, 12)};

// Pixels of a strip 4 bars across (from column 10), 21 rows: halves of 10 rows,
// the grey row 10 between them.
TEST(QualityStrip, EachBarsMeanAboveAndLossBelowInTheChartsColumns) {
    const std::vector<QualityCounts> bars = {
        {10, 0, 200, 10, 30},      // 20 ms: the highest, a full upper half
        {10, 5, 25, 5, 9},         // 5 ms: a quarter (2.5 rows, halves to even: 2); loss 50 %
        {},                        // nothing measured
        {100, 25, 0, 75, 0, 1, 3}, // answers of 0 ms: one row; loss 25 %
    };
    pg::PixelBuffer p;
    // The arguments after the palette are the width, the height, the bars and the column where
    // they start. Each half has its own scale: 20 ms fills the upper one and 50 % the lower.
    const pg::QualityStripTops tops = pg::DrawQualityStrip(p, kColours, 50, 21, bars, 10);
    EXPECT_EQ(tops.RoundTripMs, 20u);
    EXPECT_EQ(tops.LossPercent, 50u);
    ASSERT_EQ(p.Width(), 50);
    ASSERT_EQ(p.Height(), 21);
    // Filled rows of a bar's first column, counted up from the bottom of a half.
    const auto rows = [&](int bar, int bottom, pg::Pixel colour) {
        // Taken from the usage chart's own column function, so the test fails if the strip's bars
        // no longer stand under those of the chart.
        const int x = pg::UsageBarColumns(bar, 4, 50, 10).first;
        int n = 0;
        while (n < 10 && p.At(x, bottom - 1 - n) == colour)
            ++n;
        return n;
    };
    // Upper rows, then lower rows. Bar 3 has a mean of 0 ms but still gets one row, which tells it
    // from bar 2, where nothing was measured; its 25 % of a 50 % scale fills 5 of 10 rows.
    const int expected[4][2] = {{10, 0}, {2, 10}, {0, 0}, {1, 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows(i, 10, kColours.Received), expected[i][0]) << "bar " << i;
        EXPECT_EQ(rows(i, 21, kColours.Sent), expected[i][1]) << "bar " << i;
    }
    // The grey row runs across the full width, through the label columns left of the bars as well.
    for (int x : {0, 9, 49})
        EXPECT_EQ(p.At(x, 10), kColours.Grid) << x;
    for (int y = 0; y < 21; ++y)
        EXPECT_EQ(p.At(5, y), y == 10 ? kColours.Grid : kColours.Background)
            << "the labels' columns, row " << y;
}

// The strip's scale labels name its tops: never below the highest bar, never 0.
TEST(QualityStrip, ItsTopsAreTheHighestMeanAndLossRoundedUp) {
    // Tops round up, so that no bar is higher than its label: 12.5 ms gives 13 and 33.3 % gives
    // 34. The least is 1, even with no loss or nothing measured, so a scale never has a height of
    // 0.
    struct Case {
        const char* name;
        std::vector<QualityCounts> bars;
        uint64_t roundTrip, loss;
    } cases[] = {
        {"whole, no loss: a scale of 1 %", {{10, 0, 200, 10, 30}}, 20, 1},
        {"a mean of 12.5 ms", {{3, 1, 25, 2, 13}}, 13, 34}, // loss 33.3 %
        {"the higher of two", {{2, 0, 3, 2, 2}, {4, 1, 30, 3, 11}}, 10, 25},
        {"nothing measured", {{}}, 1, 1},
    };
    for (const Case& c : cases) {
        const pg::QualityStripTops tops = pg::QualityStripTopsOf(c.bars);
        EXPECT_EQ(tops.RoundTripMs, c.roundTrip) << c.name;
        EXPECT_EQ(tops.LossPercent, c.loss) << c.name;
    }
}

} // namespace
