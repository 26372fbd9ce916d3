/*
 * Checks the CSV form of the connection quality history: how a history is written, how a text is
 * read back, and what becomes of lines that do not parse. The tests fill a QualityHistory through
 * AdapterNumber, OnRequest and OnOutage, then compare the text of WriteQualityCsv byte for byte,
 * or feed a text to ParseQualityCsv and compare the resulting records. Written() is the plain form
 * with default options, against which other ways of writing are measured. The last test turns to
 * WriteUsageCsv, which can join the quality columns to the usage history. No state is shared
 * between tests.
 */
#include "core/quality/quality_csv.h"

#include "csv_damage_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pg::QualityCounts;
using pg::QualityHistory;

// Kept as an array, so that its sizeof counts the closing NUL: sizeof kHeader - 3 is the header
// without CR, LF and NUL, which the case with other line ends relies on. With a pointer that
// length would be wrong.
constexpr char kHeader[] =
    "date,adapter,description,requests,lost,rtt_mean_ms,rtt_max_ms,outages,outage_seconds\r\n";

// Names and descriptions holding what CSV must quote, and bytes beyond ASCII,
// counted as the prober counts: request by request, over midnight.
QualityHistory Awkward() {
    QualityHistory h;
    // a is numbered before b, yet b's lines come first within a day of the expected file, since
    // "Caf..." sorts before "Intel...": the order written does not follow the numbers.
    const uint32_t a = h.AdapterNumber("{A1}", "Intel(R) Ethernet, \"fast\"");
    const uint32_t b = h.AdapterNumber("Sieć \"domowa\", 日本", "Caf\xC3\xA9 Wi-Fi\r\nline two");
    const pg::UsageDate eve{2026, 12, 31}, day{2027, 1, 1};
    // 3 + 4 + 4 = 11 ms over three answers is a mean of 3.666..., which two decimals cannot hold
    // exactly. The lost request below raises the requests to 4 but leaves the mean alone.
    for (uint32_t rtt : {3u, 4u, 4u})
        h.OnRequest(a, eve, true, rtt);
    h.OnRequest(a, eve, false, 0);
    // With no answer on this day, b has neither a mean nor a highest round trip, and both fields
    // are written empty.
    for (int i = 0; i < 15; ++i)
        h.OnRequest(b, eve, false, 0);
    // The 15 requests lost so far and the 5 lost after midnight make up the 20 s. They go whole to
    // the first day, so the second day's line shows 5 lost but 0 outages.
    h.OnOutage(b, eve, 20); // began before midnight, answered after it
    for (int i = 0; i < 5; ++i)
        h.OnRequest(b, day, false, 0);
    h.OnRequest(b, day, true, 1000);
    // An answer within 0 ms is still an answer: it is written as 0.00 and 0, not as the empty
    // fields of a day without one.
    h.OnRequest(a, day, true, 0);
    return h;
}

std::string Written(const QualityHistory& h) {
    std::string text;
    pg::WriteQualityCsv(h, text);
    return text;
}

TEST(QualityCsv, WritesOneLinePerDayAndAdapterSortedByDateAndDescription) {
    // A field holding a comma, a quote or a line break is quoted and its quotes are doubled, while
    // {A1} stays bare. The CR LF inside b's description is written as it is, so one record spans
    // two lines of the file.
    EXPECT_EQ(Written(Awkward()),
              std::string(kHeader) +
                  "2026-12-31,\"Sieć \"\"domowa\"\", 日本\",\"Caf\xC3\xA9 Wi-Fi\r\nline "
                  "two\",15,15,,,1,20\r\n"
                  "2026-12-31,{A1},\"Intel(R) Ethernet, \"\"fast\"\"\",4,1,3.67,4,0,0\r\n"
                  "2027-01-01,\"Sieć \"\"domowa\"\", 日本\",\"Caf\xC3\xA9 Wi-Fi\r\nline "
                  "two\",6,5,1000.00,1000,0,0\r\n"
                  "2027-01-01,{A1},\"Intel(R) Ethernet, \"\"fast\"\"\",1,0,0.00,0,0,0\r\n");
}

TEST(QualityCsv, WhatIsWrittenReadsBackToTheSameRecordAndText) {
    const QualityHistory h = Awkward();
    const std::string text = Written(h);
    QualityHistory back;
    const pg::CsvParseResult r = pg::ParseQualityCsv(text, back);
    EXPECT_TRUE(r.Complete);
    // Two adapters on two days give four records, although the line breaks within b's description
    // make the text longer than four lines below its header.
    EXPECT_EQ(r.Kept, 4u);
    ASSERT_EQ(back.Adapters().size(), 2u);
    for (const pg::QualityDay& d : h.Days()) {
        // Numbers belong to one history and follow the order in which adapters were first met,
        // which differs in the file. Records are therefore matched by adapter name, not by number.
        const auto& adapter = h.Adapters()[d.Adapter];
        const auto number = back.FindAdapter(adapter.Name);
        ASSERT_TRUE(number) << adapter.Name;
        EXPECT_EQ(back.Adapters()[*number].Description, adapter.Description);
        const QualityCounts got = back.OnDay(*number, d.Date);
        EXPECT_EQ(got.Requests, d.Counts.Requests);
        EXPECT_EQ(got.Lost, d.Counts.Lost);
        EXPECT_EQ(got.RttCount, d.Counts.RttCount);
        EXPECT_EQ(got.RttMaxMs, d.Counts.RttMaxMs);
        EXPECT_EQ(got.Outages, d.Counts.Outages);
        EXPECT_EQ(got.OutageSeconds, d.Counts.OutageSeconds);
        // The mean as written: 11/3 ms reads back as 3.67 ms.
        ASSERT_EQ(got.MeanRttMs().has_value(), d.Counts.MeanRttMs().has_value());
        if (got.MeanRttMs()) {
            // Two decimals are off by at most half a hundredth: 3.67 against 3.6667 differs by
            // about 0.0033.
            EXPECT_NEAR(*got.MeanRttMs(), *d.Counts.MeanRttMs(), 0.005);
        }
    }
    // Rounding must happen once only: 3.67 read back and written again has to stay 3.67, or the
    // file would drift with each save and load.
    EXPECT_EQ(Written(back), text);
    // The day goes on after a restart: the mean read back is the base.
    back.OnRequest(*back.FindAdapter("{A1}"), {2026, 12, 31}, true, 10);
    // The base is the rounded mean times the answers, 3.67 * 3 = 11.01. With the new 10 ms that is
    // 21.01 / 4 = 5.2525, not the 5.25 that the unrounded sum of 11 would give.
    EXPECT_NEAR(*back.OnDay(*back.FindAdapter("{A1}"), {2026, 12, 31}).MeanRttMs(),
                (3.67 * 3 + 10) / 4, 1e-9);
}

// A line break of either kind alone, as a description set by hand may hold,
// stays inside its field.
TEST(QualityCsv, ALoneLineBreakInATextReadsBack) {
    // "ends\r" has its break as the last character of the field, where it could be mistaken for
    // part of a line end and lost.
    for (const char* description : {"one\rtwo", "one\ntwo", "ends\r"}) {
        SCOPED_TRACE(description);
        QualityHistory h;
        h.OnRequest(h.AdapterNumber("{A}", description), {2027, 1, 2}, true, 5);
        QualityHistory back;
        const pg::CsvParseResult r = pg::ParseQualityCsv(Written(h), back);
        EXPECT_TRUE(r.Complete);
        EXPECT_EQ(r.Kept, 1u);
        ASSERT_EQ(back.Adapters().size(), 1u);
        EXPECT_EQ(back.Adapters()[0].Description, description);
    }
}

TEST(QualityCsv, ConvertsTextsOnTheWayOutAndIn) {
    QualityHistory h;
    h.OnRequest(h.AdapterNumber("{A}", "abc"), {2027, 1, 1}, true, 5);
    // Changes ASCII letters only and leaves the braces of an adapter name as they are, so a text
    // that went through it is easy to tell from one that did not.
    const auto upper = [](std::string_view s) {
        std::string out(s);
        for (char& c : out)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        return out;
    };
    std::string text;
    pg::WriteQualityCsv(h, text, upper);
    EXPECT_EQ(text, std::string(kHeader) + "2027-01-01,{A},ABC,1,0,5.00,5,0,0\r\n");
    QualityHistory back;
    // Here the name is in lower case too: {b} becomes {B}, which shows that reading converts the
    // adapter name as well as the description. The mean is given as a bare 5, without the decimals
    // the writer adds.
    pg::ParseQualityCsv(std::string(kHeader) + "2027-01-01,{b},xyz,1,0,5,5,0,0\r\n", back, upper);
    ASSERT_EQ(back.Adapters().size(), 1u);
    EXPECT_EQ(back.Adapters()[0].Name, "{B}");
    EXPECT_EQ(back.Adapters()[0].Description, "XYZ");
}

TEST(QualityCsv, KeepsTheLinesThatParseAndCountTheOthers) {
    // 10 requests less 2 lost leave 8 answers, and 8 * 12.5 ms gives the sum of 100 expected
    // below. The file holds no sum, so reading has to rebuild it from the mean.
    const std::string good = "2027-01-01,{A},A,10,2,12.5,40,1,15\r\n";
    const pg::testing::CsvDamageCase<QualityCounts> cases[] = {
        {"whole", kHeader + good, 1, 0, 0, {10, 2, 100, 8, 40, 1, 15}},
        {"LF and CR ends, no last end, byte-order mark",
         "\xEF\xBB\xBF" + std::string(kHeader).substr(0, sizeof kHeader - 3) +
             "\n2027-01-01,{A},A,1,0,2,2,0,0\r2027-01-02,{A},A,1,0,4,4,0,0",
         2,
         0,
         0,
         {2, 0, 6, 2, 4}},
        {"same day twice adds up",
         kHeader + good + "2027-01-01,{A},A,2,0,50.25,60,0,0\r\n",
         2,
         0,
         0,
         {12, 2, 200.5, 10, 60, 1, 15}},
        {"no answer: round trips empty",
         kHeader + std::string("2027-01-01,{A},A,3,3,,,1,3\r\n"),
         1,
         0,
         0,
         {3, 3, 0, 0, 0, 1, 3}},
        {"no answer: round trips given and unused",
         kHeader + std::string("2027-01-01,{A},A,3,3,0.00,0,0,0\r\n"),
         1,
         0,
         0,
         {3, 3}},
        {"no request at all", kHeader + std::string("2027-01-01,{A},A,0,0,,,0,0\r\n"), 1, 0, 0, {}},
        {"whole and one decimal",
         kHeader + std::string("2027-01-01,{A},A,2,0,7,9,0,0\r\n"
                               "2027-01-02,{A},A,2,0,0.5,1,0,0\r\n"),
         2,
         0,
         0,
         {4, 0, 15, 4, 9}},
        {"answers without a mean",
         kHeader + std::string("2027-01-01,{A},A,3,1,,5,0,0\r\n") + good,
         1,
         1,
         2,
         {10, 2, 100, 8, 40, 1, 15}},
        {"answers without a highest",
         kHeader + std::string("2027-01-01,{A},A,3,1,5,,0,0\r\n"),
         0,
         1,
         2,
         {}},
        {"more lost than sent",
         kHeader + std::string("2027-01-01,{A},A,3,4,5,5,0,0\r\n"),
         0,
         1,
         2,
         {}},
        {"three decimals",
         kHeader + std::string("2027-01-01,{A},A,1,0,1.125,2,0,0\r\n"),
         0,
         1,
         2,
         {}},
        {"decimal comma",
         kHeader + std::string("2027-01-01,{A},A,1,0,\"1,5\",2,0,0\r\n"),
         0,
         1,
         2,
         {}},
        {"a mean of 10^10 ms",
         kHeader + std::string("2027-01-01,{A},A,1,0,10000000000,2,0,0\r\n"),
         0,
         1,
         2,
         {}},
        {"negative count", kHeader + std::string("2027-01-01,{A},A,-1,0,,,0,0\r\n"), 0, 1, 2, {}},
        {"count beyond 64 bits",
         kHeader + std::string("2027-01-01,{A},A,1,0,1,1,18446744073709551616,0\r\n"),
         0,
         1,
         2,
         {}},
        {"bad date", kHeader + std::string("2027-02-29,{A},A,1,0,1,1,0,0\r\n"), 0, 1, 2, {}},
        {"no adapter", kHeader + std::string("2027-01-01,,A,1,0,1,1,0,0\r\n"), 0, 1, 2, {}},
        {"eight fields", kHeader + std::string("2027-01-01,{A},A,1,0,1,1,0\r\n"), 0, 1, 2, {}},
        {"ten fields", kHeader + std::string("2027-01-01,{A},A,1,0,1,1,0,0,0\r\n"), 0, 1, 2, {}},
        {"usage header",
         "date,adapter,description,received,sent\r\n" + good,
         1,
         1,
         1,
         {10, 2, 100, 8, 40, 1, 15}},
        {"quote left open",
         kHeader + good + "2027-01-02,{A},\"A,1,0,1,1,0,0\r\n" + good,
         1,
         1,
         3,
         {10, 2, 100, 8, 40, 1, 15}},
        {"empty file", "", 0, 1, 1, {}},
    };
    // The lambda pins the parser to its form with two arguments, without a text converter, and the
    // helper runs it on each case with a QualityHistory.
    pg::testing::ExpectCsvDamage<QualityHistory>(
        cases,
        [](std::string_view text, QualityHistory& h) { return pg::ParseQualityCsv(text, h); });
}

TEST(QualityCsv, AnAdapterKeepsTheDescriptionOfItsNewestDay) {
    QualityHistory h;
    // The date decides, not the place in the file: "Older again" comes after "Newest" but belongs
    // to an earlier day. The empty description of 3 January is the newest of all and still
    // replaces nothing.
    pg::ParseQualityCsv(std::string(kHeader) + "2027-01-01,{A},Older,1,0,1,1,0,0\r\n"
                                               "2027-01-02,{A},Newest,1,0,1,1,0,0\r\n"
                                               "2027-01-01,{A},Older again,1,0,1,1,0,0\r\n"
                                               "2027-01-03,{A},,1,0,1,1,0,0\r\n",
                        h);
    ASSERT_EQ(h.Adapters().size(), 1u);
    EXPECT_EQ(h.Adapters()[0].Description, "Newest");
    // Four lines make three records, because the two of 1 January are added together.
    EXPECT_EQ(h.Days().size(), 3u);
}

TEST(QualityCsv, WritesTheSelectionAndGuardsFormulasOnlyInAnExport) {
    QualityHistory h;
    const uint32_t z = h.AdapterNumber("{Z}", "=cmd|' /C calc'!A0");
    const uint32_t a = h.AdapterNumber("{A}", "Alpha");
    h.OnRequest(z, {2026, 12, 31}, true, 1);
    h.OnRequest(z, {2027, 1, 1}, true, 2);
    h.OnRequest(a, {2027, 1, 1}, true, 3);
    h.OnRequest(a, {2027, 1, 2}, true, 4);
    std::string text;
    // The selection is an adapter name with a first and a last day, both included, so {Z}'s record
    // of 31 December drops out. For an export the description gets an apostrophe before its "=",
    // which keeps a spreadsheet from taking it for a formula.
    pg::WriteQualityCsv(h, text, {}, {"{Z}", {2027, 1, 1}, {2027, 1, 31}}, pg::CsvUse::Export);
    EXPECT_EQ(text,
              std::string(kHeader) + "2027-01-01,{Z},\"'=cmd|' /C calc'!A0\",1,0,2.00,2,0,0\r\n");
    text.clear();
    // An empty name selects every adapter, and equal dates select a single day. Without
    // CsvUse::Export the description is written unchanged, as a file meant to be read back needs
    // it.
    pg::WriteQualityCsv(h, text, {}, {"", {2027, 1, 1}, {2027, 1, 1}});
    EXPECT_EQ(text, std::string(kHeader) + "2027-01-01,{Z},=cmd|' /C calc'!A0,1,0,2.00,2,0,0\r\n" +
                        "2027-01-01,{A},Alpha,1,0,3.00,3,0,0\r\n");
    text.clear();
    // A selection that matches nothing still yields the header.
    pg::WriteQualityCsv(h, text, {}, {"{NONE}"});
    EXPECT_EQ(text, kHeader);
}

TEST(QualityCsv, WritesInPiecesWhateverTheRecordsLength) {
    QualityHistory h;
    const uint32_t a = h.AdapterNumber("{A}", std::string(200, 'x'));
    pg::UsageDate d{2000, 1, 1};
    // Each record gets a day of its own, so none are merged. A line takes 232 bytes, and 3000 of
    // them come to about 696,000.
    for (int i = 0; i < 3000; ++i, d = pg::NextDay(d))
        h.OnRequest(a, d, true, 7);
    std::vector<std::size_t> pieces;
    std::string whole;
    pg::WriteQualityCsv(h, [&](std::string_view piece) {
        pieces.push_back(piece.size());
        whole += piece;
    });
    EXPECT_GT(pieces.size(), 5u);
    // A piece may run past kCsvPiece by less than 1024 bytes, which leaves room for a whole line
    // of this test.
    for (std::size_t size : pieces)
        EXPECT_LT(size, pg::kCsvPiece + 1024);
    // The pieces put together must equal the text written in one go, so nothing is lost or doubled
    // where one piece ends and the next begins.
    EXPECT_EQ(whole, Written(h));
}

} // namespace

namespace {

// An export of the usage history carries each day's connection quality.
TEST(QualityCsv, AnExportOfTheUsageHistoryCarriesEachDaysQuality) {
    pg::UsageHistory usage;
    const uint32_t lan = usage.AdapterNumber("{LAN}", "Ethernet");
    const uint32_t wifi = usage.AdapterNumber("{WIFI}", "=Wireless");
    usage.Add(lan, {2027, 1, 1}, {100, 10});
    usage.Add(wifi, {2027, 1, 1}, {5, 5});
    usage.Add(lan, {2027, 1, 2}, {7, 0});
    QualityHistory q;
    // Numbered in another order than the usage history's: found by name.
    q.AdapterNumber("{WIFI}", "=Wireless");
    const uint32_t qlan = q.AdapterNumber("{LAN}", "Ethernet");
    q.OnRequest(qlan, {2027, 1, 1}, true, 12);
    q.OnRequest(qlan, {2027, 1, 1}, false, 0);
    q.OnOutage(qlan, {2027, 1, 1}, 15);
    q.OnRequest(qlan, {2027, 1, 3}, true, 1); // a day without traffic: not in the export
    std::string text;
    // Passing the quality history adds its six columns to the usage lines. The usage records
    // decide which lines exist: the quality of 3 January has none to join, and a usage day without
    // quality gets zeros with empty round trips.
    pg::WriteUsageCsv(usage, text, {}, {}, pg::CsvUse::Export, &q);
    EXPECT_EQ(text, "date,adapter,description,received,sent,requests,lost,rtt_mean_ms,rtt_max_ms,"
                    "outages,outage_seconds\r\n"
                    "2027-01-01,{WIFI},\"'=Wireless\",5,5,0,0,,,0,0\r\n"
                    "2027-01-01,{LAN},Ethernet,100,10,2,1,12.00,12,1,15\r\n"
                    "2027-01-02,{LAN},Ethernet,7,0,0,0,,,0,0\r\n");
    // The history's own file stays as it was.
    text.clear();
    pg::WriteUsageCsv(usage, text);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), pg::kUsageCsvHeader);
}

} // namespace
